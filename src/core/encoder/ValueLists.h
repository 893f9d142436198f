#pragma once
// The items offered by each list of the conversion settings panel, in order. Lists of an
// Auto-or-typed field start with the Auto word of the current language.
#include <QString>
#include <QStringList>

QStringList ThreadsList();           // Auto, 1..24
QStringList AviVideoBitrateList();   // Auto + 54 values (kbit/s)
QStringList MpgVideoBitrateList();   // the AVI list + 20500..27000 step 500
QStringList Mp4QualityList();        // Auto + constant-quality values (CRF) from very good to small
QStringList FrameRateList();         // Auto + 15 rates
QStringList AspectList();            // Auto + 10 display aspects
QStringList InterlacingList();       // Auto, Deinterlace, Keep original
QStringList AudioBitrateList();      // Auto + 22 standard bitrates
QStringList AudioSamplingList();     // Auto + 6 rates
QStringList AudioChannelsList();     // Auto, "1 - Mono", "2 - Stereo", "6"

// The 22 standard audio bitrates (kbit/s), ascending.
const QList<int> &StandardAudioBitrates();
