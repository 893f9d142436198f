/*
 * Supplies the resolution choices and turns a chosen entry's text into a width and height. The
 * list shown is Auto and Custom followed by the data file's entries, or the built-in set when
 * there is no file. GetResolutionFromText reads "W x H" or a percentage of the source's first
 * video stream, then rounds both sides to a multiple of 8 with RoundToMultiple.
 */
#include "core/encoder/ResolutionList.h"

#include "core/app/TextFile.h"
#include "core/lang/AppStrings.h"
#include "core/media/MediaText.h"
#include "core/media/VideoFileInfo.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

QStringList BuiltInResolutions()
{
    return {"128 x 196 - SQCIF", "176 x 144 - QCIF", "352 x 288 - CIF",   "704 x 576 - 4CIF",   "160 x 120 - QQVGA",
            "320 x 240 - QVGA",  "640 x 480 - VGA",  "800 x 600 - SVGA",  "1024 x 768 - XGA",   "1600 x 1200 - UXGA",
            "320 x 200 - CGA",   "640 x 350 - EGA",  "852 x 480 - HD480", "1280 x 720 - HD720", "1920 x 1080 - HD1080"};
}

QStringList LoadResolutionEntries(const QString &resolutionTxt)
{
    if (!QFileInfo(resolutionTxt).isFile())
        return BuiltInResolutions();
    QStringList entries;
    const QStringList lines = SplitTextLines(ReadTextFile(resolutionTxt));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("//")))
            continue;
        entries << line;
    }
    return entries;
}

QStringList ResolutionList(const QStringList &entries)
{
    return QStringList{AppStrings().Main.Auto, AppStrings().Main.Custom} + entries;
}

int RoundToMultiple(int v, int step)
{
    if (step == 0)
        return 0;
    if (v % step == 0)
        return v;
    // ties to even (the default rounding mode); kept within int for absurd inputs
    const double r = double(step) * std::nearbyint(double(v) / double(step));
    return int(std::clamp(r, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

TResolution GetResolutionFromText(const QString &text, const TVideoFileInfo &info)
{
    TResolution r;
    QString work = text;
    // Spaces are removed and the text lowered before the cut at the dash, so "1280 x 720 - HD720"
    // becomes "1280x720".
    work.remove(QLatin1Char(' '));
    work = work.toLower();
    const int dash = work.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        work = work.left(dash).trimmed();
    const int x = work.indexOf(QLatin1Char('x'));
    // A side that is not a whole number keeps the default 2, and text without an x leaves both at
    // 2, which the rounding below turns into 0.
    if (x >= 0) {
        const QString w = work.left(x);
        if (IsIntText(w))
            r.Width = ParseIntOr(w, r.Width);
        work = work.mid(x + 1);
        if (IsIntText(work))
            r.Height = ParseIntOr(work, r.Height);
    }
    // Runs on the text left after any x split, so a plain "50%" is read here.
    const int pct = work.indexOf(QLatin1Char('%'));
    if (pct >= 0) {
        const QString p = work.left(pct);
        if (IsIntText(p)) {
            const qint64 percent = ParseIntOr(p, 0);
            const TVideoStreamInfo &v = info.VideoStreams[0];
            auto scaled = [percent](int side) {
                // Example: 33% of 720x576 gives 237.6, rounded to 238, and 190.08, rounded to 190;
                // the rounding to 8 below then makes 240x192.
                int value = int(std::clamp(std::nearbyint(double(percent * side) / 100.0), -1e9, 1e9));
                // An odd result is bumped up by one, so 237 becomes 238.
                if (value % 2 != 0)
                    ++value;
                return value;
            };
            r.Width = scaled(v.Width);
            r.Height = scaled(v.Height);
        }
    }
    r.Width = RoundToMultiple(r.Width, 8);
    r.Height = RoundToMultiple(r.Height, 8);
    return r;
}
