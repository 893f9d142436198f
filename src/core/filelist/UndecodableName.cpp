/*
 * Finds file names that Qt decoded from bytes that are not UTF-8. One function checks a single
 * path: it must hold U+FFFD and name nothing on disk. The other reads a folder with POSIX readdir,
 * decodes each name itself and keeps the names whose decoding fails.
 */
#include "core/filelist/UndecodableName.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cstring>
#include <dirent.h>

bool IsUndecodableName(const QString &path)
{
    if (!path.contains(QChar::ReplacementCharacter))
        return false;
    const QFileInfo fi(path);
    // A dangling symbolic link reports exists() as false, so the isSymLink test keeps such a link
    // counted as a real name.
    return !fi.exists() && !fi.isSymLink();
}

QStringList UndecodableNamesIn(const QString &dir)
{
    QStringList names;
    DIR *d = ::opendir(QFile::encodeName(dir).constData());
    if (!d)
        return names;
    while (const dirent *e = ::readdir(d)) {
        // Only entries reported as DT_DIR are skipped; DT_UNKNOWN entries and links to folders are
        // still decoded and can be returned.
        if (e->d_type == DT_DIR)
            continue;
        const QByteArrayView bytes(e->d_name, qsizetype(std::strlen(e->d_name)));
        // A new decoder is made for each entry because hasError stays set once an error occurs,
        // which would flag every name read after the first bad one.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString name = utf8(bytes);
        if (utf8.hasError())
            names << name;
    }
    ::closedir(d);
    return names;
}
