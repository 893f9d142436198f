/*
 * Prepares a run before any row is analysed: RunFFmpeg finds the executable, PlanRun normalizes
 * the inputs and fixes all output names at once through PlanOutputs, and StartRow decides per row
 * from its planned output whether it goes on or ends. OutputFolderFor, BatchTimeLeftFor and
 * AnalysisRequestFor read the plan by item index, so Inputs and Outputs must stay in item order.
 */
#include "core/conversion/RowStart.h"

#include "core/app/AppParams.h"
#include "core/app/RegularFile.h"
#include "core/app/ToolLocator.h"
#include "core/app/UserMessages.h"
#include "core/conversion/OutputFiles.h"
#include "core/conversion/RunOptions.h"
#include "core/encoder/ClipCut.h"
#include "core/encoder/EncoderAvailability.h"
#include "core/lang/AppStrings.h"
#include "core/lang/ToolMessages.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

QString RunFFmpeg()
{
    const QString ffmpeg = GetFFmpegExe(AppParams);
    // An empty name, or one that is not a file, brings the user message and an empty result.
    if (!ffmpeg.isEmpty() && QFileInfo(ffmpeg).isFile())
        return ffmpeg;
    ShowFFmpegNotExists();
    return QString();
}

TRunPlan PlanRun(const QString &ffmpeg, const QList<TRunItem> &items, const TConversionOptions &options)
{
    TRunPlan plan;
    plan.FFmpeg = ffmpeg;
    QStringList roots, exts;
    for (const TRunItem &item : items) {
        plan.Inputs << NormalizeInputName(item.FileName);
        // The extension comes from each item's own settings, so a row with its own output format
        // is planned with it.
        exts << GetExt(ItemSettings(options, item), false);
        // Roots are gathered only under KeepTree, one per item, empty for an item without one;
        // otherwise PlanOutputs gets no roots.
        if (options.KeepTree)
            roots << (item.TreeRoot.isEmpty() ? QString() : NormalizeInputName(item.TreeRoot));
    }
    plan.Outputs = PlanOutputs(plan.Inputs, options.OutDir, exts, options.OutputExists, roots);
    plan.Env = options.Environment;
    plan.Env.Encoders = EncodersOf(ffmpeg);
    // A reporter the caller gave is kept; only a missing one becomes a warning box.
    if (!plan.Env.Report) {
        plan.Env.Report = [](const QString &, const QString &message) { ShowWarning(message); };
    }
    return plan;
}

QString OutputFolderFor(const TRunPlan &plan, int index, const TConversionOptions &options)
{
    if (options.OutDir.isEmpty())
        return QString();
    const QString &sub = plan.Outputs[index].SubFolder;
    // OutDir "/out" with SubFolder "a/b" gives "/out/a/b".
    return sub.isEmpty() ? options.OutDir : QDir(options.OutDir).filePath(sub);
}

TBatchTimeLeft BatchTimeLeftFor(const QList<TRunItem> &items, const TRunPlan &plan, const TConversionOptions &options)
{
    TBatchTimeLeft timeLeft(items.size());
    for (int i = 0; i < items.size(); ++i) {
        const TStoredAnalysis *a = items[i].Analysis.get();
        // A cut file is as much work as the part it keeps.
        const TClipEdits cut = ItemSettings(options, items[i]).Edits;
        // Item i is set at position i + 1. With no stored analysis the duration is 0 and the size
        // is read from the input on disk.
        timeLeft.SetDuration(i + 1, a ? qint64(CutDurationMs(cut, a->Compact.Duration)) : 0);
        timeLeft.SetSize(i + 1, a ? a->Size : QFileInfo(plan.Inputs[i]).size());
    }
    // Start comes after every row is set, so the estimate begins from the whole batch.
    timeLeft.Start();
    return timeLeft;
}

TAnalysisRequest AnalysisRequestFor(const TRunPlan &plan, int index, const TEncoderSettings &settings)
{
    // Stream numbers come only from FFmpeg's report; an audio track chosen by index needs them.
    return {plan.Inputs[index], plan.FFmpeg, AppParams.MediaInfoDll, settings.Audio.AudioTrack > 0};
}

const TStoredAnalysis *FittingAnalysis(const TRunItem &item, const TAnalysisRequest &request)
{
    // A stored analysis is returned only when it fits the file name and, when asked, has stream
    // numbers; otherwise null.
    return item.Analysis && StoredAnalysisFits(*item.Analysis, request.FileName, request.NeedStreamNumbers)
               ? item.Analysis.get()
               : nullptr;
}

TRowStart StartRow(const TRunItem &item, const TPlannedOutput &planned, bool checkOverwritten, TRowResult &r,
                   QString *cause)
{
    const TMainModuleStrings &texts = AppStrings().Main;
    // When no numbered name was free, the unnumbered name is shown.
    r.OutputFile = planned.Name.isEmpty() ? planned.Unnumbered : planned.Name;
    r.Text = texts.Done;
    // A FIFO or device is never handed to the tools: reading one may never end.
    *cause = NotRegularFileReason(r.InputFile);
    if (!cause->isEmpty())
        return TRowStart::Ended;
    switch (planned.Kind) {
    case TOutputKind::New: break;
    case TOutputKind::Renamed:
        r.Text = texts.OK_Renamed;
        // Renamed with an empty name means no numbered name was free: the cause is EEXIST's system
        // text and the row ends.
        if (planned.Name.isEmpty())
            *cause = QString::fromLocal8Bit(std::strerror(EEXIST));
        break;
    case TOutputKind::Skipped:
        // Every row a run touches shows this run's result; a converted row skipped now stays
        // green, its output being there.
        r.Skipped = true;
        r.Text = texts.Skipped;
        // The colour changes only for an earlier non-empty OK status; otherwise r.Color stays as
        // the caller set it.
        if (item.StatusColor == TStatusColor::OK && !item.Status.isEmpty())
            r.Color = TStatusColor::OK;
        return TRowStart::Ended;
    case TOutputKind::Overwritten:
        r.Text = texts.OK_Overwritten;
        if (checkOverwritten)
            *cause = NotRegularFileReason(r.OutputFile);
        break;
    }
    // Go only when no check above left a cause.
    return cause->isEmpty() ? TRowStart::Go : TRowStart::Ended;
}
