#pragma once
// What the Options window's controls mean: the grid header height for a list font size, the
// entries of the file analysis and default video encoder lists and what each one sets.
#include "core/app/AppParams.h"

// Height of the file grid's header for a list font of fontSize points: 22 below 14, else 34.
int ListHeaderHeight(int fontSize);

// The file analysis list: entry 0 Full, 1 Quick, 2 None.
int FileAnalysisEntry(TFileAnalysis analysis);
// An entry outside 1..2 counts as Full.
TFileAnalysis FileAnalysisFromEntry(int entry);

// The default video encoder list: entry 0 "H.264" (codec index 2), entry 1 "Xvid" (codec 0).
inline constexpr const char *DefaultVideoCodecEntries[] = {"H.264", "Xvid"};
// Xvid (codec index 0) shows entry 1; every other index shows H.264.
int DefaultVideoCodecEntry(int codecIndex);
// Entry 1 gives Xvid (0); every other entry gives H.264 (2).
int DefaultVideoCodecFromEntry(int entry);
