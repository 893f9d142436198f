#pragma once
// What a file's conversion changes of the clip itself, beside the encoder settings: a cut at
// the start and the end, and a turn for clips a phone recorded sideways without saying so.
// They belong to one file (or to every file of a command line) and are never kept in a
// profile.
#include <QString>
#include <optional>

struct TClipEdits {
    std::optional<double> Start;   // seconds from the clip's start; none: from the start
    std::optional<double> End;     // seconds from the clip's start; none: to the end
    int Rotate = 0;                // 0, 90, 180 or 270 degrees clockwise, on top of the file's own
    bool IsEmpty() const { return !Start && !End && Rotate == 0; }
    bool operator==(const TClipEdits &) const = default;
};

// A time as the user types it: seconds ("75", "75.5") or "[hh:]mm:ss[.f]" ("1:15.5",
// "0:01:15"); blanks around it ignored, "," taken for ".". None when it is no such time or
// is negative.
std::optional<double> ParseClipTime(const QString &text);
// "mm:ss.f" ("01:15.5"), or "h:mm:ss.f" from an hour on; rounded to the tenth.
QString FormatClipTime(double seconds);
