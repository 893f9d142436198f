/*
 * Turns each completed line of encoder output into progress numbers and then into display texts
 * and a view. TakeEncoderLine updates a TEncoderProgress line by line: it flags the "multiple
 * frames" warning and the two closing summary markers, and it parses "frame=" lines. PassPercent
 * and FilePercentDone turn that progress into percentages, which EncoderLineView, ProgressTexts
 * and BatchProgressTexts render. TProgressTextsKept keeps the last texts, so a line that moves
 * nothing costs no string building. The time-left helpers turn a share done and the elapsed time
 * into milliseconds and then into "m:ss" or "h:mm:ss".
 */
#include "core/conversion/EncoderProgress.h"

#include "core/app/AppText.h"
#include "core/lang/AppStrings.h"
#include "core/media/FFmpegProbe.h"

#include <QStringMatcher>
#include <cmath>

namespace {
const QLatin1StringView MultipleFrames("Multiple frames in a packet from stream");
const QLatin1StringView FramePrefix("frame=");
const QLatin1StringView FpsField("fps=");
const QLatin1StringView TimeField("time=");
const QLatin1StringView BannerGluedToProgress("ffmpeg.org)frame=");
const QLatin1StringView Separator("  ::::  ");
}   // namespace

bool ParseProgressLine(const QString &line, TEncoderProgress &progress)
{
    // Only a line starting with "frame=" (any case) is a progress line; any other line leaves
    // progress untouched and returns false.
    if (!line.startsWith(FramePrefix, Qt::CaseInsensitive))
        return false;
    const QStringView afterFrame = QStringView(line).mid(FramePrefix.size());
    const qsizetype fps = afterFrame.indexOf(FpsField);
    if (fps < 0)
        return false;
    // The frame is the text between "frame=" and "fps=", and rest starts at the fps value. For
    // example, "frame= 150 fps= 25 q=28.0 ... time=00:00:06.00 ..." gives frame 150 and a rest of
    // "25 q=28.0 ...".
    const QStringView rest = afterFrame.mid(fps + FpsField.size()).trimmed();
    bool ok = false;
    const qint32 frame = afterFrame.left(fps).trimmed().toInt(&ok);
    if (ok)
        progress.Frame = frame;
    // The speed is the fps value up to the first space; with no space after it, the speed keeps
    // its last value.
    if (const qsizetype space = rest.indexOf(QLatin1Char(' ')); space >= 0)
        progress.Speed = rest.left(space).toString();
    if (const qsizetype time = rest.indexOf(TimeField); time >= 0) {
        const QStringView value = rest.mid(time + TimeField.size()).trimmed();
        const QStringView text = value.left(value.indexOf(QLatin1Char(' ')));   // -1: all of it
        // Only a time starting with a digit is parsed, so "N/A" and a negative time such as
        // "-00:00:01" keep the last known time.
        if (!text.isEmpty() && text.front().isDigit())
            progress.Time = ParseFFmpegTime(text.toString());
    }
    return true;
}

void TakeEncoderLine(TEncoderProgress &progress, const QString &line)
{
    // Prepared once: every line of the encoder's output comes here.
    static const QStringMatcher globalHeaders(QStringLiteral("global headers:"));
    static const QStringMatcher muxingOverhead(QStringLiteral("muxing overhead:"));
    // The parse below steps back by the prefix length so that the text starts at "frame=" itself:
    // "...ffmpeg.org)frame= 12 fps=..." is read as "frame= 12 fps=...".
    static const QStringMatcher bannerGlued(BannerGluedToProgress);
    // One line may set several flags, and nothing here resets them, so they last for as long as
    // this progress object is used.
    if (line.startsWith(MultipleFrames, Qt::CaseInsensitive))
        progress.Blocked = true;
    if (globalHeaders.indexIn(line) >= 0)
        progress.HeadersSeen = true;
    if (muxingOverhead.indexIn(line) >= 0)
        progress.OverheadSeen = true;
    // The banner glued to the first progress line hides it from a plain start check.
    if (const qsizetype glued = bannerGlued.indexIn(line); glued >= 0)
        ParseProgressLine(line.mid(glued + BannerGluedToProgress.size() - FramePrefix.size()), progress);
    else
        ParseProgressLine(line, progress);
}

qint32 ProgressPercent(qint64 frame, quint32 total)
{
    // A total of 0 (unknown frame count) would divide by zero, so the result is 0.
    if (total == 0)
        return 0;
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    const double percent = std::nearbyint(double(frame) * 100.0 / double(total));
    // The clamp covers a frame that overshoots the probed total: frame 150 of 600 gives 25, and
    // frame 630 gives 105, which is shown as 100.
    return qint32(qBound(0.0, percent, 100.0));
}

quint32 TotalFrames(const TVideoFileInfo &info)
{
    return info.VideoStreams[0].Frames;
}

qint32 PassPercent(const TEncoderProgress &progress, const TVideoFileInfo &info)
{
    // Time is in seconds and is scaled by 1000 before it is compared with Duration: a time of 30
    // against a Duration of 120000 gives 25.
    if (progress.Time >= 0 && info.Duration > 0) {
        const double percent = std::nearbyint(progress.Time * 1000.0 * 100.0 / info.Duration);
        return qint32(qBound(0.0, percent, 100.0));
    }
    // Without a usable time, the frame count decides; frame 0 means no progress line has come yet,
    // so the result is 0.
    return progress.Frame != 0 ? ProgressPercent(progress.Frame, TotalFrames(info)) : 0;
}

qint32 FilePercentDone(qint32 passNo, bool twoPass, qint32 passPercent)
{
    const qint32 pass = qBound(0, passPercent, 100);
    // The pass number is clamped to 1 or 2. Pass 1 at 40 gives 20, and pass 2 at 40 gives (100 +
    // 40) / 2 = 70.
    return twoPass ? ((qBound(1, passNo, 2) - 1) * 100 + pass) / 2 : pass;
}

QString ProgressStatusLine(const TRunState &state, const TEncoderProgress &progress, quint32 total, qint32 percent)
{
    const TProgressModuleStrings &s = AppStrings().Progress;
    QString line = s.ConvertingFile + QLatin1Char(' ') + QString::number(state.RunFileNo) + QLatin1String(" / ")
                   + QString::number(state.RunFileCount);
    // Audio-only output has no frames or speed to show, so the line ends after the file count.
    if (state.AudioOnlyOutput)
        return line;
    if (state.TwoPass)
        line += QLatin1String(" (") + s.Conversion_Pass + QLatin1Char(' ') + QString::number(state.PassNo)
                + QLatin1Char(')');
    line += Separator + s.Conversion_Speed + QLatin1Char(' ') + progress.Speed + QLatin1Char(' ')
            + s.Conversion_FramesPerSecond;
    line += Separator + s.Conversion_Frame + QLatin1Char(' ') + QString::number(progress.Frame) + QLatin1String(" / ~")
            + QString::number(total);
    line += Separator + s.Conversion_Complete + QLatin1Char(' ') + QString::number(percent) + QLatin1String(" %");
    return line;
}

qint64 EstimateRemainingMs(qint32 percent, qint64 elapsedMs)
{
    // For example, 25 percent becomes the share 0.25.
    return EstimateRemainingMs(percent / 100.0, elapsedMs);
}

qint64 EstimateRemainingMs(double done, qint64 elapsedMs)
{
    // Written as a negated test so that a NaN share also gives -1.
    if (!(done > 0) || elapsedMs < 0)
        return -1;
    if (done >= 1)
        return 0;
    // Scales the elapsed time by what is left over what is done: 0.25 done after 60000 ms gives
    // 60000 * 0.75 / 0.25 = 180000 ms.
    return qint64(std::llround(double(elapsedMs) * (1 - done) / done));
}

namespace {

void setTitles(TProgressTexts &texts, qint32 percent)
{
    // At 0 percent both titles stay empty, which the display reads as "leave unchanged".
    if (percent > 0) {
        texts.AppTitle = QString::number(percent) + QLatin1String("% ") + QLatin1String(ProductCaption);
        texts.Caption =
            AppStrings().Progress.lblProgress + QLatin1Char(' ') + QString::number(percent) + QLatin1Char('%');
    }
}

}   // namespace

TProgressTexts ProgressTexts(const TRunState &state, qint32 percent)
{
    TProgressTexts texts;
    texts.Status = ProgressStatusLine(state, state.Progress, TotalFrames(state.CurrentFileInfo), percent);
    setTitles(texts, percent);
    return texts;
}

TProgressTexts BatchProgressTexts(qint32 fileNo, qint32 fileCount, qint32 percent)
{
    const TProgressModuleStrings &s = AppStrings().Progress;
    TProgressTexts texts;
    texts.Status = s.ConvertingFile + QLatin1Char(' ') + QString::number(fileNo) + QLatin1String(" / ")
                   + QString::number(fileCount) + Separator + s.Conversion_Complete + QLatin1Char(' ')
                   + QString::number(percent) + QLatin1String(" %");
    setTitles(texts, percent);
    return texts;
}

const TProgressTexts &TProgressTextsKept::For(const TRunState &state, qint32 percent)
{
    const TEncoderProgress &p = state.Progress;
    Inputs inputs(state.RunFileNo, state.RunFileCount, state.AudioOnlyOutput, state.TwoPass, state.PassNo, p.Frame,
                  p.Speed, TotalFrames(state.CurrentFileInfo), percent);
    // Every value the texts show is in the tuple, so equal inputs mean equal texts. The first call
    // always builds, because m_madeFrom starts empty, as it also is after Forget.
    if (m_madeFrom != inputs) {
        m_texts = ProgressTexts(state, percent);
        m_madeFrom = std::move(inputs);
    }
    return m_texts;
}

qint64 TimeLeftSeconds(qint64 ms)
{
    // Rounds to the nearest second: 1499 ms gives 1, and 1500 ms gives 2.
    return ms < 0 ? -1 : (ms + 500) / 1000;
}

QString FormatTimeLeft(qint64 ms)
{
    if (ms < 0)
        return QStringLiteral("?");
    const qint64 s = TimeLeftSeconds(ms);
    // For example, 3725400 ms rounds to 3725 s; minutes 62 % 60 = 2 and seconds 5 give "2:05".
    const QString mmss = QStringLiteral("%1:%2").arg(s / 60 % 60).arg(s % 60, 2, 10, QLatin1Char('0'));
    // From one hour on, the hours come first and the minutes are padded to two digits, so 3725 s
    // gives "1:02:05". Below an hour, 125 s stays "2:05".
    return s >= 3600 ? QStringLiteral("%1:%2").arg(s / 3600).arg(mmss.rightJustified(5, QLatin1Char('0'))) : mmss;
}

QString JoinOutputLines(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

TProgressView EncoderLineView(const TRunState &state, bool outputHidden, TOutputChange change)
{
    TProgressView view;
    const TEncoderProgress &progress = state.Progress;
    // Shown output never holds the "multiple frames" line: the filter takes it out.
    if (outputHidden && progress.Blocked)
        return view;
    // Past this point every line counts as a change, even one that moved no number.
    view.Changed = true;

    view.Percent = PassPercent(progress, state.CurrentFileInfo);
    if (view.Percent > 0)
        view.BarPosition = view.Percent;

    // Even with the output hidden, the box shows it once the pass reaches 100 or once both closing
    // summary markers have come.
    view.ShowOutput = !outputHidden || view.Percent == 100 || (progress.HeadersSeen && progress.OverheadSeen);
    view.OutputChange = change;
    // Only an appended or replacing change carries a line; a removal needs none, because the
    // display drops its last entry.
    if (change == TOutputChange::Appended || change == TOutputChange::ReplacedLast)
        view.ChangedLine = state.EncoderOutput.Last();
    view.Generation = state.EncoderOutput.Generation();
    return view;
}
