#pragma once
// A cut made on a clip: the FFmpeg arguments that make it, whether it fits the clip, and how
// long the output lasts. The start goes after the input when the video is encoded, so FFmpeg
// decodes up to it and the first frame is the one at the start; when the video is copied there
// is nothing to decode, so it goes before the input and the output starts at the key frame at
// or before it. The length is always given with -t after the input: an output's -to would be
// read on the input's time line when the start went before the input.
#include "core/encoder/ClipEdits.h"

#include <QString>
#include <optional>

struct TVideoFileInfo;

enum class TCutPlacement {
    AfterInput,    // accurate: the video is encoded
    BeforeInput,   // fast: the video is copied, the cut starts at a key frame
};

// The arguments going before "-i" ("-ss 12.5") and after the input ("-ss 12.5 -t 30", "-t 30");
// each empty when the cut needs none there.
QString CutBeforeInputArgs(const TClipEdits &edits, TCutPlacement placement);
QString CutAfterInputArgs(const TClipEdits &edits, TCutPlacement placement);

// The placement for a command whose video codec piece is vc: before the input when it copies
// the video ("-c:v copy", "-vcodec copy").
TCutPlacement CutPlacementFor(const QString &vc);

// Why the cut cannot be made on a clip of durationMs (0 or less: unknown, only the order of
// start and end is checked); empty when it can. An end past the clip's end is no fault: the
// output then runs to the clip's end.
QString CutRefusal(const TClipEdits &edits, double durationMs);

// How long an output of the clip lasts, in ms: from the cut's start to its end or the clip's
// end; the clip's duration without a cut; 0 while the clip's duration is unknown and the cut
// has no end.
double CutDurationMs(const TClipEdits &edits, double durationMs);

// The clip as its cut output will be, for the progress and the checks that measure the output
// against it: the duration the cut's length, the video's frame count in the same share.
TVideoFileInfo CutFileInfo(const TVideoFileInfo &info, const TClipEdits &edits);

// A time as FFmpeg is given it: seconds with at most three decimals ("12.5", "7", "0.125").
QString CutTimeArgument(double seconds);

// What the two fields of the Trim dialog give for a clip of durationMs (0: unknown): the cut
// (an empty field: from the start, to the end), or none with the problem to show instead of
// the output's length.
struct TCutEntry {
    std::optional<TClipEdits> Edits;   // Rotate left 0: only the cut is read
    QString Shown;                     // "Output length: 00:08.0", or the problem
};
TCutEntry ReadCutEntry(const QString &start, const QString &end, double durationMs);

// Where the dialog's pictures are taken, in ms: at the cut's start (the clip's start without
// one) and at its end; without an end, or one past the clip, a little before the clip's end,
// where a frame still is.
qint64 CutStartPictureMs(const TClipEdits &edits);
qint64 CutEndPictureMs(const TClipEdits &edits, double durationMs);

// "Cut: 00:02.0 to 00:10.0" for a row with a cut (the end as the clip's end without one);
// empty without a cut.
QString CutHint(const TClipEdits &edits, double durationMs);
