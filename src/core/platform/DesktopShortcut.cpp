/*
 * Builds a freedesktop launcher and writes it to the desktop. CreateDesktopShortcut checks that no
 * launcher of that name exists yet, picks the icon with LauncherIcon and hands over to
 * CreateShortcut. CreateShortcut makes the folder, writes DesktopEntryText's bytes through
 * WriteBytesAtomic and then makes the file owner-executable. Each value in the text goes through
 * escapeValue; the Exec value first goes through quoteExecArgument.
 */
#include "core/platform/DesktopShortcut.h"

#include "core/app/AppText.h"
#include "core/app/TextFile.h"
#include "core/platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A string value of a desktop entry: backslash and control characters escaped, a leading
// blank kept.
QString escapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Only a blank at index 0 becomes "\s": " x" gives "\sx", while "a b" stays as it is.
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u' ' && i == 0)
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

// One argument of the Exec key: always double-quoted, with the characters that stay special
// inside the quotes escaped, and "%" doubled so it is never a field code.
QString quoteExecArgument(const QString &arg)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : arg) {
        // A quote, backtick, dollar or backslash gets a backslash in front, and "%" is doubled:
        // 50% becomes "50%%".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        if (c == u'%')
            out += u'%';
        out += c;
    }
    out += u'"';
    return out;
}

}   // namespace

QString DesktopShortcutName()
{
    return QString::fromLatin1(ProductName) + QStringLiteral(".desktop");
}

QByteArray DesktopEntryText(const QString &target, const QString &workDir, const QString &description,
                            const QString &icon)
{
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.0\n");
    text += QStringLiteral("Name=") + escapeValue(QString::fromLatin1(ProductName)) + u'\n';
    text += QStringLiteral("Comment=") + escapeValue(description) + u'\n';
    // Exec is quoted first and then escaped as a string value, so a backslash in target ends up
    // doubled twice. For a\b, quoting gives "a\\b" and escapeValue makes that four backslashes in
    // the file.
    text += QStringLiteral("Exec=") + escapeValue(quoteExecArgument(target) + QStringLiteral(" %F")) + u'\n';
    if (!icon.isEmpty())
        text += QStringLiteral("Icon=") + escapeValue(icon) + u'\n';
    text += QStringLiteral("Path=") + escapeValue(workDir) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    return text.toUtf8();
}

bool ShortcutExists(const QString &folder, const QString &shortcutName)
{
    return !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(shortcutName));
}

QString LauncherIcon(const QString &target)
{
    const QString beside = QFileInfo(target).absoluteDir().filePath(QStringLiteral("tavrin.svg"));
    // With no tavrin.svg beside target, the icon is the application id, which names a theme icon.
    return QFileInfo(beside).isFile() ? beside : QStringLiteral(TAVRIN_APP_ID);
}

bool CreateShortcut(const QString &target, const QString &folder, const QString &shortcutName,
                    const QString &description, const QString &icon)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    // The working directory is target's absolute folder with a trailing "/".
    const QString workDir = QFileInfo(target).absolutePath() + u'/';
    const QString file = QDir(folder).filePath(shortcutName);
    if (!WriteBytesAtomic(file, DesktopEntryText(target, workDir, description, icon)))
        return false;
    // The owner's execute bit is added on top of the permissions the atomic write left.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
    return true;
}

bool CreateDesktopShortcut(const QString &target)
{
    const QString folder = Platform().DesktopFolder();
    const QString name = DesktopShortcutName();
    // An existing launcher is left alone and gives false, just as an unnamed desktop does.
    if (folder.isEmpty() || ShortcutExists(folder, name))
        return false;
    return CreateShortcut(target, folder, name, QString::fromLatin1(ProductCaption), LauncherIcon(target));
}
