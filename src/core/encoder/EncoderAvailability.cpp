/*
 * Joins an executable's encoder listing with the hardware states known so far, or empty states.
 */
#include "core/encoder/EncoderAvailability.h"

#include "core/encoder/HardwareCheck.h"

TEncoderNames EncodersOf(const QString &ffmpegExe)
{
    TEncoderNames names = ListedEncoders(ffmpegExe);
    names.SetHardware(KnownHardwareEncoders(ffmpegExe).value_or(THardwareStates()));
    return names;
}
