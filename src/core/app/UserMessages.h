#pragma once
// How the core asks the front end to show a message: the desktop program installs a
// message-box implementation, tavrin-cli one that writes to stderr. Without one installed,
// warnings go to stderr.
#include <QString>

class IUserMessages
{
public:
    virtual ~IUserMessages() = default;
    // A warning the user must acknowledge (caption "Tavrin", warning icon, OK).
    virtual void warning(const QString &text) = 0;
};

// nullptr restores the stderr default. The object is not owned.
void SetUserMessages(IUserMessages *messages);
IUserMessages &UserMessages();

// The missing-encoder warning. templateText is the string table's Main.FFmpegNotExists;
// its two "%s" become "Tavrin.zip" and "Tavrin".
QString FFmpegNotExistsText(const QString &templateText);
void ShowFFmpegNotExists(const QString &templateText);
