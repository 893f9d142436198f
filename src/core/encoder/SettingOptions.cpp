/*
 * Turns command-line setting options into encoder settings by way of profile-file keys. Each
 * option either maps its value to SECTION.Key pairs through Keys, or writes the clip cut directly
 * through Edit. ApplySettingOptions writes the current settings into an in-memory profile, checks
 * each pair against the KeyRule table through CheckSettingKey, stores the normalised value, and
 * reads the document back into the settings. The same table lists every key a profile file can
 * hold, with the range or names each accepts. The format option runs before the rest, so the video
 * keys land in its section.
 */
#include "core/encoder/SettingOptions.h"

#include "core/app/IniDocument.h"
#include "core/encoder/CommandBuilder.h"
#include "core/encoder/ValueLists.h"
#include "core/media/MediaText.h"

#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <optional>

namespace {

// How a value is checked. The Auto kinds also take empty text or "auto" and store it as empty;
// Choice matches a name through parse and stores the list's name; Text only limits length and line
// breaks.
enum class Kind { Integer, AutoInteger, AutoRate, Aspect, Flag, Choice, Text };

// One key a profile file may hold. min and max bound Integer and AutoInteger values; for Text, max
// is a length limit with 0 meaning none; an Integer max of -1 takes its top from the resolution
// list.
struct KeyRule {
    const char *section;
    const char *key;
    Kind kind;
    int min = 0;
    int max = 0;
    // Choice: the names the file holds, in index order; a value is matched by parse.
    QStringList (*names)() = nullptr;
    int (*parse)(const QString &, int) = nullptr;
};

// Each list holds the name of every index in index order, so the index a Choice's parse returns
// picks the stored name.
QStringList videoCodecNames()
{
    QStringList l;
    for (int i = 0; i < VideoCodecCount; ++i)
        l << GetVideoCodecIniName(i, QString());
    return l;
}
QStringList mp4VideoCodecNames()
{
    QStringList l;
    for (int i = 0; i < Mp4VideoCodecCount; ++i)
        l << GetMp4VideoCodecIniName(i, QString());
    return l;
}
QStringList audioCodecNames()
{
    QStringList l;
    for (int i = 0; i < AudioCodecCount; ++i)
        l << GetAudioCodecIniName(i, QString());
    return l;
}
QStringList formatNames()
{
    return {OutputFormatName(ofAVI), OutputFormatName(ofMPG), OutputFormatName(ofMP4)};
}
// Adapts OutputFormatNamed to the parse shape a Choice rule needs: the format as an int, or def
// when the name is unknown.
int formatByName(const QString &name, int def)
{
    const std::optional<TOutputFormat> f = OutputFormatNamed(name.trimmed());
    return f ? int(*f) : def;
}

constexpr int MaxBitrate = 65535;   // the automatic bitrates are 16-bit as well
constexpr int MinSampleRate = 8000, MaxSampleRate = 192000;
constexpr int MaxThreads = 24;

const QList<KeyRule> &keyRules()
{
    // CheckSettingKey finds a rule by comparing SECTION.Key ignoring case; the order here is the
    // order SettingKeys lists the keys in.
    static const QList<KeyRule> rules{
        {"MAIN", "OutputFormat", Kind::Choice, 0, 0, formatNames, formatByName},
        {"AVI", "VideoCodec", Kind::Choice, 0, 0, videoCodecNames, GetVideoCodecIndexByName},
        {"AVI", "VideoBitrate", Kind::AutoInteger, 1, MaxBitrate},
        {"AVI", "VideoFPS", Kind::AutoRate},
        {"AVI", "VideoAspect", Kind::Aspect},
        {"AVI", "Video2Pass", Kind::Flag},
        {"AVI", "DoNotCopyVideo", Kind::Flag},
        {"AVI", "EncoderThreads", Kind::AutoInteger, 1, MaxThreads},
        {"MPG", "VideoFormat", Kind::Integer, 0, MpegPresetCount - 1},
        {"MPG", "MPEGVersion", Kind::Integer, mvMpeg1, mvMpeg2},
        {"MPG", "VideoBitrate", Kind::AutoInteger, 1, MaxBitrate},
        {"MPG", "VideoFPS", Kind::AutoRate},
        {"MPG", "Video2Pass", Kind::Flag},
        {"MPG", "DoNotCopyVideo", Kind::Flag},
        {"MP4", "VideoCodec", Kind::Choice, 0, 0, mp4VideoCodecNames, GetMp4VideoCodecIndexByName},
        {"MP4", "VideoBitrate", Kind::AutoInteger, 1, MaxBitrate},
        {"MP4", "VideoQuality", Kind::AutoInteger, 0, 51},
        {"MP4", "Preset", Kind::Choice, 0, 0, Mp4PresetNames, Mp4PresetIndexByName},
        {"MP4", "VideoFPS", Kind::AutoRate},
        {"MP4", "DoNotCopyVideo", Kind::Flag},
        {"MP4", "CopyWhenFits", Kind::Flag},
        {"AUDIO", "AudioCodec", Kind::Choice, 0, 0, audioCodecNames, GetAudioCodecIndexByName},
        {"AUDIO", "AudioBitrate", Kind::AutoInteger, StandardAudioBitrates().first(), StandardAudioBitrates().last()},
        {"AUDIO", "AudioSampling", Kind::AutoInteger, MinSampleRate, MaxSampleRate},
        {"AUDIO", "AudioChannels", Kind::Integer, 0, 3},
        {"AUDIO", "DoNotCopyAudio", Kind::Flag},
        {"AUDIO", "Volume", Kind::Integer, VolumeMin, VolumeMax},
        {"AUDIO", "Loudness", Kind::Flag},
        {"ADVANCED", "Resolution", Kind::Integer, 0, -1},   // up to the resolution list's end
        {"ADVANCED", "ResWidth", Kind::Integer, ResSizeMin, ResSizeMax},
        {"ADVANCED", "ResHeight", Kind::Integer, ResSizeMin, ResSizeMax},
        {"ADVANCED", "ForceVideoTag", Kind::Flag},
        {"ADVANCED", "VideoTag", Kind::Text, 0, 4},
        {"ADVANCED", "CropTop", Kind::Integer, CropMin, CropMax},
        {"ADVANCED", "CropBottom", Kind::Integer, CropMin, CropMax},
        {"ADVANCED", "CropLeft", Kind::Integer, CropMin, CropMax},
        {"ADVANCED", "CropRight", Kind::Integer, CropMin, CropMax},
        {"ADVANCED", "AdditionalParams", Kind::Text},
        {"ADVANCED", "Interlacing", Kind::Integer, 0, 2},
    };
    return rules;
}

QString keyName(const KeyRule &r)
{
    // The "SECTION.Key" form that CheckSettingKey hands back as canonicalKey and SettingKeys
    // lists.
    return QLatin1String(r.section) + QLatin1Char('.') + QLatin1String(r.key);
}

bool isAutoText(const QString &v)
{
    // Empty text counts as auto, so an empty value clears an Auto key instead of being refused.
    return v.trimmed().isEmpty() || v.trimmed().compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0;
}

std::optional<int> integerIn(const QString &v, int lo, int hi)
{
    bool ok = false;
    // Fails on text that is not a number as well as on values outside lo..hi, both ends included;
    // surrounding spaces are ignored.
    const int n = v.trimmed().toInt(&ok);
    return ok && n >= lo && n <= hi ? std::optional(n) : std::nullopt;
}

QString oneOf(const QStringList &names)
{
    // Joins names for a message: a, b, c gives "one of a, b or c"; a single name stands alone and
    // an empty list gives empty text.
    if (names.size() < 2)
        return names.join(QString());
    return QStringLiteral("one of ") + names.mid(0, names.size() - 1).join(QStringLiteral(", "))
           + QStringLiteral(" or ") + names.last();
}

QString range(int lo, int hi)
{
    return QStringLiteral("a whole number from %1 to %2").arg(lo).arg(hi);
}

// The check of one key; empty when the value fits, else what the key takes.
QString checkRule(const KeyRule &r, const QString &value, const TProfileReadContext &ctx, QString &fileValue)
{
    // Most kinds check the trimmed value; Text checks and stores value as given, spaces included.
    const QString v = value.trimmed();
    switch (r.kind) {
    case Kind::Integer: {
        // A max of -1 (ADVANCED.Resolution) takes its top from the resolution list: with 17
        // entries hi is 16. With a count of 0, any value from min upward is taken.
        const int hi = r.max >= 0 ? r.max : std::max(0, ctx.ResolutionCount - 1);
        const std::optional<int> n = integerIn(v, r.min, r.max >= 0 || ctx.ResolutionCount > 0 ? hi : INT_MAX);
        if (!n)
            return range(r.min, hi);
        // Storing the parsed number normalises it, so " 07 " is written as 7.
        fileValue = QString::number(*n);
        return QString();
    }
    case Kind::AutoInteger: {
        if (isAutoText(v)) {
            fileValue.clear();
            return QString();
        }
        const std::optional<int> n = integerIn(v, r.min, r.max);
        if (!n)
            return QStringLiteral("auto or ") + range(r.min, r.max);
        fileValue = QString::number(*n);
        return QString();
    }
    case Kind::AutoRate:
        if (isAutoText(v)) {
            fileValue.clear();
            return QString();
        }
        // A comma counts as a decimal point: "29,97" passes and is stored as "29.97"; 0 fails the
        // above-0 test.
        if (!IsTypedFrameRate(v) || !(QString(v).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() > 0))
            return QStringLiteral("auto or a frame rate above 0 (25, 29.97)");
        fileValue = QString(v).replace(QLatin1Char(','), QLatin1Char('.'));
        return QString();
    case Kind::Aspect: {
        // The comma is turned into a point before the check, so "1,85" is checked and stored as
        // 1.85.
        const QString a = QString(v).replace(QLatin1Char(','), QLatin1Char('.'));
        if (isAutoText(v)) {
            fileValue.clear();
            return QString();
        }
        if (!IsPlainAspect(a))
            return QStringLiteral("auto or a display aspect (16:9, 4:3, 1.85)");
        fileValue = a;
        return QString();
    }
    case Kind::Flag: {
        static const QStringList on{QStringLiteral("1"), QStringLiteral("yes"), QStringLiteral("on"),
                                    QStringLiteral("true")};
        static const QStringList off{QStringLiteral("0"), QStringLiteral("no"), QStringLiteral("off"),
                                     QStringLiteral("false")};
        // Only these eight words are taken, in any letter case, and they are always stored as 1 or
        // 0.
        if (on.contains(v.toLower()))
            fileValue = QStringLiteral("1");
        else if (off.contains(v.toLower()))
            fileValue = QStringLiteral("0");
        else
            return QStringLiteral("1 or 0 (yes or no)");
        return QString();
    }
    case Kind::Choice: {
        const QStringList names = r.names();
        // parse gets -1 as its fallback so an unknown name is caught; the index is also checked
        // against names, so a result beyond the list is refused.
        const int index = r.parse(v, -1);
        if (index < 0 || index >= names.size())
            return oneOf(names).toLower();
        // Whatever spelling parse accepted, the list's own name is written.
        fileValue = names[index];
        return QString();
    }
    case Kind::Text:
        // VideoTag's max of 4 allows up to four characters, spaces counted; AdditionalParams has
        // max 0 and so no length limit.
        if (r.max > 0 && value.size() > r.max)
            return QStringLiteral("at most %1 characters").arg(r.max);
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
            return QStringLiteral("one line of text");
        fileValue = value;
        return QString();
    }
    return QString();
}

// The section that holds the video settings of the output format in use.
QString videoSection(const TEncoderSettings &s)
{
    // The section is the format's name upper-cased, which must match the AVI, MPG and MP4 sections
    // of keyRules.
    return OutputFormatName(s.OutputFormat).toUpper();
}

// An option that sets one key to its value as given.
auto oneKey(const QString &key)
{
    // The value passes through unchecked; ApplySettingOptions checks every pair with
    // CheckSettingKey afterwards.
    return [key](const QString &value, const TEncoderSettings &, TSettingKeyValues &keys) {
        keys << qMakePair(key, value);
        return QString();
    };
}
// The same for a key of the output format's video section; what MPG or AVI lacks is refused.
auto videoKey(const QString &key, bool mpg = true, bool mp4 = true)
{
    // The flags are fixed when the option list is built: the aspect option is made with both
    // false, so mpg and mp4 refuse it and only avi writes AVI.VideoAspect.
    return [=](const QString &value, const TEncoderSettings &s, TSettingKeyValues &keys) {
        if ((s.OutputFormat == ofMPG && !mpg) || (s.OutputFormat == ofMP4 && !mp4))
            return QStringLiteral("is not available for %1").arg(OutputFormatName(s.OutputFormat).toLower());
        keys << qMakePair(videoSection(s) + QLatin1Char('.') + key, value);
        return QString();
    };
}
auto switchKey(const QString &key)
{
    // The value is ignored and the key is always set to 1, so such a switch can only turn its flag
    // on.
    return [key](const QString &, const TEncoderSettings &, TSettingKeyValues &keys) {
        keys << qMakePair(key, QStringLiteral("1"));
        return QString();
    };
}

QString videoCodecKeys(const QString &value, const TEncoderSettings &s, TSettingKeyValues &keys)
{
    // Other formats hand the codec name straight to their section's VideoCodec key, where its
    // Choice rule checks it.
    if (s.OutputFormat != ofMPG) {
        keys << qMakePair(videoSection(s) + QStringLiteral(".VideoCodec"), value);
        return QString();
    }
    // MPG: the DVD presets, or MPEG-1/2 with the user's own values.
    static const QStringList names{QStringLiteral("pal-dvd"), QStringLiteral("ntsc-dvd"), QStringLiteral("mpeg1"),
                                   QStringLiteral("mpeg2")};
    // The list position picks the keys: pal-dvd and ntsc-dvd become VideoFormat 0 and 1; mpeg1 and
    // mpeg2 become mpCustom with MPEGVersion 0 and 1.
    const qsizetype i = names.indexOf(value.trimmed().toLower());
    if (i < 0)
        return QStringLiteral("takes ") + oneOf(names) + QStringLiteral(" for mpg");
    keys << qMakePair(QStringLiteral("MPG.VideoFormat"), QString::number(i < 2 ? int(i) : int(mpCustom)));
    if (i >= 2)
        keys << qMakePair(QStringLiteral("MPG.MPEGVersion"), QString::number(i - 2));
    return QString();
}

QString sizeKeys(const QString &value, const TEncoderSettings &, TSettingKeyValues &keys)
{
    if (isAutoText(value)) {
        keys << qMakePair(QStringLiteral("ADVANCED.Resolution"), QStringLiteral("0"));
        return QString();
    }
    // Only digits match, so negative or decimal sides are refused here; their range is left to the
    // ResWidth and ResHeight rules. Resolution 1 is the Custom entry of ResolutionList, and 0 is
    // Auto.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)\\s*[xX]\\s*(\\d+)\\s*$"));
    const QRegularExpressionMatch m = re.match(value);
    if (!m.hasMatch())
        return QStringLiteral("takes auto or WxH, each side %1").arg(range(ResSizeMin, ResSizeMax));
    keys << qMakePair(QStringLiteral("ADVANCED.Resolution"), QStringLiteral("1"))
         << qMakePair(QStringLiteral("ADVANCED.ResWidth"), m.captured(1))
         << qMakePair(QStringLiteral("ADVANCED.ResHeight"), m.captured(2));
    return QString();
}

auto sideKey(const QString &key)
{
    return [key](const QString &value, const TEncoderSettings &, TSettingKeyValues &keys) {
        // Setting one side also switches to the custom size, while the other side keeps its stored
        // value.
        keys << qMakePair(QStringLiteral("ADVANCED.Resolution"), QStringLiteral("1")) << qMakePair(key, value);
        return QString();
    };
}

QString cropKeys(const QString &value, const TEncoderSettings &, TSettingKeyValues &keys)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    // Exactly four parts are needed: "10:10:0:0" cuts 10 from the top and the bottom, and
    // "10:10:0" is refused. Each part's range is left to the Crop rules.
    if (parts.size() != 4)
        return QStringLiteral("takes T:B:L:R, each %1").arg(range(CropMin, CropMax));
    static const char *const names[] = {"CropTop", "CropBottom", "CropLeft", "CropRight"};
    for (int i = 0; i < 4; ++i)
        keys << qMakePair(QStringLiteral("ADVANCED.") + QLatin1String(names[i]), parts[i]);
    return QString();
}

QString channelKeys(const QString &value, const TEncoderSettings &, TSettingKeyValues &keys)
{
    static const QStringList names{QStringLiteral("auto"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("6")};
    // The list position is the stored code: auto 0, 1 is 1, 2 is 2 and 6 is 3.
    const qsizetype i = names.indexOf(value.trimmed().toLower());
    if (i < 0)
        return QStringLiteral("takes auto, 1, 2 or 6");
    keys << qMakePair(QStringLiteral("AUDIO.AudioChannels"), QString::number(i));
    return QString();
}

QString volumeKeys(const QString &value, const TEncoderSettings &, TSettingKeyValues &keys)
{
    QString v = value.trimmed();
    // A trailing % is dropped, so "150%" and "150" both store 150; the Volume rule checks the
    // range.
    if (v.endsWith(QLatin1Char('%')))
        v.chop(1);
    keys << qMakePair(QStringLiteral("AUDIO.Volume"), v);
    return QString();
}

QString interlacingKeys(const QString &value, const TEncoderSettings &, TSettingKeyValues &keys)
{
    static const QStringList names{QStringLiteral("auto"), QStringLiteral("deinterlace"), QStringLiteral("keep")};
    const qsizetype i = names.indexOf(value.trimmed().toLower());
    if (i < 0)
        return QStringLiteral("takes auto, deinterlace or keep");
    // The list position is the stored code: auto 0, deinterlace 1, keep 2.
    keys << qMakePair(QStringLiteral("ADVANCED.Interlacing"), QString::number(i));
    return QString();
}

auto clipTime(std::optional<double> TClipEdits::*field)
{
    // Writes straight into the clip edits rather than a key, since the cut is never kept in a
    // profile; the member pointer picks Start or End.
    return [field](const QString &value, TClipEdits &edits) {
        const std::optional<double> seconds = ParseClipTime(value);
        if (!seconds)
            return QStringLiteral("takes seconds (75.5) or [hh:]mm:ss[.f] (1:15.5)");
        edits.*field = *seconds;
        return QString();
    };
}

QString setKeys(const QString &value, const TEncoderSettings &, TSettingKeyValues &keys)
{
    const qsizetype eq = value.indexOf(QLatin1Char('='));
    // A missing "=", one at the very start, or a key part without a dot is refused.
    // "MP4.VideoQuality=23" gives the key "MP4.VideoQuality" and the value "23"; CheckSettingKey
    // then refuses keys the table lacks.
    if (eq <= 0 || !value.left(eq).contains(QLatin1Char('.')))
        return QStringLiteral("takes SECTION.Key=VALUE with a key of a profile file (MP4.VideoQuality=23)");
    keys << qMakePair(value.left(eq).trimmed(), value.mid(eq + 1));
    return QString();
}

}   // namespace

QString SettingGroupTitle(TSettingGroup group)
{
    switch (group) {
    case TSettingGroup::Output: return QStringLiteral("Output");
    case TSettingGroup::Video: return QStringLiteral("Video");
    case TSettingGroup::Picture: return QStringLiteral("Picture size and crop");
    case TSettingGroup::Audio: return QStringLiteral("Audio");
    case TSettingGroup::Advanced: return QStringLiteral("Advanced");
    case TSettingGroup::Clip: return QStringLiteral("Cut (every input; never kept in a profile)");
    }
    return QString();
}

const QList<TSettingOption> &SettingOptions()
{
    using G = TSettingGroup;
    // Each option has either Keys or Edit, and ApplySettingOptions tries Edit first. Only the
    // format option is marked First.
    static const QList<TSettingOption> options{
        {QStringLiteral("format"), QStringLiteral("avi|mpg|mp4"), G::Output,
         QStringLiteral("The output format; taken before the other settings, so the video ones go to its "
                        "section."),
         oneKey(QStringLiteral("MAIN.OutputFormat")), true},
        {QStringLiteral("video-codec"), QStringLiteral("CODEC"), G::Video,
         QStringLiteral("avi: xvid, h264, mpeg4, mjpeg, copy...; mp4: h264, h265, h264_vaapi, hevc_nvenc...; "
                        "mpg: pal-dvd, ntsc-dvd, mpeg1, mpeg2."),
         videoCodecKeys},
        {QStringLiteral("quality"), QStringLiteral("CRF"), G::Video,
         QStringLiteral("mp4: constant quality, 0 (best) to 51, or auto to use the bitrate."),
         oneKey(QStringLiteral("MP4.VideoQuality"))},
        {QStringLiteral("video-bitrate"), QStringLiteral("KBPS"), G::Video,
         QStringLiteral("The video bitrate in kbit/s, or auto."), videoKey(QStringLiteral("VideoBitrate"))},
        {QStringLiteral("preset"), QStringLiteral("NAME"), G::Video,
         QStringLiteral("mp4: the encoder's speed preset, ultrafast to veryslow."),
         oneKey(QStringLiteral("MP4.Preset"))},
        {QStringLiteral("fps"), QStringLiteral("RATE"), G::Video, QStringLiteral("The frame rate, or auto."),
         videoKey(QStringLiteral("VideoFPS"))},
        {QStringLiteral("two-pass"), QString(), G::Video, QStringLiteral("avi, mpg: encodes the video in two passes."),
         videoKey(QStringLiteral("Video2Pass"), true, false)},
        {QStringLiteral("aspect"), QStringLiteral("RATIO"), G::Video,
         QStringLiteral("avi: the display aspect (16:9, 4:3), or auto."),
         videoKey(QStringLiteral("VideoAspect"), false, false)},
        {QStringLiteral("copy-when-fits"), QString(), G::Video,
         QStringLiteral("mp4: copies H.264/H.265 video and AAC audio that already fit instead of encoding them."),
         switchKey(QStringLiteral("MP4.CopyWhenFits"))},
        {QStringLiteral("no-video"), QString(), G::Video, QStringLiteral("Leaves the video stream out."),
         [](const QString &, const TEncoderSettings &s, TSettingKeyValues &keys) {
             // Unlike videoKey, every format takes this option, writing DoNotCopyVideo in the
             // active format's section.
             keys << qMakePair(videoSection(s) + QStringLiteral(".DoNotCopyVideo"), QStringLiteral("1"));
             return QString();
         }},
        {QStringLiteral("size"), QStringLiteral("WxH"), G::Picture,
         QStringLiteral("The picture size (640x360), or auto for the clip's own."), sizeKeys},
        {QStringLiteral("width"), QStringLiteral("W"), G::Picture,
         QStringLiteral("The width of the custom size; its height stays as set."),
         sideKey(QStringLiteral("ADVANCED.ResWidth"))},
        {QStringLiteral("height"), QStringLiteral("H"), G::Picture,
         QStringLiteral("The height of the custom size; its width stays as set."),
         sideKey(QStringLiteral("ADVANCED.ResHeight"))},
        {QStringLiteral("crop"), QStringLiteral("T:B:L:R"), G::Picture,
         QStringLiteral("Pixels cut from the top, bottom, left and right."), cropKeys},
        {QStringLiteral("audio-codec"), QStringLiteral("CODEC"), G::Audio,
         QStringLiteral("auto, mp3, mp2, ac3, aac, wma1, wma2, pcm or copy."),
         oneKey(QStringLiteral("AUDIO.AudioCodec"))},
        {QStringLiteral("audio-bitrate"), QStringLiteral("KBPS"), G::Audio,
         QStringLiteral("The audio bitrate in kbit/s, or auto."), oneKey(QStringLiteral("AUDIO.AudioBitrate"))},
        {QStringLiteral("sample-rate"), QStringLiteral("HZ"), G::Audio,
         QStringLiteral("The audio sampling rate in Hz, or auto."), oneKey(QStringLiteral("AUDIO.AudioSampling"))},
        {QStringLiteral("channels"), QStringLiteral("N"), G::Audio, QStringLiteral("auto, 1, 2 or 6."), channelKeys},
        {QStringLiteral("volume"), QStringLiteral("PERCENT"), G::Audio,
         QStringLiteral("The volume in percent, 0 to 300 (100: as it is)."), volumeKeys},
        {QStringLiteral("loudness"), QString(), G::Audio,
         QStringLiteral("Evens out the loudness (EBU R128, -16 LUFS)."), switchKey(QStringLiteral("AUDIO.Loudness"))},
        {QStringLiteral("no-audio"), QString(), G::Audio, QStringLiteral("Leaves the audio out."),
         switchKey(QStringLiteral("AUDIO.DoNotCopyAudio"))},
        {QStringLiteral("interlacing"), QStringLiteral("MODE"), G::Advanced,
         QStringLiteral("auto, deinterlace or keep."), interlacingKeys},
        {QStringLiteral("extra"), QStringLiteral("ARGS"), G::Advanced,
         QStringLiteral("Your own FFmpeg arguments, added to each command."),
         oneKey(QStringLiteral("ADVANCED.AdditionalParams"))},
        {QStringLiteral("set"), QStringLiteral("SECTION.Key=VALUE"), G::Advanced,
         QStringLiteral("Any key of a profile file (MPG.VideoFormat=0); repeat for more."), setKeys},
        {QStringLiteral("start"), QStringLiteral("TIME"), G::Clip,
         QStringLiteral("Leaves out what comes before TIME (seconds or [hh:]mm:ss[.f]); an exact cut when the video "
                        "is encoded, from the key frame before when it is copied."),
         nullptr, false, clipTime(&TClipEdits::Start)},
        {QStringLiteral("end"), QStringLiteral("TIME"), G::Clip,
         QStringLiteral("Leaves out what comes after TIME, counted from the clip's start."), nullptr, false,
         clipTime(&TClipEdits::End)},
    };
    return options;
}

const TSettingOption *FindSettingOption(const QString &name)
{
    for (const TSettingOption &o : SettingOptions()) {
        // Names match exactly, letter case included, without the leading "--".
        if (o.Name == name)
            return &o;
    }
    return nullptr;
}

QStringList SettingKeys()
{
    QStringList keys;
    // In keyRules order, each as SECTION.Key.
    for (const KeyRule &r : keyRules())
        keys << keyName(r);
    return keys;
}

QString CheckSettingKey(const QString &key, const QString &value, const TProfileReadContext &ctx, QString &canonicalKey,
                        QString &fileValue)
{
    for (const KeyRule &r : keyRules()) {
        // Keys match ignoring case, and canonicalKey returns the table's spelling, so
        // "mp4.videoquality" is written as MP4.VideoQuality.
        if (key.compare(keyName(r), Qt::CaseInsensitive) != 0)
            continue;
        canonicalKey = keyName(r);
        const QString error = checkRule(r, value, ctx, fileValue);
        // A failing rule's text gets "takes" in front, as in "takes a whole number from 0 to 51".
        return error.isEmpty() ? error : QStringLiteral("takes ") + error;
    }
    return QStringLiteral("is not a key of a profile file");
}

QString ApplySettingOptions(TEncoderSettings &s, const QList<TSettingChoice> &choices, const TProfileReadContext &ctx)
{
    QList<TSettingChoice> ordered = choices;
    // First options move ahead while each group keeps its given order, so "--fps 25 --format mp4"
    // still writes the frame rate to the MP4 section.
    std::stable_partition(ordered.begin(), ordered.end(), [](const TSettingChoice &c) {
        const TSettingOption *o = FindSettingOption(c.Option);
        return o && o->First;
    });
    // All work is done on a copy, so any refused choice leaves s unchanged; s is assigned only at
    // the end.
    TEncoderSettings result = s;
    for (const TSettingChoice &c : std::as_const(ordered)) {
        const TSettingOption *o = FindSettingOption(c.Option);
        if (!o)
            return QStringLiteral("--%1 is not a setting").arg(c.Option);
        const QString head = QStringLiteral("--") + o->Name + QLatin1Char(' ');
        if (o->Edit) {
            if (const QString error = o->Edit(c.Value, result.Edits); !error.isEmpty())
                return head + error;
            continue;
        }
        TSettingKeyValues keys;
        // Switches, the options without a value name, get "1" whatever value was passed.
        const QString value = o->ValueName.isEmpty() ? QStringLiteral("1") : c.Value;
        if (const QString error = o->Keys(value, result, keys); !error.isEmpty())
            return head + error;
        // The document starts from the current settings, so each key below overwrites only its own
        // entry before the whole document is read back.
        IniDocument doc;
        WriteProfileKeys(result, doc);
        for (const auto &[key, value] : std::as_const(keys)) {
            QString canonical, fileValue;
            if (const QString error = CheckSettingKey(key, value, ctx, canonical, fileValue); !error.isEmpty())
                return (o->Name == QLatin1String("set") ? QStringLiteral("--set %1 ").arg(key) : head) + error;
            // The canonical key splits at its first dot into the section and key that WriteString
            // takes.
            const qsizetype dot = canonical.indexOf(QLatin1Char('.'));
            doc.WriteString(canonical.left(dot), canonical.mid(dot + 1), fileValue);
        }
        // The audio track is saved before ReadProfileKeys and put back after it, so applying
        // options leaves the chosen track as it was.
        const int track = result.Audio.AudioTrack;
        ReadProfileKeys(result, doc, ctx);
        result.Audio.AudioTrack = track;
    }
    // Checked once after all choices, so --end may come before --start. An unset start counts as
    // 0, so "--end 0" alone is refused, as is "--start 10 --end 5".
    if (const TClipEdits &e = result.Edits; e.End && *e.End <= e.Start.value_or(0))
        return QStringLiteral("--end takes a time after --start");
    s = result;
    return QString();
}
