#include "core/filelist/IntakeAnalysis.h"

#include "core/app/AppText.h"
#include "core/filelist/FileRowFill.h"
#include "core/lang/AppStrings.h"
#include "core/media/ConversionAnalysis.h"
#include "core/media/FFmpegProbe.h"
#include "core/media/MediaInfoDll.h"

#include <QByteArrayView>
#include <QFile>

namespace {

// Empty when the first bytes of the file can be read (into head).
QString readProblem(const QString &fullName, QByteArray *head)
{
    QFile f(fullName);
    if (!f.open(QIODevice::ReadOnly))
        return f.errorString();
    *head = f.read(512);
    if (f.error() != QFileDevice::NoError)
        return f.errorString();
    return {};
}

// No media container starts with readable text only: a list, a page, a note.
bool looksLikeText(const QByteArray &head)
{
    if (head.isEmpty())
        return false;
    for (const char c : head) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f')
            return false;
    }
    // Cut at 512 bytes, the last character may be incomplete: it is left out.
    qsizetype end = head.size();
    while (end > 0 && head.size() - end < 3 && (static_cast<unsigned char>(head[end - 1]) & 0xC0) == 0x80)
        --end;
    if (end > 0 && static_cast<unsigned char>(head[end - 1]) >= 0xC0)
        --end;
    return QByteArrayView(head.constData(), end).isValidUtf8();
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
    QByteArray head;
    a.Reason = readProblem(fullName, &head);
    if (!a.Reason.isEmpty()) {
        a.Problem = TIntakeAnalysis::CannotRead;
        return a;
    }
    ReadMediaInfo(fullName, mediaInfoLib, a.Info, false);   // the text report only when asked for
    const bool probe = depth == faFull && a.Info.NumberOfVideoStreams > 0 && !MediaInfoSuffices(a.Info);
    if (probe)
        ProbeVideoFile(a.Info, fullName, ffmpeg ? ffmpeg() : QString(), mediaInfoLib);
    a.Stored = std::make_shared<const TStoredAnalysis>(StoreAnalysis(a.Info, fullName, probe));
    if (a.Info.NumberOfVideoStreams == 0 && a.Info.NumberOfAudioStreams == 0 && mediaInfoUsable(mediaInfoLib)) {
        a.Problem = TIntakeAnalysis::NotAVideo;
        // Which kind of "not a video" tells the user what to do: a text file is the wrong file,
        // a known container without streams is a clip cut short or damaged.
        if (looksLikeText(head))
            a.Kind = TIntakeAnalysis::TextFile;
        else if (!a.Info.Format.isEmpty())
            a.Kind = TIntakeAnalysis::Damaged;
    }
    return a;
}

QString IntakeProblemText(const TIntakeAnalysis &analysis)
{
    switch (analysis.Problem) {
    case TIntakeAnalysis::CannotRead: return FormatMessageText(AppStrings().Main.Status_CannotRead, analysis.Reason);
    case TIntakeAnalysis::NotAVideo:
        switch (analysis.Kind) {
        case TIntakeAnalysis::TextFile: return AppStrings().Main.Status_NotAVideoText;
        case TIntakeAnalysis::Damaged: return FormatMessageText(AppStrings().Main.Status_Damaged, analysis.Info.Format);
        default: return AppStrings().Main.Status_NotAVideo;
        }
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
