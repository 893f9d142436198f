#include "conversion/EncoderProgress.h"

#include "app/AppText.h"
#include "conversion/EncoderOutputFilter.h"
#include "lang/AppStrings.h"

#include <cmath>

namespace {
const QLatin1StringView MultipleFrames("Multiple frames in a packet from stream");
const QLatin1StringView FramePrefix("frame=");
const QLatin1StringView FpsField("fps=");
const QLatin1StringView Separator("  ::::  ");
} // namespace

TEncoderProgress ParseEncoderProgress(const QStringList &lines)
{
    TEncoderProgress result;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString &entry = lines.at(i);
        if (entry.startsWith(MultipleFrames, Qt::CaseInsensitive)) {
            result.Blocked = true;
            return result;
        }
        if (!entry.startsWith(FramePrefix, Qt::CaseInsensitive))
            continue;
        const QString afterFrame = entry.mid(FramePrefix.size());
        const qsizetype fps = afterFrame.indexOf(FpsField);
        if (fps < 0)
            continue;
        const QString frameText = afterFrame.left(fps).trimmed();
        const QString rest = afterFrame.mid(fps + FpsField.size()).trimmed();
        bool ok = false;
        const qint32 frame = frameText.toInt(&ok);
        if (ok)
            result.Frame = frame;
        if (const qsizetype space = rest.indexOf(QLatin1Char(' ')); space >= 0)
            result.Speed = rest.left(space);
    }
    return result;
}

qint32 ProgressPercent(qint64 frame, quint32 total)
{
    if (total == 0)
        return 0;
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    const double percent = std::nearbyint(double(frame) * 100.0 / double(total));
    return qint32(qBound(0.0, percent, 100.0));
}

quint32 TotalFrames(const TVideoFileInfo &info)
{
    return info.VideoStreams[0].Frames;
}

QString ProgressStatusLine(const TRunState &state, const TEncoderProgress &progress,
                           quint32 total, qint32 percent)
{
    const TProgressModuleStrings &s = AppStrings().Progress;
    QString line = s.ConvertingFile + QLatin1Char(' ') + QString::number(state.RunFileNo)
                   + QLatin1String(" / ") + QString::number(state.RunFileCount);
    if (state.AudioOnlyOutput)
        return line;
    if (state.TwoPass)
        line += QLatin1String(" (") + s.Conversion_Pass + QLatin1Char(' ')
                + QString::number(state.PassNo) + QLatin1Char(')');
    line += Separator + s.Conversion_Speed + QLatin1Char(' ') + progress.Speed + QLatin1Char(' ')
            + s.Conversion_FramesPerSecond;
    line += Separator + s.Conversion_Frame + QLatin1Char(' ') + QString::number(progress.Frame)
            + QLatin1String(" / ~") + QString::number(total);
    line += Separator + s.Conversion_Complete + QLatin1Char(' ') + QString::number(percent)
            + QLatin1String(" %");
    return line;
}

qint64 EstimateRemainingMs(qint32 percent, qint64 elapsedMs)
{
    if (percent <= 0 || elapsedMs < 0)
        return -1;
    if (percent >= 100)
        return 0;
    return elapsedMs * (100 - percent) / percent;
}

QString FormatTimeLeft(qint64 ms)
{
    if (ms < 0)
        return QStringLiteral("?");
    const qint64 s = (ms + 500) / 1000;
    const QString mmss = QStringLiteral("%1:%2").arg(s / 60 % 60).arg(s % 60, 2, 10, QLatin1Char('0'));
    return s >= 3600 ? QStringLiteral("%1:%2").arg(s / 3600).arg(mmss.rightJustified(5, QLatin1Char('0'))) : mmss;
}

QString JoinOutputLines(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

TProgressView EncoderLineView(TRunState &state, bool outputHidden)
{
    TProgressView view;
    if (!outputHidden)
        FilterEncoderOutput(state.EncoderOutput);
    const TEncoderProgress progress = ParseEncoderProgress(state.EncoderOutput);
    if (progress.Blocked)
        return view;
    view.Changed = true;

    const quint32 total = TotalFrames(state.CurrentFileInfo);
    if (progress.Frame != 0) {
        view.Percent = ProgressPercent(progress.Frame, total);
        if (view.Percent > 0)
            view.BarPosition = view.Percent;
    }
    view.Status = ProgressStatusLine(state, progress, total, view.Percent);
    if (view.Percent > 0) {
        view.AppTitle = QString::number(view.Percent) + QLatin1String("% ")
                        + QLatin1String(ProductCaption);
        view.Caption = AppStrings().Progress.lblProgress + QLatin1Char(' ')
                       + QString::number(view.Percent) + QLatin1Char('%');
    }

    const QString all = JoinOutputLines(state.EncoderOutput);
    if (!outputHidden || view.Percent == 100
        || (all.contains(QLatin1String("global headers:"))
            && all.contains(QLatin1String("muxing overhead:"))))
        view.OutputText = all;
    else
        view.OutputText = AppStrings().Main.PleaseWait;
    return view;
}
