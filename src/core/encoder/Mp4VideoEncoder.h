#pragma once
// The MP4 video encoder a command runs: the one the settings choose, or, for a hardware encoder
// this machine cannot run, its software stand-in, with the notice the row's result carries.
#include "core/encoder/EncoderAvailability.h"
#include "core/encoder/EncoderSettings.h"
#include "core/encoder/HardwareEncoders.h"

struct TMp4VideoEncoder {
    QString Chosen;                               // from the settings: "h264_vaapi"
    QString Used;                                 // what runs: "libx264" when it gave way
    const THardwareEncoder *Hardware = nullptr;   // the table entry of Used; nullptr for software
    THardwareState ChosenState;                   // why Chosen gave way

    bool FellBack() const { return Chosen != Used && FindHardwareEncoder(Chosen); }
    // "libx264 instead of h264_vaapi: REASON"; empty when nothing gave way.
    QString FallbackNotice() const;
};

// For MP4 output with video; empty names otherwise.
TMp4VideoEncoder Mp4VideoEncoderFor(const TEncoderSettings &settings, const TEncoderNames &encoders);

// One entry of the MP4 codec list as offered: a hardware encoder this machine cannot run (or
// not known to yet) is shown disabled, its state as the note.
struct TMp4CodecOffer {
    bool Enabled = true;
    QString Note;   // empty for the software encoders
};
QList<TMp4CodecOffer> Mp4CodecOffers(const THardwareStates &states);
