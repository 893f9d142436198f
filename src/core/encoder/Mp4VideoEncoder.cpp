#include "core/encoder/Mp4VideoEncoder.h"

#include "core/app/AppText.h"
#include "core/encoder/CodecCatalogue.h"
#include "core/lang/AppStrings.h"

QString TMp4VideoEncoder::FallbackNotice() const
{
    if (!FellBack())
        return QString();
    // The reason goes in last: an FFmpeg error line may hold a "%s" of its own.
    const QString head = FormatMessageText(AppStrings().ToolsInfo.HwFallback, Used, Chosen);
    return FormatMessageText(head, HardwareReasonText(Chosen, ChosenState));
}

TMp4VideoEncoder Mp4VideoEncoderFor(const TEncoderSettings &settings, const TEncoderNames &encoders)
{
    TMp4VideoEncoder e;
    // Other formats, or MP4 with video left out, return all-empty names, so FellBack is false and
    // FallbackNotice is empty.
    if (settings.OutputFormat != ofMP4 || settings.Mp4.DoNotCopyVideo)
        return e;
    e.Chosen = Mp4VideoCodecEncoder(settings.Mp4.VideoCodec);
    e.Used = encoders.Resolve(e.Chosen);
    e.Hardware = FindHardwareEncoder(e.Used);
    e.ChosenState = encoders.Hardware(e.Chosen);
    return e;
}

QList<TMp4CodecOffer> Mp4CodecOffers(const THardwareStates &states)
{
    QList<TMp4CodecOffer> offers;
    for (int i = 0; i < Mp4VideoCodecCount; ++i) {
        const QString encoder = Mp4VideoCodecEncoder(i);
        if (!FindHardwareEncoder(encoder)) {
            offers << TMp4CodecOffer();
            continue;
        }
        // An encoder missing from states gets the default state NotChecked, so it is offered
        // disabled with the checking note until its check answers.
        const THardwareState state = states.value(encoder);
        offers << TMp4CodecOffer{state.Usable(), HardwareStateText(encoder, state)};
    }
    return offers;
}
