#include "UserMessages.h"

#include "AppText.h"

#include <cstdio>

namespace {

class StderrMessages : public IUserMessages
{
public:
    void warning(const QString &text) override
    {
        const QByteArray bytes = text.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
    }
};

StderrMessages g_stderrMessages;
IUserMessages *g_messages = nullptr;

} // namespace

void SetUserMessages(IUserMessages *messages)
{
    g_messages = messages;
}

IUserMessages &UserMessages()
{
    return g_messages ? *g_messages : g_stderrMessages;
}

QString FFmpegNotExistsText(const QString &templateText)
{
    return FormatMessageText(templateText, QStringLiteral("Tavrin.zip"), QLatin1String(ProductName));
}

void ShowFFmpegNotExists(const QString &templateText)
{
    UserMessages().warning(FFmpegNotExistsText(templateText));
}
