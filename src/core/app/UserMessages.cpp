/*
 * Routes each user message through one IUserMessages service: the one set by SetUserMessages, or
 * else the stderr writer. Off the application's main thread, a forwarder reposts the message to
 * that thread, where UserMessages() picks the service again.
 */
#include "core/app/UserMessages.h"

#include "core/app/AppText.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace {

class StderrMessages : public IUserMessages
{
public:
    bool Show(const TUserMessage &message) override
    {
        const QByteArray bytes = message.Text.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
        // Nobody can answer on stderr, so a question returns false (No) and any other message
        // returns true.
        return message.Kind != TMessageKind::Question;
    }
};

// Messages raised on a worker thread are shown by the main thread; nothing there waits.
class QueuedMessages : public IUserMessages
{
public:
    bool Show(const TUserMessage &message) override
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [message] { UserMessages().Show(message); }, Qt::QueuedConnection);
        // The call returns before the main thread shows the message, so a question from a worker
        // thread is always answered No.
        return message.Kind != TMessageKind::Question;
    }
};

StderrMessages g_stderrMessages;
QueuedMessages g_queuedMessages;
IUserMessages *g_messages = nullptr;

bool show(TMessageKind kind, const QString &caption, const QString &text)
{
    return UserMessages().Show({kind, caption.isEmpty() ? QString::fromLatin1(ProductName) : caption, text});
}

}   // namespace

void SetUserMessages(IUserMessages *messages)
{
    g_messages = messages;
}

IUserMessages &UserMessages()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no thread to post to, so the service is used directly
    // on any thread.
    if (app && QThread::currentThread() != app->thread())
        return g_queuedMessages;
    return g_messages ? *g_messages : g_stderrMessages;
}

void ShowWarning(const QString &text, const QString &caption)
{
    show(TMessageKind::Warning, caption, text);
}

void ShowError(const QString &text)
{
    show(TMessageKind::Error, QString(), text);
}

bool AskYesNo(const QString &text)
{
    return show(TMessageKind::Question, QString(), text);
}

QString FFmpegNotExistsText(const QString &templateText)
{
    return FormatMessageText(templateText, QStringLiteral("Tavrin.zip"), QLatin1String(ProductName));
}

void ShowFFmpegNotExists(const QString &templateText)
{
    ShowWarning(FFmpegNotExistsText(templateText));
}
