/*
 * Fills the missing-tool messages, choosing the Windows or Linux wording at compile time; the
 * Linux FFmpeg text names the settings file with the platform's separators.
 */
#include "core/lang/ToolMessages.h"

#include "core/app/AppParams.h"
#include "core/app/AppText.h"
#include "core/app/UserMessages.h"
#include "core/lang/AppStrings.h"

#include <QDir>

QString FFmpegNotExistsText()
{
#ifdef Q_OS_WIN
    return FFmpegNotExistsText(AppStrings().Main.FFmpegNotExists);
#else
    return FormatMessageText(AppStrings().Main.FFmpegNotExists_Linux, QDir::toNativeSeparators(AppParams.IniName));
#endif
}

void ShowFFmpegNotExists()
{
    ShowWarning(FFmpegNotExistsText());
}

QString MediaInfoUnusableText(const QString &path, const QString &reason)
{
#ifdef Q_OS_WIN
    const QString &text = AppStrings().Main.MediaInfoUnusable;
#else
    const QString &text = AppStrings().Main.MediaInfoUnusable_Linux;
#endif
    return FormatMessageText(text, path, reason);
}
