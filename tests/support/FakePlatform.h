#pragma once
// A platform that records what the program asks of it and never opens, shows or switches
// off anything. Include only from tests that link core_platform.
#include "core/platform/Platform.h"

#include <QStringList>
#include <QUrl>

namespace testsupport {

struct FakePlatform : IPlatform {
    // Every request in words: "url <address>", "file <path> in <dir>", "show <path>",
    // "notify <title>: <body>", "poweroff".
    QStringList calls;
    // Just the addresses and paths asked to be opened or shown.
    QStringList opened;
    int powerOffs = 0;

    // The answers given.
    QString desktop;
    bool opensSucceed = false;
    bool powerOffSucceeds = false;

    bool OpenUrl(const QUrl &url) override { return record("url " + url.toString(), url.toString()); }
    bool OpenFile(const QString &path, const QString &dir) override
    {
        return record("file " + path + " in " + dir, path);
    }
    bool ShowInFileManager(const QString &path) override { return record("show " + path, path); }
    QString DesktopFolder() override { return desktop; }
    bool Notify(const QString &title, const QString &body) override
    {
        calls << QStringLiteral("notify ") + title + QStringLiteral(": ") + body;
        return true;
    }
    bool PowerOff() override
    {
        calls << QStringLiteral("poweroff");
        ++powerOffs;
        return powerOffSucceeds;
    }

private:
    bool record(const QString &call, const QString &target)
    {
        calls << call;
        opened << target;
        return opensSucceed;
    }
};

}   // namespace testsupport
