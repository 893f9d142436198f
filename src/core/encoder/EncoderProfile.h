#pragma once
// Encoder profiles: INI files that hold one complete set of encoder settings (all but the
// audio track). A save updates its keys in place and keeps every other line of the file.
#include "core/app/AppText.h"
#include "core/app/IniDocument.h"
#include "core/encoder/EncoderSettings.h"

#include <QString>

// What a profile carries in [MAIN] to be listed: this program's name and version.
inline const QString ProfileAppName = QString::fromLatin1(ProductName);
inline const QString ProfileAppVer = QString::fromLatin1(ProductVersion);

// Writes the settings to presetFile (created or updated in place). False when it could
// not be written.
bool SaveProfile(const TEncoderSettings &s, const QString &presetFile);

// The keys SaveProfile writes, into a document (keys already there are updated in place).
void WriteProfileKeys(const TEncoderSettings &s, IniDocument &ini);

// What a profile is read against.
struct TProfileReadContext {
    int DefaultVideoCodec = vcXvid;   // for an unknown or out-of-range VideoCodec
    int ResolutionCount = 0;          // entries of the resolution list (Auto, Custom, ...); 0: not checked
};

// Reads presetFile into s when it exists (keys missing from the file keep the current
// values, except VideoCodec and AudioCodec). False, and s untouched, when it does not exist.
bool LoadProfile(TEncoderSettings &s, const QString &presetFile, const TProfileReadContext &ctx);

// LoadProfile's reading of a document already in memory.
void ReadProfileKeys(TEncoderSettings &s, const IniDocument &ini, const TProfileReadContext &ctx);

// Whether a and b agree on everything a profile holds (the audio track is not in it).
bool SameProfileSettings(const TEncoderSettings &a, const TEncoderSettings &b);

// The additional parameters as the profile's one line: each line after a blank, joined,
// trimmed. Double quotes become "&quot;" when written.
QString AdditionalParamsLine(const QStringList &lines);
