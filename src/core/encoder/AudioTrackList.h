#pragma once
// The entries of the audio track choice for the file selected in the list.
#include <QString>
#include <QStringList>

struct TVideoFileInfo;

// Entry 0: the Auto word, a blank and "(first audio track)"; entry n: the n-th audio stream
// ("1: aac - 64 kbit/s - Channels: 2 - Language: (undefined)"), in the current language.
QStringList AudioTrackEntries(const TVideoFileInfo &info);
// The index to select after rebuilding: the remembered one while it is within the list, else 0.
int RestoredAudioTrackIndex(int remembered, int entryCount);
