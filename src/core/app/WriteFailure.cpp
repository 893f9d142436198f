/*
 * Finds why a file cannot be written and warns the user once per folder. WriteFailureReason
 * checks, in order, the regular-file rule, the folder, a probe file in that folder and an existing
 * file's write access. ReportWriteFailure keeps each folder it warned about in a process-wide set,
 * which ResetWriteFailureReports empties.
 */
#include "core/app/WriteFailure.h"

#include "core/app/AppLayout.h"
#include "core/app/RegularFile.h"
#include "core/app/UserMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

namespace {

QSet<QString> &toldFolders()
{
    static QSet<QString> folders;
    return folders;
}

// The nearest folder of path that exists.
QString existingAncestor(QString path)
{
    while (!path.isEmpty() && !QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).absolutePath();
        // At the root, absolutePath returns the path itself, which ends the walk.
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}

QString probeFolder(const QString &dir)
{
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".tavrin-write-XXXXXX")));
    // A real file is created so that the system gives its own reason; QTemporaryFile removes it
    // when probe goes out of scope.
    return probe.open() ? QString() : probe.errorString();
}

}   // namespace

QString WriteFailureReason(const QString &fileName)
{
    if (QString why = NotRegularFileReason(fileName); !why.isEmpty())
        return why;
    const QFileInfo fi(fileName);
    const QString dir = fi.absolutePath();
    if (!QDir().mkpath(dir)) {
        const QString ancestor = existingAncestor(dir);
        QString why = ancestor.isEmpty() ? QString() : probeFolder(ancestor);
        // When the ancestor accepts a file, the probe has no reason to give, so a generic one is
        // used.
        if (why.isEmpty())
            why = QStringLiteral("not a folder");
        return QStringLiteral("cannot create folder \"%1\" (%2)").arg(QDir::toNativeSeparators(dir), why);
    }
    if (const QString why = probeFolder(dir); !why.isEmpty())
        return why;
    if (fi.exists()) {
        QFile file(fileName);
        // ReadWrite without Truncate tests write access and leaves the content as it is.
        if (!file.open(QIODevice::ReadWrite))
            return file.errorString();
    }
    return QString();
}

QString CannotWriteText(const QString &fileName, const QString &reason)
{
    QString text = QStringLiteral("Cannot write \"%1\"").arg(QDir::toNativeSeparators(fileName));
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    return text;
}

bool ReportWriteFailure(const QString &fileName, const QString &reason, const QString &consequence)
{
    const QString full = QFileInfo(fileName).absoluteFilePath();
    const QString config = QDir::cleanPath(AppLayout().ConfigDir);
    QString folder = QFileInfo(full).absolutePath();
    // Files in any subfolder of ConfigDir are counted under ConfigDir, so they share one message.
    if (!config.isEmpty() && (folder == config || folder.startsWith(config + u'/')))
        folder = config;
    if (toldFolders().contains(folder))
        return false;
    toldFolders().insert(folder);
    QString text = CannotWriteText(full, reason) + u'.';
    if (!consequence.isEmpty())
        text += QStringLiteral("\n\n") + consequence;
    ShowWarning(text);
    return true;
}

void ResetWriteFailureReports()
{
    toldFolders().clear();
}
