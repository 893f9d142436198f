/*
 * Maps between the Options window's list entries and the settings they stand for. Each entry
 * function is the inverse of its From function, and values that are not recognised fall back to
 * Full analysis or to H.264.
 */
#include "core/reports/OptionsRules.h"

#include "core/encoder/CodecCatalogue.h"

int ListHeaderHeight(int fontSize)
{
    return fontSize < 14 ? 22 : 34;
}

int FileAnalysisEntry(TFileAnalysis analysis)
{
    switch (analysis) {
    case faNone: return 2;
    case faQuick: return 1;
    // Any analysis other than None and Quick shows as entry 0.
    default: return 0;
    }
}

TFileAnalysis FileAnalysisFromEntry(int entry)
{
    switch (entry) {
    case 2: return faNone;
    case 1: return faQuick;
    default: return faFull;
    }
}

int DefaultVideoCodecEntry(int codecIndex)
{
    return codecIndex == vcXvid ? 1 : 0;
}

int DefaultVideoCodecFromEntry(int entry)
{
    return entry == 1 ? vcXvid : vcH264;
}
