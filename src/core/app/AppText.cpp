/*
 * Text helpers: expanding escapes and "%s" placeholders in messages, naming a per-run temporary
 * folder from a timestamp, formatting the release date, and reading the language flag from the
 * settings file.
 */
#include "core/app/AppText.h"

#include "core/app/IniDocument.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

QString FormatMessageText(const QString &text, const QString &arg1, const QString &arg2)
{
    QString expanded = text;
    expanded.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
    expanded.replace(QLatin1String("\\t"), QLatin1String("\t"));

    // Both placeholders are found in the text itself before anything is inserted.
    const QLatin1String placeholder("%s");
    const qsizetype first = expanded.indexOf(placeholder);
    if (first < 0)
        return expanded;
    // The search starts after the first match, and the later match is replaced first so the first
    // index stays valid; "%s of %s" with "a", "b" gives "a of b".
    const qsizetype second = expanded.indexOf(placeholder, first + 2);
    if (second >= 0)
        expanded.replace(second, 2, arg2);
    expanded.replace(first, 2, arg1);
    return expanded;
}

QString TempWorkDirName(const QString &systemTempDir, const QDateTime &now)
{
    QString dir = systemTempDir;
    if (dir.isEmpty()) {
#ifdef Q_OS_WIN
        dir = QStringLiteral("C:");
#else
        dir = QStringLiteral("/tmp");
#endif
    }
    // Trailing separators go, so "/tmp/" gives "/tmp/Morvel_Tavrin_...".
    while (dir.size() > 1 && (dir.endsWith(u'/') || dir.endsWith(u'\\')))
        dir.chop(1);
    return dir + QStringLiteral("/Morvel_Tavrin_") + now.toString(QStringLiteral("yyyy-MM-dd@HH_mm_ss.zzz"));
}

QString ReleaseDateText()
{
    // The C locale keeps English month names whatever the system locale is.
    return QLocale::c().toString(QDate::fromString(QLatin1String(ReleaseDate), Qt::ISODate),
                                 QStringLiteral("MMMM d, yyyy"));
}

QString NewTempWorkDirName()
{
    return TempWorkDirName(QDir::tempPath(), QDateTime::currentDateTime());
}

bool CheckIniFile(const QString &iniName)
{
    // A missing settings file means the system language is used.
    if (!QFileInfo(iniName).isFile())
        return true;
    return IniDocument::fromFile(iniName).ReadBool(QStringLiteral("MAIN"), QStringLiteral("Left"), true);
}
