/*
 * Works in quarter turns: QuarterTurn rounds any angle to 0, 90, 180 or 270. The other functions
 * build on it to add turns, swap a stream's sides and aspect, and name the turn as a note or as an
 * FFmpeg filter.
 */
#include "core/media/Rotation.h"

#include "core/app/AppText.h"
#include "core/lang/AppStrings.h"

#include <QStringList>
#include <cmath>

int QuarterTurn(double clockwiseDegrees)
{
    if (!std::isfinite(clockwiseDegrees))
        return 0;
    // fmod keeps the sign, so -90 gives -1 quarter, which the double modulo brings to 3, that is
    // 270; 450 gives 90. Halves round to even: 45 degrees gives 0, 135 gives 180.
    const double quarters = std::nearbyint(std::fmod(clockwiseDegrees, 360.0) / 90.0);
    return (int(quarters) % 4 + 4) % 4 * 90;
}

int AddTurns(int a, int b)
{
    return QuarterTurn(double(a) + b);
}

bool TurnsSideways(int degrees)
{
    const int q = QuarterTurn(degrees);
    return q == 90 || q == 270;
}

TVideoStreamInfo UprightStream(const TVideoStreamInfo &v, int extra)
{
    TVideoStreamInfo up = v;
    if (!TurnsSideways(AddTurns(v.Rotation, extra)))
        return up;
    std::swap(up.Width, up.Height);
    // An aspect of 1.778 becomes about 0.5625; an unknown aspect of 0 stays 0.
    if (v.DAR > 0)
        up.DAR = 1 / v.DAR;
    // "16:9" becomes "9:16"; a bare number is worked out again from the new aspect.
    const QStringList sides = v.DARStr.split(QLatin1Char(':'));
    if (sides.size() == 2)
        up.DARStr = sides[1] + QLatin1Char(':') + sides[0];
    else if (!v.DARStr.isEmpty() && up.DAR > 0)
        up.DARStr = QString::number(up.DAR, 'f', 3);
    return up;
}

TVideoFileInfo UprightFileInfo(const TVideoFileInfo &info, int extra)
{
    TVideoFileInfo up = info;
    // Only the first video stream is turned, so VideoStreams must hold at least one.
    up.VideoStreams[0] = UprightStream(info.VideoStreams[0], extra);
    return up;
}

QString RotationNote(int degrees)
{
    const int q = QuarterTurn(degrees);
    return q == 0 ? QString() : FormatMessageText(AppStrings().FileInfo.Rotated, QString::number(q));
}

QString TurnFilter(int degrees)
{
    switch (QuarterTurn(degrees)) {
    case 90: return QStringLiteral("transpose=clock");
    case 180: return QStringLiteral("hflip,vflip");
    case 270: return QStringLiteral("transpose=cclock");
    default: return {};
    }
}
