/*
 * Saves and loads encoder settings as INI profile keys, section by section. Writing turns numbers
 * and flags into text and writes Auto fields as empty values. Reading goes through Reader, whose
 * helpers mostly leave a field unchanged when its key is missing and map bad values to Auto, a
 * default or a clamped bound. WriteProfileKeys and ReadProfileKeys must agree on every section and
 * key name. The MP4 section and the Loudness key are written only when needed, so older profiles
 * read as before.
 */
#include "core/encoder/EncoderProfile.h"

#include "core/app/IniFile.h"
#include "core/lang/AppStrings.h"
#include "core/media/MediaText.h"

#include <QFileInfo>
#include <algorithm>
#include <climits>

namespace {

// The entity that stands for a double quote in the one-line AdditionalParams value.
const QString Quot = QStringLiteral("&quot;");

QString autoWord()
{
    return AppStrings().Main.Auto;
}

// Written form of a number field: its text when it is an integer, else empty.
QString integerText(const TAutoText &t)
{
    // Anything not an integer, the Auto word included, is written empty, and integerOrAuto reads
    // empty back as Auto.
    const QString text = t.Shown(autoWord());
    return IsIntText(text) ? text : QString();
}
// Like integerText, but blanks around the text are trimmed before the check and left out of what
// is written.
QString trimmedIntegerText(const TAutoText &t)
{
    const QString text = t.Shown(autoWord()).trimmed();
    return IsIntText(text) ? text : QString();
}
// Written form of a free text field: empty when it shows the Auto word.
QString freeText(const TAutoText &t, bool trim)
{
    // A field showing the Auto word is written empty, and emptyOrText reads empty back as Auto.
    const QString text = trim ? t.Shown(autoWord()).trimmed() : t.Shown(autoWord());
    return text == autoWord() ? QString() : text;
}

class Reader
{
public:
    // Holds a reference to the document, so the document must outlive the reader.
    explicit Reader(const IniDocument &ini) : ini(ini) {}

    bool has(const char *section, const char *key) const
    {
        return ini.ValueExists(QLatin1String(section), QLatin1String(key));
    }
    QString text(const char *section, const char *key, const QString &def) const
    {
        return ini.ReadString(QLatin1String(section), QLatin1String(key), def);
    }
    // Not an integer: Auto. Missing: unchanged.
    void integerOrAuto(const char *section, const char *key, TAutoText &field) const
    {
        if (!has(section, key))
            return;
        const QString v = text(section, key, QString());
        // E.g. "1500" becomes a value, while an empty value or "auto" becomes Auto.
        field = IsIntText(v) ? TAutoText::Value(v) : TAutoText::Auto();
    }
    // Empty: Auto; anything else as it is.
    void emptyOrText(const char *section, const char *key, TAutoText &field) const
    {
        if (!has(section, key))
            return;
        const QString v = text(section, key, QString());
        field = v.isEmpty() ? TAutoText::Auto() : TAutoText::Typed(v, autoWord());
    }
    void flag(const char *section, const char *key, bool &field) const
    {
        // The current value is passed as the default, so a missing key keeps it.
        field = ini.ReadBool(QLatin1String(section), QLatin1String(key), field);
    }
    // A choice older profiles do not have: missing, it is off, whatever was set before.
    void newerFlag(const char *section, const char *key, bool &field) const
    {
        field = ini.ReadBool(QLatin1String(section), QLatin1String(key), false);
    }
    // An integer; outside lo..hi it becomes def (choice indexes) when clamp is false,
    // else the nearest bound.
    void integer(const char *section, const char *key, int &field, int lo, int hi, bool clamp, int def = 0) const
    {
        // The current value is the default, so a missing key keeps it while it is in range. E.g.
        // Volume 450 with clamp gives 300; AudioChannels 7 without clamp gives 0.
        const qint32 v = ini.ReadInteger(QLatin1String(section), QLatin1String(key), field);
        if (v >= lo && v <= hi)
            field = v;
        else
            field = clamp ? std::clamp<qint32>(v, lo, hi) : def;
    }

private:
    const IniDocument &ini;
};

// The value may be a stored index or a codec name; a result outside 0..count-1 becomes defResult,
// e.g. "12" with count 10.
int codecIndex(const QString &value, int count, int defResult, int (*byName)(const QString &, int))
{
    const int index = IsIntText(value) ? ParseIntOr(value, defResult) : byName(value, defResult);
    return index >= 0 && index < count ? index : defResult;
}

}   // namespace

// Works on copies so the audio track and clip edits, which no profile holds, can be zeroed before
// everything else is compared.
bool SameProfileSettings(const TEncoderSettings &a, const TEncoderSettings &b)
{
    TEncoderSettings left = a, right = b;
    left.Audio.AudioTrack = right.Audio.AudioTrack = 0;
    left.Edits = right.Edits = {};
    return left == right;
}

// E.g. {"-a 1", " -b"} gives "-a 1  -b": inner blanks are kept and only the ends are trimmed; an
// empty list gives an empty line.
QString AdditionalParamsLine(const QStringList &lines)
{
    QString line;
    for (const QString &l : lines)
        line += QLatin1Char(' ') + l;
    return line.trimmed();
}

void WriteProfileKeys(const TEncoderSettings &s, IniDocument &ini)
{
    auto put = [&ini](const char *section, const char *key, const QString &value) {
        ini.WriteString(QLatin1String(section), QLatin1String(key), value);
    };
    auto num = [&put](const char *section, const char *key, int value) { put(section, key, QString::number(value)); };
    auto flag = [&put](const char *section, const char *key, bool value) {
        put(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
    };

    put("MAIN", "AppName", ProfileAppName);
    put("MAIN", "AppVer", ProfileAppVer);
    put("MAIN", "OutputFormat", OutputFormatName(s.OutputFormat));

    put("AVI", "VideoCodec", GetVideoCodecIniName(s.Avi.VideoCodec, QStringLiteral("XVID")));
    put("AVI", "VideoBitrate", integerText(s.Avi.VideoBitrate));
    put("AVI", "VideoFPS", freeText(s.Avi.VideoFPS, false));
    put("AVI", "VideoAspect", freeText(s.Avi.VideoAspect, true));
    flag("AVI", "Video2Pass", s.Avi.Video2Pass);
    flag("AVI", "DoNotCopyVideo", s.Avi.DoNotCopyVideo);
    put("AVI", "EncoderThreads", trimmedIntegerText(s.Avi.EncoderThreads));

    num("MPG", "VideoFormat", s.Mpg.VideoFormat);
    num("MPG", "MPEGVersion", s.Mpg.MPEGVersion);
    put("MPG", "VideoBitrate", integerText(s.Mpg.VideoBitrate));
    put("MPG", "VideoFPS", freeText(s.Mpg.VideoFPS, false));
    flag("MPG", "Video2Pass", s.Mpg.Video2Pass);
    flag("MPG", "DoNotCopyVideo", s.Mpg.DoNotCopyVideo);

    put("AUDIO", "AudioCodec", GetAudioCodecIniName(s.Audio.AudioCodec, QStringLiteral("MP3")));
    put("AUDIO", "AudioBitrate", integerText(s.Audio.AudioBitrate));
    put("AUDIO", "AudioSampling", integerText(s.Audio.AudioSampling));
    num("AUDIO", "AudioChannels", s.Audio.AudioChannels);
    flag("AUDIO", "DoNotCopyAudio", s.Audio.DoNotCopyAudio);
    num("AUDIO", "Volume", s.Audio.Volume);
    // Like the MP4 section below: absent while off, so profiles without it read as before.
    if (s.Audio.Loudness || ini.ValueExists(QStringLiteral("AUDIO"), QStringLiteral("Loudness")))
        flag("AUDIO", "Loudness", s.Audio.Loudness);

    const TAdvancedSettings &a = s.Advanced;
    num("ADVANCED", "Resolution", a.Resolution);
    num("ADVANCED", "ResWidth", a.ResWidth);
    num("ADVANCED", "ResHeight", a.ResHeight);
    flag("ADVANCED", "ForceVideoTag", a.ForceVideoTag);
    put("ADVANCED", "VideoTag", a.VideoTag);
    num("ADVANCED", "CropTop", a.CropTop);
    num("ADVANCED", "CropBottom", a.CropBottom);
    num("ADVANCED", "CropLeft", a.CropLeft);
    num("ADVANCED", "CropRight", a.CropRight);
    // Quotes are escaped so the value stays one INI string; ReadProfileKeys turns the entity back
    // into a quote.
    put("ADVANCED", "AdditionalParams", AdditionalParamsLine(a.AdditionalParams).replace(QLatin1Char('"'), Quot));
    num("ADVANCED", "Interlacing", a.Interlacing);

    // The MP4 section is left out while it would only hold defaults, so a profile of an AVI
    // or MPG setup reads exactly as it always did; once a file has it, it stays up to date.
    const TMp4VideoSettings &mp4 = s.Mp4;
    if (s.OutputFormat == ofMP4 || mp4 != TMp4VideoSettings() || ini.SectionExists(QStringLiteral("MP4"))) {
        put("MP4", "VideoCodec", GetMp4VideoCodecIniName(mp4.VideoCodec, QStringLiteral("H.264")));
        put("MP4", "VideoBitrate", integerText(mp4.VideoBitrate));
        put("MP4", "VideoQuality", trimmedIntegerText(mp4.VideoQuality));
        // A preset index outside the list is written as the medium preset's name.
        put("MP4", "Preset", Mp4PresetNames().value(mp4.Preset, Mp4PresetNames()[Mp4PresetMedium]));
        put("MP4", "VideoFPS", freeText(mp4.VideoFPS, false));
        flag("MP4", "DoNotCopyVideo", mp4.DoNotCopyVideo);
        flag("MP4", "CopyWhenFits", mp4.CopyWhenFits);
    }
}

bool SaveProfile(const TEncoderSettings &s, const QString &presetFile)
{
    IniFile ini(presetFile);
    WriteProfileKeys(s, ini);
    return ini.UpdateFile();
}

bool LoadProfile(TEncoderSettings &s, const QString &presetFile, const TProfileReadContext &ctx)
{
    // Checked first because reading an empty document would still reset both codec indexes, whose
    // reads have fixed fallbacks.
    if (!QFileInfo(presetFile).isFile())
        return false;
    ReadProfileKeys(s, IniDocument::fromFile(presetFile), ctx);
    return true;
}

void ReadProfileKeys(TEncoderSettings &s, const IniDocument &ini, const TProfileReadContext &ctx)
{
    const Reader r(ini);

    // A missing key keeps the current format, because its name is passed as the default.
    s.OutputFormat = OutputFormatFromName(r.text("MAIN", "OutputFormat", OutputFormatName(s.OutputFormat)));

    TAviVideoSettings &avi = s.Avi;
    // Unlike most keys, a missing VideoCodec is read as the name XVID and not kept; an unknown
    // name or index gives ctx.DefaultVideoCodec.
    avi.VideoCodec = codecIndex(r.text("AVI", "VideoCodec", QStringLiteral("XVID")), VideoCodecCount,
                                ctx.DefaultVideoCodec, GetVideoCodecIndexByName);
    r.integerOrAuto("AVI", "VideoBitrate", avi.VideoBitrate);
    r.emptyOrText("AVI", "VideoFPS", avi.VideoFPS);
    r.emptyOrText("AVI", "VideoAspect", avi.VideoAspect);
    r.flag("AVI", "Video2Pass", avi.Video2Pass);
    r.flag("AVI", "DoNotCopyVideo", avi.DoNotCopyVideo);
    r.integerOrAuto("AVI", "EncoderThreads", avi.EncoderThreads);

    TAudioSettings &au = s.Audio;
    // A missing AudioCodec is read as AUTO, so it resets instead of keeping the current codec.
    au.AudioCodec = codecIndex(r.text("AUDIO", "AudioCodec", QStringLiteral("AUTO")), AudioCodecCount, acAuto,
                               GetAudioCodecIndexByName);
    r.integerOrAuto("AUDIO", "AudioBitrate", au.AudioBitrate);
    r.integerOrAuto("AUDIO", "AudioSampling", au.AudioSampling);
    // AudioChannels outside 0..3 becomes 0 (Auto), not the nearest bound.
    r.integer("AUDIO", "AudioChannels", au.AudioChannels, 0, 3, false);
    r.flag("AUDIO", "DoNotCopyAudio", au.DoNotCopyAudio);
    r.integer("AUDIO", "Volume", au.Volume, VolumeMin, VolumeMax, true);
    r.newerFlag("AUDIO", "Loudness", au.Loudness);

    TMpgVideoSettings &mpg = s.Mpg;
    // An unknown preset becomes mpCustom and an unknown version MPEG-1, not the nearest valid
    // value.
    r.integer("MPG", "VideoFormat", mpg.VideoFormat, 0, MpegPresetCount - 1, false, mpCustom);
    r.integer("MPG", "MPEGVersion", mpg.MPEGVersion, mvMpeg1, mvMpeg2, false, mvMpeg1);
    r.integerOrAuto("MPG", "VideoBitrate", mpg.VideoBitrate);
    r.emptyOrText("MPG", "VideoFPS", mpg.VideoFPS);
    r.flag("MPG", "Video2Pass", mpg.Video2Pass);
    r.flag("MPG", "DoNotCopyVideo", mpg.DoNotCopyVideo);

    TAdvancedSettings &a = s.Advanced;
    // With no count given, the upper bound is INT_MAX and only negatives are rejected; e.g. a
    // count of 5 allows 0..4, and 7 becomes 0.
    r.integer("ADVANCED", "Resolution", a.Resolution, 0, ctx.ResolutionCount > 0 ? ctx.ResolutionCount - 1 : INT_MAX,
              false);
    r.integer("ADVANCED", "ResWidth", a.ResWidth, ResSizeMin, ResSizeMax, true);
    r.integer("ADVANCED", "ResHeight", a.ResHeight, ResSizeMin, ResSizeMax, true);
    r.flag("ADVANCED", "ForceVideoTag", a.ForceVideoTag);
    // Longer tags are cut to four characters, the field's limit.
    a.VideoTag = r.text("ADVANCED", "VideoTag", a.VideoTag).left(4);
    r.integer("ADVANCED", "CropTop", a.CropTop, CropMin, CropMax, true);
    r.integer("ADVANCED", "CropBottom", a.CropBottom, CropMin, CropMax, true);
    r.integer("ADVANCED", "CropLeft", a.CropLeft, CropMin, CropMax, true);
    r.integer("ADVANCED", "CropRight", a.CropRight, CropMin, CropMax, true);
    // Guarded so a missing key keeps the current list; a present but empty value clears it.
    if (r.has("ADVANCED", "AdditionalParams")) {
        const QString line = r.text("ADVANCED", "AdditionalParams", QString()).replace(Quot, QStringLiteral("\""));
        // The whole line becomes one entry, so a list saved with several lines loads back as one
        // joined line.
        a.AdditionalParams = line.isEmpty() ? QStringList() : QStringList{line};
    }
    r.integer("ADVANCED", "Interlacing", a.Interlacing, 0, 2, false);

    // Missing keys keep the current values, as for the other sections.
    TMp4VideoSettings &mp4 = s.Mp4;
    // Guarded so a missing key keeps the current codec instead of passing an empty value through
    // codecIndex.
    if (r.has("MP4", "VideoCodec"))
        mp4.VideoCodec = codecIndex(r.text("MP4", "VideoCodec", QString()), Mp4VideoCodecCount, mvcH264,
                                    GetMp4VideoCodecIndexByName);
    r.integerOrAuto("MP4", "VideoBitrate", mp4.VideoBitrate);
    r.integerOrAuto("MP4", "VideoQuality", mp4.VideoQuality);
    if (r.has("MP4", "Preset"))
        mp4.Preset = Mp4PresetIndexByName(r.text("MP4", "Preset", QString()), Mp4PresetMedium);
    r.emptyOrText("MP4", "VideoFPS", mp4.VideoFPS);
    r.flag("MP4", "DoNotCopyVideo", mp4.DoNotCopyVideo);
    // CopyWhenFits is reset only when the file has an MP4 section; without one the current value
    // is kept.
    if (ini.SectionExists(QStringLiteral("MP4")))
        r.newerFlag("MP4", "CopyWhenFits", mp4.CopyWhenFits);
}
