#include "core/app/OutputFormat.h"

QString OutputFormatName(TOutputFormat format)
{
    switch (format) {
    case ofMPG: return QStringLiteral("MPG");
    case ofMP4: return QStringLiteral("MP4");
    default: return QStringLiteral("AVI");
    }
}

TOutputFormat OutputFormatFromName(const QString &name)
{
    const QString u = name.toUpper();
    if (u == QLatin1String("MPG"))
        return ofMPG;
    if (u == QLatin1String("MP4"))
        return ofMP4;
    return ofAVI;
}
