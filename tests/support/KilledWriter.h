#pragma once
// What a program of ours leaves when it is killed while writing finalName: the hidden file and
// its record, neither held any more. Made by a child process that ends without cleaning up.
#include "core/app/HiddenFile.h"

#include <QDir>
#include <QFileInfo>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// The hidden file's name; empty when the child could not make it.
inline QString LeaveKilledHiddenFile(const QString &finalName)
{
    const QDir dir = QFileInfo(finalName).dir();
    const QStringList before = dir.entryList(QDir::Files | QDir::Hidden);
    const pid_t pid = ::fork();
    if (pid == 0) {
        auto *file = new THiddenFile;   // never destroyed: the file and its record stay
        ::_exit(file->Create(finalName) ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        if (!before.contains(name))
            return dir.filePath(name);
    return {};
}

}   // namespace testsupport
