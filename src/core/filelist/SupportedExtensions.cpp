/*
 * Holds the single list of supported file suffixes, in upper case, and derives from it a lookup
 * for one name and a semicolon-joined wildcard pattern.
 */
#include "core/filelist/SupportedExtensions.h"

#include <QFileInfo>
#include <QSet>

const QStringList &SupportedExtensions()
{
    static const QStringList list =
        QStringLiteral("WEBM AVI DIVX XVID MPG MPEG MPE MP4V WMV ASF MP4 M4V MOV QT 3GP 3GPP 3G2 3GP2 3GA MKV "
                       "MKA FLV SWF F4V F4P F4A F4B VOB DAT RM RMVB OGM OGV AMV DVR-MS DAV M2TS MTS WTV TS M2T "
                       "VIDEO HEVC WAV MP3 AC3 EAC3 AAC MPC MPA MP1 MP2 M4B M4P WMA FLAC SHN APE OGG OGA M4A WV "
                       "AMR AIFF DTS GSM QCP RA VQF THD TRUEHD TRUE-HD DTSHD DTS-HD AVS M4R TTA")
            .split(QLatin1Char(' '));
    return list;
}

bool IsSupportedFile(const QString &fileName)
{
    static const QSet<QString> set(SupportedExtensions().cbegin(), SupportedExtensions().cend());
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    // The suffix is upper-cased before the lookup, so clip.Mp4 matches, and a name with no suffix
    // is never supported.
    return !ext.isEmpty() && set.contains(ext);
}

QString SupportedExtensionsPattern()
{
    QStringList patterns;
    for (const QString &e : SupportedExtensions())
        patterns << QLatin1String("*.") + e.toLower();
    return patterns.join(QLatin1Char(';'));
}
