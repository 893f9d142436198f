/*
 * Parses the times a user types into seconds and formats seconds back as clock text. ParseClipTime
 * splits the text at colons and reads each part through NonNegative; only the last part may have a
 * fraction.
 */
#include "core/encoder/ClipEdits.h"

#include <QStringList>
#include <cmath>

namespace {

std::optional<double> NonNegative(const QString &text, bool whole)
{
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    // Whole parts go through toUInt, so a sign or a fraction there fails; the seconds part is read
    // as a double.
    const double v = whole ? double(text.toUInt(&ok)) : text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0)
        return std::nullopt;
    return v;
}

}   // namespace

std::optional<double> ParseClipTime(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const QStringList parts = t.split(QLatin1Char(':'));
    if (parts.size() > 3)
        return std::nullopt;
    // Only the seconds may have a fraction; minutes and seconds after a colon stay below 60.
    const std::optional<double> seconds = NonNegative(parts.last(), false);
    if (!seconds || (parts.size() > 1 && *seconds >= 60))
        return std::nullopt;
    double total = *seconds;
    double scale = 60;
    // Walks leftwards with scale 60, then 3600. Examples: "1:15.5" gives 75.5, and "0:01:15" gives
    // 75.
    for (qsizetype i = parts.size() - 2; i >= 0; --i, scale *= 60) {
        const std::optional<double> v = NonNegative(parts[i], true);
        // The leading part has no upper bound, so "90:00" gives 5400 seconds, while "1:90:00" is
        // refused.
        if (!v || (i > 0 && *v >= 60))
            return std::nullopt;
        total += *v * scale;
    }
    return total;
}

QString FormatClipTime(double seconds)
{
    // Works in whole tenths so rounding happens once. Examples: 75.5 becomes 755 tenths, giving
    // "01:15.5"; 3725 gives "1:02:05.0".
    const qint64 tenths = qRound64(std::max(0.0, seconds) * 10);
    const qint64 h = tenths / 36000, m = tenths / 600 % 60, s = tenths / 10 % 60, f = tenths % 10;
    const QString rest =
        QStringLiteral("%1:%2.%3").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0')).arg(f);
    return h > 0 ? QStringLiteral("%1:%2").arg(h).arg(rest) : rest;
}
