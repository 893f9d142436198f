#include "UserMessages.h"

#include "AppText.h"

#include <QCoreApplication>
#include <QThread>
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

namespace {

// Messages raised on a worker thread are shown by the main thread, where windows live.
class QueuedMessages : public IUserMessages
{
public:
    void warning(const QString &text) override
    {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [text] { UserMessages().warning(text); },
                                  Qt::QueuedConnection);
    }
};

QueuedMessages g_queuedMessages;

} // namespace

IUserMessages &UserMessages()
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        return g_queuedMessages;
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
