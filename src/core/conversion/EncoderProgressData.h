#pragma once
// What the lines of one encoder pass have told so far about its progress.
#include <QString>

struct TEncoderProgress {
    // A line "Multiple frames in a packet from stream..." came: while the output is hidden,
    // the display is left as it is for the rest of the pass.
    bool Blocked = false;
    qint32 Frame = 0;
    QString Speed;               // frames per second as the encoder printed it; empty when unknown
    double Time = -1;            // seconds of output written ("time="); -1 while unknown
    bool HeadersSeen = false;    // the closing summary's "global headers:"
    bool OverheadSeen = false;   // and its "muxing overhead:"
};
