#pragma once
// What the operating system does for the program: open files, folders and web addresses,
// show a file in the file manager, name the desktop folder, show a desktop notification, power
// the machine off.
//
// Everything goes through one replaceable object, so tests install a recorder and nothing
// ever opens a window, a browser or switches a machine off.
#include <QString>
#include <QUrl>

class IPlatform
{
public:
    virtual ~IPlatform() = default;
    // Opens a web address or a local file/folder with the desktop's default handler.
    virtual bool OpenUrl(const QUrl &url) = 0;
    // Opens a file with its default application, workDir as its working directory.
    virtual bool OpenFile(const QString &path, const QString &workDir) = 0;
    // The file manager shows the folder of path with path selected; false when it cannot.
    virtual bool ShowInFileManager(const QString &path) = 0;
    // The user's desktop folder; empty when the system cannot name one.
    virtual QString DesktopFolder() = 0;
    // A desktop notification, sent without waiting; false when it could not be sent. Where no
    // notification service runs, nothing is shown and nothing else happens.
    virtual bool Notify(const QString &title, const QString &body) = 0;
    // Asks the system to switch the machine off; false when it refused or could not be asked.
    virtual bool PowerOff() = 0;
};

// The installed platform (the system's own until something else is installed).
IPlatform &Platform();
// Installs p (not owned); nullptr goes back to the system's own.
void SetPlatform(IPlatform *p);

// The system's own implementation, for front ends that extend it: files and addresses through
// xdg-open, no file-manager selection, no notifications, power off through `systemctl poweroff`.
class TSystemPlatform : public IPlatform
{
public:
    bool OpenUrl(const QUrl &url) override;
    bool OpenFile(const QString &path, const QString &workDir) override;
    bool ShowInFileManager(const QString &path) override;
    QString DesktopFolder() override;
    bool Notify(const QString &title, const QString &body) override;
    bool PowerOff() override;
};

// Opens the folder holding path with path selected when the file exists, else the folder
// itself; the fallback when the file manager cannot select (the main window's "Open directory").
bool ExploreFile(const QString &dir, const QString &fullFileName);
