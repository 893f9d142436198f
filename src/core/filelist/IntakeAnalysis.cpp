#include "core/filelist/IntakeAnalysis.h"

#include "core/app/AppText.h"
#include "core/filelist/FileRowFill.h"
#include "core/lang/AppStrings.h"
#include "core/media/ConversionAnalysis.h"
#include "core/media/FFmpegProbe.h"
#include "core/media/MediaInfoDll.h"

#include <QFile>

namespace {

// Empty when the first bytes of the file can be read.
QString readProblem(const QString &fullName)
{
    QFile f(fullName);
    if (!f.open(QIODevice::ReadOnly))
        return f.errorString();
    char probe[512];
    if (f.read(probe, sizeof probe) < 0)
        return f.errorString();
    return {};
}

bool mediaInfoUsable(const QString &lib)
{
    return !lib.isEmpty() && LoadMediaInfoLibrary(lib) && MediaInfoEntryPointsComplete();
}

}   // namespace

TIntakeAnalysis AnalyseAtIntake(const QString &fullName, TFileAnalysis depth, const QString &mediaInfoLib,
                                const std::function<QString()> &ffmpeg)
{
    TIntakeAnalysis a;
    a.Depth = depth;
    ClearVideoFileInfo(a.Info);
    if (depth == faNone)
        return a;
    a.Reason = readProblem(fullName);
    if (!a.Reason.isEmpty()) {
        a.Problem = TIntakeAnalysis::CannotRead;
        return a;
    }
    ReadMediaInfo(fullName, mediaInfoLib, a.Info, false);   // the text report only when asked for
    const bool probe = depth == faFull && a.Info.NumberOfVideoStreams > 0 && !MediaInfoSuffices(a.Info);
    if (probe)
        ProbeVideoFile(a.Info, fullName, ffmpeg ? ffmpeg() : QString(), mediaInfoLib);
    a.Stored = std::make_shared<const TStoredAnalysis>(StoreAnalysis(a.Info, fullName, probe));
    if (a.Info.NumberOfVideoStreams == 0 && a.Info.NumberOfAudioStreams == 0 && mediaInfoUsable(mediaInfoLib))
        a.Problem = TIntakeAnalysis::NotAVideo;
    return a;
}

QString IntakeProblemText(const TIntakeAnalysis &analysis)
{
    switch (analysis.Problem) {
    case TIntakeAnalysis::CannotRead: return FormatMessageText(AppStrings().Main.Status_CannotRead, analysis.Reason);
    case TIntakeAnalysis::NotAVideo: return AppStrings().Main.Status_NotAVideo;
    default: return {};
    }
}

void ApplyIntakeAnalysis(TFileRow &row, const TIntakeAnalysis &analysis)
{
    if (analysis.Depth != faNone) {
        FillAnalysisColumns(row, analysis.Info);
        row.Analysis = analysis.Stored;
    }
    row.Problem = IntakeProblemText(analysis);
    if (row.Problem.isEmpty())
        return;
    row.Text[colStatus] = row.Problem;
    row.StatusColor = AppParams.ColorError;
    row.Checked = false;
}
