#pragma once
// One file's analysis as it enters the list, and what it makes of the file's row. The analysis
// runs on any thread; the row is filled on the list's thread.
#include "core/app/AppParams.h"
#include "core/filelist/FileListModel.h"
#include "core/media/VideoFileInfo.h"

#include <functional>
#include <memory>

struct TIntakeAnalysis {
    enum TProblem { None, CannotRead, NotAVideo };
    TFileAnalysis Depth = faNone;
    TVideoFileInfo Info;
    std::shared_ptr<const TStoredAnalysis> Stored;
    TProblem Problem = None;
    // Of NotAVideo: what the file's first bytes and MediaInfo's container say it is.
    enum TKind { Unknown, TextFile, Damaged };
    TKind Kind = Unknown;
    QString Reason;   // the system's words when the file cannot be read
};

// Reads the file to the given depth (None: not at all): MediaInfo (library path mediaInfoLib), then FFmpeg's
// report (ffmpeg() is asked only then) for a Full analysis that MediaInfo leaves short. A file
// that cannot be opened or read is CannotRead; one in which MediaInfo finds no video or audio
// stream is NotAVideo. Without a usable MediaInfo nothing but reading is checked.
TIntakeAnalysis AnalyseAtIntake(const QString &fullName, TFileAnalysis depth, const QString &mediaInfoLib,
                                const std::function<QString()> &ffmpeg);

// The status text of a problem ("Cannot read: REASON", "Not a video (text file)", "Damaged:
// MPEG-4 file with no readable stream", "Not a video"); empty for None.
QString IntakeProblemText(const TIntakeAnalysis &analysis);

// Fills the analysis columns; a problem becomes the row's status and tooltip, in the error
// colour, and unchecks it.
void ApplyIntakeAnalysis(TFileRow &row, const TIntakeAnalysis &analysis);
