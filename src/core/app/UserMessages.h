#pragma once
// Every message the program shows the user goes through one replaceable service, installed
// once like the platform layer: the desktop program installs message boxes, tests a recorder
// that answers; without one (tavrin-cli), messages go to stderr and questions are answered No.
#include <QString>

enum class TMessageKind {
    Warning,    // warning icon, OK
    Error,      // error icon, OK
    Question,   // question icon, Yes and No
};

struct TUserMessage {
    TMessageKind Kind = TMessageKind::Warning;
    QString Caption;
    QString Text;
};

class IUserMessages
{
public:
    virtual ~IUserMessages() = default;
    // Shows the message and waits for the user: true for OK or Yes, false for No.
    virtual bool Show(const TUserMessage &message) = 0;
};

// nullptr restores the stderr default. The object is not owned.
void SetUserMessages(IUserMessages *messages);
// The installed service. On a worker thread: one that hands warnings and errors to the main
// thread, where windows live, without waiting.
IUserMessages &UserMessages();

// The usual messages: captioned "Tavrin" unless a caption is given.
void ShowWarning(const QString &text, const QString &caption = QString());
void ShowError(const QString &text);
// True when the user answers Yes.
bool AskYesNo(const QString &text);

// The missing-encoder warning. templateText is the string table's Main.FFmpegNotExists;
// its two "%s" become "Tavrin.zip" and "Tavrin".
QString FFmpegNotExistsText(const QString &templateText);
void ShowFFmpegNotExists(const QString &templateText);
