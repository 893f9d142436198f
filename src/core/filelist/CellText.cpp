/*
 * Turns raw cell values and stream summaries into the strings the grid draws. Number cells pick
 * their format by column and leave a value of 0 or less blank, except the row number and the file
 * size.
 */
#include "core/filelist/CellText.h"

#include "core/filelist/FileColumns.h"
#include "core/lang/AppStrings.h"
#include "core/media/MediaText.h"
#include "core/media/Rotation.h"

#include <cmath>

QString FormatFixedLocale(double value, int decimals)
{
    QString s = QString::number(value, 'f', decimals);
    return s.replace(QLatin1Char('.'), LocaleDecimalSeparator());
}

QString NumberCellText(int column, double value)
{
    // Rounded once for every whole-number format with the current rounding mode, so 1499.6 ms
    // becomes 1500 before FormatDurationMs sees it.
    const qint64 whole = qint64(std::nearbyint(value));
    switch (column) {
    // colNo and colSize show even 0. Every other column, the default included, is blank for 0 or
    // less.
    case colNo: return FormatThousands(whole, QLatin1Char(' '));
    case colSize: return FormatFileSize(whole);
    case colDuration: return value > 0 ? FormatDurationMs(whole, true) : QString();
    case colVideoStreamSize:
    case colAudioStreamSize: return value > 0 ? FormatFileSize(whole) : QString();
    case colVideoFPS: return value > 0 ? FormatFixedLocale(value, 2) : QString();
    case colVideoBpp: return value > 0 ? FormatFixedLocale(value, 3) : QString();
    default: return value > 0 ? FormatThousands(whole, QLatin1Char(' ')) : QString();
    }
}

QString VideoSummaryText(const QString &summary, int turn)
{
    const QString note = RotationNote(turn);
    // The ", " joiner is added only when there is a rotation note, so an unrotated video keeps its
    // summary as it is.
    return note.isEmpty() ? summary : summary + QLatin1String(", ") + note;
}

QString AudioSummaryText(const QString &summary, int channels)
{
    if (channels <= 0)
        return summary;
    const QString ch = AppStrings().FileInfo.lblChannels + QLatin1Char(' ') + QString::number(channels);
    // With an empty summary only "Channels: 2" is shown, with no leading comma.
    return summary.isEmpty() ? ch : summary + QLatin1String(", ") + ch;
}
