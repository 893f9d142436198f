/*
 * Builds the panel's lists from fixed texts and numeric ranges, putting the current language's
 * Auto word first through withAuto. Each list is built anew on every call; only
 * StandardAudioBitrates is built once and shared.
 */
#include "core/encoder/ValueLists.h"

#include "core/lang/AppStrings.h"

namespace {

QStringList withAuto(const QStringList &values)
{
    return QStringList{AppStrings().Main.Auto} + values;
}

QStringList numbers(const QList<int> &values)
{
    QStringList list;
    for (int v : values)
        list << QString::number(v);
    return list;
}

// Includes to when the step lands on it: range(50, 500, 50) gives 10 values. step must be
// positive, or the loop never ends.
QList<int> range(int from, int to, int step)
{
    QList<int> list;
    for (int v = from; v <= to; v += step)
        list << v;
    return list;
}

QList<int> aviBitrates()
{
    // Ten, ten, fourteen, ten and ten values: the 54 the header names, all ascending.
    return range(50, 500, 50) + range(600, 1500, 100) + range(1750, 5000, 250) + range(5500, 10000, 500)
           + range(11000, 20000, 1000);
}

}   // namespace

const QList<int> &StandardAudioBitrates()
{
    static const QList<int> list{8,   16,  24,  32,  40,  48,  56,  64,  80,  96,  112,
                                 128, 160, 192, 224, 256, 320, 384, 448, 512, 576, 640};
    return list;
}

QStringList ThreadsList()
{
    return withAuto(numbers(range(1, 24, 1)));
}
QStringList AviVideoBitrateList()
{
    return withAuto(numbers(aviBitrates()));
}
QStringList MpgVideoBitrateList()
{
    // Adds the 14 values 20500 to 27000 after the AVI list's 20000.
    return withAuto(numbers(aviBitrates() + range(20500, 27000, 500)));
}

QStringList FrameRateList()
{
    return withAuto(
        {"5", "8", "10", "12", "14.985", "15", "20", "23.976", "24", "25", "29.97", "30", "50", "59.94", "60"});
}

QStringList AspectList()
{
    return withAuto({"1:1", "5:4", "4:3", "1.43", "3:2", "16:10", "16:9", "1.85", "2:1", "12:5"});
}

QStringList InterlacingList()
{
    // Entries sit at indices 0, 1, 2 in this order.
    return withAuto({AppStrings().Main.cbInterlacing_Deinterlace, AppStrings().Main.cbInterlacing_KeepOriginal});
}

QStringList AudioBitrateList()
{
    return withAuto(numbers(StandardAudioBitrates()));
}
QStringList AudioSamplingList()
{
    return withAuto({"16000", "22050", "24000", "32000", "44100", "48000"});
}
QStringList AudioChannelsList()
{
    const TMainModuleStrings &t = AppStrings().Main;
    // Each entry starts with its channel count, matching the counts 1, 2 and 6 that soundKept maps
    // the choices to.
    return withAuto(
        {QStringLiteral("1 - ") + t.ChannelsMono, QStringLiteral("2 - ") + t.ChannelsStereo, QStringLiteral("6")});
}

QStringList Mp4QualityList()
{
    // Same shape as withAuto; lower values mean higher quality and larger files.
    QStringList list{AppStrings().Main.Auto};
    for (int crf : {16, 18, 20, 22, 23, 24, 26, 28, 30, 32})
        list << QString::number(crf);
    return list;
}
