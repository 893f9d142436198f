/*
 * Builds the separate pieces of an FFmpeg command line from the encoder settings and the analysed
 * input file. Free helpers check typed aspects and frame rates, clamp the processor count and work
 * out automatic video and audio bitrates. TCommandBuilder decides the MP4 encoder and the streams
 * to copy once, in its constructor, and each Get…Str method then reads that shared state to return
 * one piece. A method that meets an invalid typed value reports it through fail and returns
 * BuilderErrorText. BuildCommandPieces calls the methods in a fixed order, and Failed spots a
 * failed piece afterwards.
 */
#include "core/encoder/CommandBuilder.h"

#include "core/app/AppText.h"
#include "core/app/UserMessages.h"
#include "core/encoder/Applicability.h"
#include "core/encoder/AudioBitrateLimits.h"
#include "core/encoder/FFmpegArguments.h"
#include "core/encoder/ResolutionList.h"
#include "core/lang/AppStrings.h"
#include "core/media/MediaText.h"
#include "core/media/Rotation.h"
#include "core/media/VideoFileInfo.h"

#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace {

// The localized Auto word. IsAutoFor checks a typed field against it, and it is read again on
// every call.
QString autoWord()
{
    return AppStrings().Main.Auto;
}

// Raises an odd value to the next even one, so 1081 becomes 1082 and even values pass unchanged.
int evenUp(int v)
{
    return v % 2 != 0 ? v + 1 : v;
}

// The automatic bitrates are 16-bit values; a larger one is held at the top rather than
// wrapped round to a small number.
quint16 toU16(double v)
{
    // The clamp comes before the cast, so 70000 becomes 65535 and a negative value becomes 0.
    return quint16(std::clamp(v, 0.0, 65535.0));
}

// MPEG-1/2 video allows only these frame rates, and FFmpeg refuses any other (phones record
// at 15 fps). An Auto rate outside them is replaced by the nearest allowed one.
QString mpegFrameRateFor(double fps)
{
    struct Rate {
        double value;
        const char *text;
    };
    // The NTSC rates are kept exact as fractions, so 24000/1001 is about 23.976.
    static const Rate rates[] = {{24000.0 / 1001, "24000/1001"}, {24, "24"}, {25, "25"},
                                 {30000.0 / 1001, "30000/1001"}, {30, "30"}, {50, "50"},
                                 {60000.0 / 1001, "60000/1001"}, {60, "60"}};
    // The negated test also catches NaN. An unknown rate gives an empty string, and no -r is
    // written.
    if (!(fps > 0))
        return QString();
    const Rate *nearest = &rates[0];
    for (const Rate &r : rates) {
        // A rate within 0.005 of an allowed one is kept as it is: 29.97 is about 0.00003 from
        // 30000/1001, so the result is empty.
        if (std::abs(r.value - fps) < 0.005)
            return QString();
        // The strict < keeps the earlier entry on a tie. For 15 fps, 24000/1001 (8.976 away) beats
        // 24 (9 away).
        if (std::abs(r.value - fps) < std::abs(nearest->value - fps))
            nearest = &r;
    }
    return QString::fromLatin1(nearest->text);
}

// Both helpers return the first entry of the analysis's stream list.
const TVideoStreamInfo &firstVideo(const TVideoFileInfo &info)
{
    return info.VideoStreams[0];
}
const TAudioStreamInfo &firstAudio(const TVideoFileInfo &info)
{
    return info.AudioStreams[0];
}

}   // namespace

// Anything else (blanks, filter separators, option text) is refused, so a typed aspect cannot
// add options or filters.
bool IsPlainAspect(const QString &a)
{
    // Accepts "16:9", "4/3", "1.85" and ".5". Text such as "16:9,scale=1" fails because the
    // pattern is anchored at both ends.
    static const QRegularExpression re(
        QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([:/]([0-9]+(\\.[0-9]*)?|\\.[0-9]+))?$"));
    return re.match(a).hasMatch();
}

bool IsTypedFrameRate(const QString &text)
{
    QString t = text.trimmed();
    const QString sep = LocaleDecimalSeparator();
    // Both '.' and ',' are turned into the locale's separator before IsFloatText, so "29.97" and
    // "29,97" pass in any locale. The text put on the command is the trimmed original.
    t.replace(QLatin1Char('.'), sep).replace(QLatin1Char(','), sep);
    return IsFloatText(t);
}

// A report of 8 stays 8, 0 or less gives 2, and 64 gives 4.
int ClampCpuCount(int reported)
{
    if (reported <= 0)
        return 2;
    if (reported > 32)
        return 4;
    return reported;
}

int GetCpuCount()
{
    return ClampCpuCount(QThread::idealThreadCount());
}

// The bits per pixel are capped at factor. For example, b=0.5 with factor 0.3 at 1280x720 and 25
// fps gives 0.3*921600*25/1000 = 6912 kbit/s. If any input is zero or below, the clamped source
// bitrate is returned instead.
quint16 GetAutoVideoBitrate(double bitsPerPixel, int width, int height, double fps, int sourceBitrate, double factor)
{
    double b = bitsPerPixel;
    if (b > factor)
        b = factor;
    if (b > 0 && width > 0 && height > 0 && fps > 0)
        return toU16(std::nearbyint(b * width * height * fps / 1000.0));
    return toU16(sourceBitrate);
}

// The source bitrate is kept unless the source is denser than factor. For example, 12000 kbit/s at
// 1280x720 and 25 fps is about 0.52 bits per pixel, which is above 0.3, so it is lowered to 6912.
// A result of 0 becomes FallbackVideoBitrate.
quint16 GetAutoVideoBitrateSource(int sourceBitrate, int width, int height, double fps, double bitsPerPixel,
                                  double factor)
{
    quint16 result = toU16(sourceBitrate);
    if (sourceBitrate > 0 && width != 0 && height != 0 && fps > 0 && bitsPerPixel > factor)
        result = toU16(std::nearbyint(factor * width * height * fps / 1000.0));
    if (result == 0)
        result = FallbackVideoBitrate;
    return result;
}

// Takes the first standard step at or above the source: 100 gives 112, and 700 finds no step and
// keeps fallback. The lowest and highest bounds are then tested against the source, not against
// the step, so a source of 50 with a lowest of 96 gives 96.
quint16 GetAutoAudioBitrate(quint16 source, quint16 fallback, quint16 lowest, quint16 highest)
{
    static const quint16 steps[] = {32,  40,  48,  56,  64,  80,  96,  112, 128, 160,
                                    192, 224, 256, 320, 384, 448, 512, 576, 640};
    quint16 r = fallback;
    for (quint16 step : steps) {
        if (step >= source) {
            r = step;
            break;
        }
    }
    if (source < lowest)
        r = lowest;
    if (source > highest)
        r = highest;
    return r;
}

// Members start in declaration order (s, info, env, mp4, copy). copy reads this->info, the upright
// copy, because the parameter of the same name still holds the unturned analysis.
TCommandBuilder::TCommandBuilder(const TEncoderSettings &settings, const TVideoFileInfo &info,
                                 const TBuildEnvironment &env)
    : s(settings), info(UprightFileInfo(info, settings.Edits.Rotate)), env(env),
      mp4(Mp4VideoEncoderFor(settings, env.Encoders)), copy(StreamCopyFor(settings, this->info, env.Resolutions))
{}

bool TCommandBuilder::turnsPicture() const
{
    // Only a picture that is decoded and encoded again can turn.
    const bool copied = s.OutputFormat == ofAVI && s.Avi.VideoCodec == vcCopy;
    // A quarter turn of zero, dropped video or copied AVI video means no turn filter.
    return QuarterTurn(s.Edits.Rotate) != 0 && !VideoDropped(s) && !copied;
}

// The message is looked up under "Main" by key, and the key itself is used when no text exists.
// The message goes to env.Report when one is set, or else to a warning box. Returning
// BuilderErrorText lets callers write "return fail(...)".
QString TCommandBuilder::fail(const QString &key, const QString &entered) const
{
    const QString *text = AppStrings().Find(u"Main", key);
    const QString message = FormatMessageText(text ? *text : key, entered);
    if (env.Report)
        env.Report(key, message);
    else
        ShowWarning(message);
    return BuilderErrorText;
}

int TCommandBuilder::cpuCount() const
{
    // A count set in the environment overrides the system's, and it is clamped the same way.
    return env.CpuCount > 0 ? ClampCpuCount(env.CpuCount) : GetCpuCount();
}

QString TCommandBuilder::GetVideoCodecStr() const
{
    if (s.OutputFormat == ofMP4) {
        if (s.Mp4.DoNotCopyVideo)
            return QStringLiteral("-vn");
        // mp4.Used is already the name the installed FFmpeg offers. A copied stream takes "copy"
        // instead.
        return QStringLiteral("-c:v ") + (copy.Video ? QStringLiteral("copy") : mp4.Used);
    }
    if (s.OutputFormat == ofMPG) {
        if (s.Mpg.DoNotCopyVideo)
            return QStringLiteral("-vn");
        // The MPG preset formats bring their own complete video arguments.
        return MpegPresetVideoArgs(s.Mpg.VideoFormat, s.Mpg.MPEGVersion);
    }
    if (s.Avi.DoNotCopyVideo)
        return QStringLiteral("-vn");
    return QStringLiteral("-c:v ") + env.Encoders.Resolve(VideoCodecEncoder(s.Avi.VideoCodec));
}

QString TCommandBuilder::GetVideoParamsStr() const
{
    const TVideoStreamInfo &v = firstVideo(info);
    const TAdvancedSettings &adv = s.Advanced;
    const QString autoText = autoWord();
    const bool mpg = s.OutputFormat == ofMPG;
    QString S;

    // The size starts as the upright source size rounded up to even. Resolution 1 uses the typed
    // width and height, and 2 or above reads a list entry. An index outside the list passes an
    // empty entry to GetResolutionFromText.
    int W = evenUp(v.Width), H = evenUp(v.Height);
    if (adv.Resolution == 1) {
        W = adv.ResWidth;
        H = adv.ResHeight;
    } else if (adv.Resolution >= 2) {
        const QString entry = adv.Resolution < env.Resolutions.size() ? env.Resolutions[adv.Resolution] : QString();
        const TResolution r = GetResolutionFromText(entry, info);
        W = r.Width;
        H = r.Height;
    }

    // On Auto, the target form is used when a size is chosen and the source form otherwise. The
    // source form takes the source's own size, not W and H. Errors return false, and the caller
    // turns that into BuilderErrorText.
    auto appendBitrate = [&](const TAutoText &bitrate, double factor) -> bool {
        if (!bitrate.IsAutoFor(autoText)) {
            if (!IsIntText(bitrate.Text.trimmed())) {
                fail(QStringLiteral("VideoBitrateMustBeInteger"), bitrate.Text);
                return false;
            }
            // Trimmed: a blank typed after the number would part the "k" into a word of its own.
            S += QStringLiteral(" -b:v ") + bitrate.Text.trimmed() + QLatin1Char('k');
        } else {
            const quint16 kbps =
                adv.Resolution != 0
                    ? GetAutoVideoBitrate(v.BitsPerPixel, W, H, v.FPS, v.Bitrate, factor)
                    : GetAutoVideoBitrateSource(v.Bitrate, v.Width, v.Height, v.FPS, v.BitsPerPixel, factor);
            S += QStringLiteral(" -b:v ") + QString::number(kbps) + QLatin1Char('k');
        }
        return true;
    };
    // The rate is written as typed (trimmed), so a comma stays in the text.
    auto appendTypedFps = [&](const TAutoText &fps) -> bool {
        if (!IsTypedFrameRate(fps.Text)) {
            fail(QStringLiteral("FPSMustBeFloat"), fps.Text);
            return false;
        }
        S += QStringLiteral(" -r ") + fps.Text.trimmed();
        return true;
    };

    if (s.OutputFormat == ofMP4) {
        const TMp4VideoSettings &m = s.Mp4;
        if (m.DoNotCopyVideo)
            return QString();
        // A copied stream keeps its own rate and size; only the tag Apple players want.
        if (copy.Video)
            return IsH265Stream(v) ? QStringLiteral("-tag:v hvc1") : QString();
        const THardwareEncoder *hw = mp4.Hardware;
        // The x264/x265 presets: the hardware encoders keep their own default.
        if (!hw)
            S += QStringLiteral(" -preset:v ") + Mp4PresetNames().value(m.Preset, Mp4PresetNames()[Mp4PresetMedium]);
        // A typed quality replaces the bitrate. It must be a number from 0 to 51, so "23" gives
        // "-crf 23" and "60" fails. A hardware encoder turns the number into its own arguments.
        if (!m.VideoQuality.IsAutoFor(autoText)) {
            const QString q = m.VideoQuality.Text.trimmed();
            bool ok = false;
            const double crf = q.toDouble(&ok);
            if (!ok || crf < 0 || crf > 51)
                return fail(QStringLiteral("VideoQualityMustBeNumber"), m.VideoQuality.Text);
            S += QLatin1Char(' ') + (hw ? HardwareQualityArgs(*hw, crf) : QStringLiteral("-crf ") + q);
        } else if (!appendBitrate(m.VideoBitrate, AviBitsPerPixel)) {
            return BuilderErrorText;
        }
        // 8-bit 4:2:0 in the profile every phone, browser and TV decodes; the level follows
        // from size and rate. Apple players want H.265 tagged hvc1. A hardware encoder takes
        // the pixel format its upload or its input needs.
        const bool h265 = IsH265Encoder(mp4.Used);
        S += h265 ? QStringLiteral(" -profile:v main") : QStringLiteral(" -profile:v high");
        const QString pixelFormat = hw ? hw->PixelFormat : QStringLiteral("yuv420p");
        // A hardware encoder with an empty pixel format gets no -pix_fmt at all.
        if (!pixelFormat.isEmpty())
            S += QStringLiteral(" -pix_fmt ") + pixelFormat;
        if (h265)
            S += QStringLiteral(" -tag:v hvc1");
        if (!m.VideoFPS.IsAutoFor(autoText)) {
            if (!appendTypedFps(m.VideoFPS))
                return BuilderErrorText;
        } else if (v.FPS > 0) {
            // The source rate is written with three decimals, so 29.97003 becomes "29.970". An
            // unknown rate of 0 writes nothing.
            S += QStringLiteral(" -r ") + QString::number(v.FPS, 'f', 3);
        }
    } else if (!mpg) {
        const TAviVideoSettings &avi = s.Avi;
        if (avi.DoNotCopyVideo)
            return QString();
        const int codec = avi.VideoCodec;
        if (codec == vcH264) {
            // Auto or a non-integer count gives half the processor count, so 8 processors give
            // "-threads 4".
            const QString T = avi.EncoderThreads.IsAuto ? autoText.trimmed() : avi.EncoderThreads.Text.trimmed();
            S += QStringLiteral(" -threads ") + (IsIntText(T) ? T : QString::number(cpuCount() / 2));
        }
        // Xvid in two passes takes the fixed quantiser as well as the bitrate.
        if (codec == vcXvid && avi.Video2Pass)
            S += QStringLiteral(" -q:v 9");
        // Codecs numbered from vcXvid to vcMotionJpeg take a bitrate and an optional display
        // aspect.
        if (codec >= vcXvid && codec <= vcMotionJpeg) {
            if (!appendBitrate(avi.VideoBitrate, AviBitsPerPixel))
                return BuilderErrorText;
            // Quotes would leave the piece anyway; "1,85" is how many users type 1.85.
            QString A = avi.VideoAspect.IsAuto ? QString() : avi.VideoAspect.Text.trimmed().toUpper();
            A.remove(QLatin1Char('"'));
            A.replace(QLatin1Char(','), QLatin1Char('.'));
            // An empty aspect or the Auto word (compared in upper case) writes no setdar. "1,85"
            // becomes "-vf setdar=1.85".
            if (!A.isEmpty() && A != autoText.toUpper()) {
                if (!IsPlainAspect(A))
                    return fail(QStringLiteral("AspectMustBeRatio"), avi.VideoAspect.Text);
                S += QStringLiteral(" -vf setdar=") + A;
            }
        }
        if (!avi.VideoFPS.IsAutoFor(autoText)) {
            if (!appendTypedFps(avi.VideoFPS))
                return BuilderErrorText;
        } else if (codec != vcCopy && v.FPS > 0) {
            // FFmpeg refuses "-r 0.000": an unknown source rate is left to FFmpeg.
            S += QStringLiteral(" -r ") + QString::number(v.FPS, 'f', 3);
        }
    } else {
        const TMpgVideoSettings &m = s.Mpg;
        // Only the custom MPG format takes a bitrate and rate here; the presets carry them in the
        // codec piece.
        if (m.DoNotCopyVideo || m.VideoFormat != mpCustom)
            return QString();
        if (!appendBitrate(m.VideoBitrate, MpgBitsPerPixel))
            return BuilderErrorText;
        if (!m.VideoFPS.IsAutoFor(autoText)) {
            if (!appendTypedFps(m.VideoFPS))
                return BuilderErrorText;
        } else if (const QString rate = mpegFrameRateFor(v.FPS); !rate.isEmpty()) {
            S += QStringLiteral(" -r ") + rate;
        }
    }

    // With resolution Auto, an odd source size is rounded up for the encoder, so 1279x720 gives
    // "-s 1280x720".
    if (adv.Resolution == 0 && ((v.Width > 0 && v.Width % 2 != 0) || (v.Height > 0 && v.Height % 2 != 0)))
        S += QStringLiteral(" -s ") + QString::number(evenUp(v.Width)) + QLatin1Char('x')
             + QString::number(evenUp(v.Height));

    // Every quote is removed from the finished piece, typed values included.
    S.remove(QLatin1Char('"'));
    return S;
}

QString TCommandBuilder::GetAudioCodecStr() const
{
    const TAudioSettings &a = s.Audio;
    if (s.OutputFormat == ofMPG) {
        // An MPG preset supplies its own audio, so no codec is named.
        if (s.Mpg.VideoFormat != mpCustom)
            return QString();
        // Custom MPG on Auto takes mp2. The leading blank is removed later by BuildCommandPieces.
        if (a.AudioCodec == acAuto)
            return a.DoNotCopyAudio ? QStringLiteral("-an")
                                    : QStringLiteral(" -c:a ") + env.Encoders.Resolve(QStringLiteral("mp2"));
    }
    if (a.DoNotCopyAudio)
        return QStringLiteral("-an");
    if (copy.Audio)
        return QStringLiteral("-c:a copy");
    // MP4 takes FFmpeg's own AAC encoder, for Auto too.
    if (s.OutputFormat == ofMP4 && (a.AudioCodec == acAuto || a.AudioCodec == acAac))
        return QStringLiteral("-c:a aac");
    if (a.AudioCodec == acAuto) {
        // AudioChannels 3 means six channels. Either that or a source with more than two channels
        // selects AC-3; otherwise MP3 is used.
        const bool ac3 = a.AudioChannels == 3 || firstAudio(info).Channels > 2;
        return QStringLiteral("-c:a ")
               + env.Encoders.Resolve(ac3 ? QStringLiteral("ac3") : QStringLiteral("libmp3lame"));
    }
    return QStringLiteral("-c:a ") + env.Encoders.Resolve(AudioCodecEncoder(a.AudioCodec));
}

QString TCommandBuilder::GetAudioParamsStr() const
{
    const TAudioSettings &a = s.Audio;
    const TAudioStreamInfo &first = firstAudio(info);
    const QString autoText = autoWord();
    const int codec = a.AudioCodec;
    QString S;
    // Dropped or copied audio takes no parameters at all.
    if (a.DoNotCopyAudio || copy.Audio)
        return QString();
    // FFmpeg would stop on these or write a file few players read.
    if (s.OutputFormat == ofMP4 && !Mp4HoldsAudioCodec(codec))
        return fail(QStringLiteral("Mp4AudioCodecNotSupported"), AudioCodecDisplayTexts().value(codec));

    if (codec >= acAuto && codec <= acWma2) {
        if (!a.AudioBitrate.IsAutoFor(autoText)) {
            if (!IsIntText(a.AudioBitrate.Text.trimmed()))
                return fail(QStringLiteral("AudioBitrateMustBeInteger"), a.AudioBitrate.Text);
            S += QStringLiteral(" -b:a ") + a.AudioBitrate.Text.trimmed() + QLatin1Char('k');
        } else {
            // The limits name follows the same overrides as GetAudioCodecStr (AC-3, MP2, AAC), so
            // the ceiling belongs to the encoder that actually runs. A source of 150 kbit/s with a
            // ceiling of 320 gives 160.
            QString N = GetSelectedAudioCodecStr(s);
            if (codec == acAuto && (first.Channels > 2 || a.AudioChannels == 3))
                N = QStringLiteral("ac3");
            if (s.OutputFormat == ofMPG)
                N = QStringLiteral("mp2");
            if (s.OutputFormat == ofMP4 && codec == acAuto)
                N = AudioCodecLimitsName(acAac);
            const int M = GetMaxAudioBitrate(N, first.SamplingRate, DefaultHighestAudioBitrate);
            quint16 A = GetAutoAudioBitrate(quint16(first.Bitrate & 0xFFFF), FallbackAudioBitrate,
                                            LowestAutoAudioBitrate, quint16(M));
            // A ceiling of 0 from the limits table would give 0 here, and the fallback is used in
            // its place.
            if (A == 0)
                A = FallbackAudioBitrate;
            S += QStringLiteral(" -b:a ") + QString::number(A) + QLatin1Char('k');
        }
    }

    if (!a.AudioSampling.IsAutoFor(autoText)) {
        if (!IsIntText(a.AudioSampling.Text.trimmed()))
            return fail(QStringLiteral("AudioSamplingMustBeInteger"), a.AudioSampling.Text);
        // A typed rate is checked for every codec but written only for codecs up to acPcm.
        if (codec >= acAuto && codec <= acPcm)
            S += QStringLiteral(" -ar ") + a.AudioSampling.Text.trimmed();
    }

    // Settings 1, 2 and 3 give 1, 2 and 6 channels. Otherwise MPG is made stereo, and the listed
    // codecs mix a chosen track above stereo down to two. A track out of range counts as the
    // first.
    if (a.AudioChannels >= 1 && a.AudioChannels <= 3) {
        static const char *const channels[] = {"1", "2", "6"};
        S += QStringLiteral(" -ac ") + QLatin1String(channels[a.AudioChannels - 1]);
    } else if (s.OutputFormat == ofMPG) {
        S += QStringLiteral(" -ac 2");
    } else if (codec == acMp3 || codec == acMp2 || codec == acWma1 || codec == acWma2) {
        const int count = info.NumberOfAudioStreams;
        if (count >= 1) {
            int n = a.AudioTrack;
            if (n <= 0 || n > count || n > MaxAudioStreams)
                n = 1;
            if (info.AudioStreams[size_t(n - 1)].Channels > 2)
                S += QStringLiteral(" -ac 2");
        }
    }

    // A copied stream goes through no filter: FFmpeg refuses both at once.
    QStringList filters;
    // A volume of 100 means unchanged, so no volume filter is added.
    if (a.Volume != 100 && codec != acCopy)
        filters << QStringLiteral("volume=") + VolumeToStr(a.Volume);
    if (a.Loudness && codec != acCopy) {
        filters << LoudnessFilter;
        // A typed rate has already set -ar. On Auto, the chosen track's rate goes through
        // LoudnessSampleRate, so 22050 becomes 48000.
        if (a.AudioSampling.IsAutoFor(autoText)) {
            const int track =
                a.AudioTrack > 0 && a.AudioTrack <= std::min<int>(info.NumberOfAudioStreams, MaxAudioStreams)
                    ? a.AudioTrack
                    : 1;
            S += QStringLiteral(" -ar ")
                 + QString::number(LoudnessSampleRate(info.AudioStreams[size_t(track - 1)].SamplingRate));
        }
    }
    if (!filters.isEmpty())
        S += QStringLiteral(" -af ") + filters.join(QLatin1Char(','));
    // Added whenever the audio is encoded, filters or not.
    S += QStringLiteral(" -async 1");
    S.remove(QLatin1Char('"'));
    return S;
}

QString TCommandBuilder::GetAdvancedParamsStr() const
{
    const TAdvancedSettings &adv = s.Advanced;
    const TVideoStreamInfo &v = firstVideo(info);
    const TApplicability applies = GetApplicability(s);
    QString R;

    // A copied video stream takes no filter, size or device upload.
    const bool encodes = !copy.Video;
    // Z holds "-s WxH" for a chosen size while the video is encoded.
    QString Z;
    if (encodes && applies.Resolution && adv.Resolution != 0) {
        if (adv.Resolution == 1) {
            Z = QStringLiteral("-s %1x%2").arg(adv.ResWidth).arg(adv.ResHeight);
        } else {
            const QString entry = adv.Resolution >= 0 && adv.Resolution < env.Resolutions.size()
                                      ? env.Resolutions[adv.Resolution]
                                      : QString();
            const TResolution r = GetResolutionFromText(entry, info);
            Z = QStringLiteral("-s %1x%2").arg(r.Width).arg(r.Height);
        }
    }

    QString C;
    // The sum is taken in 64 bits so that large margins cannot wrap. For example, 1920x1080 with
    // 10 on each side gives crop=1900:1060:10:10.
    if (encodes && applies.Crop && qint64(adv.CropTop) + adv.CropBottom + adv.CropLeft + adv.CropRight > 0) {
        C = QStringLiteral("crop=%1:%2:%3:%4")
                .arg(int(v.Width) - adv.CropLeft - adv.CropRight)
                .arg(int(v.Height) - adv.CropTop - adv.CropBottom)
                .arg(adv.CropLeft)
                .arg(adv.CropTop);
    }

    QString G;
    if (applies.ForceVideoTag && adv.ForceVideoTag && !adv.VideoTag.isEmpty())
        G = QStringLiteral("-vtag ") + QuoteArgument(adv.VideoTag);

    QString D;
    if (encodes && applies.Interlacing) {
        // Interlacing 1 always deinterlaces. Interlacing 0 deinterlaces only when the analysis
        // reports an interlaced scan (case and blanks ignored). Any other value does neither.
        if (adv.Interlacing == 1)
            D = QStringLiteral("yadif");
        else if (adv.Interlacing == 0 && v.ScanType.toLower().trimmed() == QLatin1String("interlaced"))
            D = QStringLiteral("yadif");
    }

    QString M;
    // Maps are needed only when a specific audio track is chosen.
    if (applies.AudioTrack && s.Audio.AudioTrack > 0)
        M = GetMapParams();

    QString F = D.isEmpty() ? QString() : QStringLiteral("yadif");
    // After deinterlacing, which works on the lines as stored; before the crop and the size,
    // which the user sets on the picture as shown.
    if (turnsPicture())
        F += QLatin1Char(',') + TurnFilter(s.Edits.Rotate);
    if (!C.isEmpty())
        F += QLatin1Char(',') + C;

    // A device upload ends the chain: the size is set before it, as "-s" would scale after.
    const THardwareEncoder *hw = mp4.Hardware;
    const QString upload = hw && encodes ? hw->FilterTail : QString();
    // Once a filter chain carries a crop or an upload, "-s 1280x720" is rewritten as
    // ",scale=1280:720" inside the chain. Otherwise -s stays a separate option.
    if (!C.isEmpty() || !upload.isEmpty()) {
        const int sAt = Z.indexOf(QLatin1String("-s "));
        if (sAt >= 0)
            Z.remove(sAt, 3);
        const int xAt = Z.indexOf(QLatin1Char('x'));
        if (xAt >= 0)
            Z[xAt] = QLatin1Char(':');
        if (!Z.isEmpty())
            F += QStringLiteral(",scale=") + Z;
    } else if (!Z.isEmpty()) {
        R += QLatin1Char(' ') + Z;
    }
    if (!upload.isEmpty())
        F += QLatin1Char(',') + upload;
    // Removes the leading comma left when there is no yadif.
    if (F.startsWith(QLatin1Char(',')))
        F.remove(0, 1);
    if (!G.isEmpty())
        R += QLatin1Char(' ') + G;
    // The filter chain is placed first. A trailing blank left when nothing follows is trimmed by
    // BuildCommandPieces.
    if (!F.isEmpty())
        R = QStringLiteral("-vf ") + F + QLatin1Char(' ') + R;
    if (!M.isEmpty())
        R += QLatin1Char(' ') + M;
    if (s.OutputFormat == ofMP4) {
        if (!R.isEmpty() && !R.endsWith(QLatin1Char(' ')))
            R += QLatin1Char(' ');
        R += Mp4FastStartArgs;
        R += QLatin1Char(' ') + (env.KeepMetadata ? KeepMetadataArgs : DropMetadataArgs);
        // When M already maps the picture and sound, the subtitles map only themselves. Otherwise
        // they also map the first streams, because any -map stops FFmpeg's own picks.
        const QString subtitles = GetSubtitleParams(M.isEmpty());
        if (!subtitles.isEmpty())
            R += QLatin1Char(' ') + subtitles;
    }
    return R;
}

bool IsTextSubtitleCodec(const QString &codec)
{
    static const QStringList text{QStringLiteral("subrip"), QStringLiteral("srt"),      QStringLiteral("ass"),
                                  QStringLiteral("ssa"),    QStringLiteral("mov_text"), QStringLiteral("webvtt"),
                                  QStringLiteral("text")};
    // The codec name is compared with blanks removed and in lower case.
    return text.contains(codec.trimmed().toLower());
}

bool TCommandBuilder::keepsSubtitles() const
{
    // Subtitles are kept only in MP4 with metadata kept.
    return s.OutputFormat == ofMP4 && env.KeepMetadata;
}

QString TCommandBuilder::GetSubtitleParams(bool mapStreams) const
{
    if (!keepsSubtitles())
        return QString();
    QString S;
    for (const TSubtitleStreamInfo &sub : info.SubtitleStreams) {
        // Each text subtitle is mapped by its stream index in the input.
        if (IsTextSubtitleCodec(sub.Codec))
            S += QStringLiteral(" -map 0:") + QString::number(sub.StreamIndex);
    }
    if (S.isEmpty())
        return QString();
    QString V;
    if (mapStreams) {
        if (!VideoDropped(s) && info.NumberOfVideoStreams >= 1)
            V += QStringLiteral("-map 0:") + QString::number(firstVideo(info).StreamIndex) + QLatin1Char(' ');
        if (!s.Audio.DoNotCopyAudio && info.NumberOfAudioStreams >= 1)
            V += QStringLiteral("-map 0:") + QString::number(firstAudio(info).StreamIndex) + QLatin1Char(' ');
    }
    // Every mapped subtitle is converted to mov_text.
    return V + S.trimmed() + QStringLiteral(" -c:s mov_text");
}

QStringList TCommandBuilder::SubtitlesLeftOut() const
{
    QStringList names;
    if (!keepsSubtitles())
        return names;
    for (const TSubtitleStreamInfo &sub : info.SubtitleStreams) {
        // The bitmap codecs are listed once each, in order of first appearance.
        if (!IsTextSubtitleCodec(sub.Codec) && !names.contains(sub.Codec))
            names << sub.Codec;
    }
    return names;
}

QString TCommandBuilder::GetMapParams() const
{
    // The track number counts from 1, and 0 or below means the default streams.
    const int track = s.Audio.AudioTrack;
    if (track <= 0)
        return QString();
    const bool noVideo = VideoDropped(s);
    QString V;
    if (!noVideo && info.NumberOfVideoStreams >= 1)
        V = QStringLiteral("-map 0:") + QString::number(firstVideo(info).StreamIndex) + QLatin1Char(' ');
    // A track beyond the file's count or MaxAudioStreams returns nothing, not even the video map.
    if (info.NumberOfAudioStreams >= track && track <= MaxAudioStreams)
        return V + QStringLiteral("-map 0:") + QString::number(info.AudioStreams[size_t(track - 1)].StreamIndex);
    return QString();
}

QString TCommandBuilder::GetBeforeInputStr() const
{
    const THardwareEncoder *hw = mp4.Hardware;
    // The device options apply only when a hardware encoder encodes the video.
    return hw && !copy.Video ? hw->BeforeInput : QString();
}

QString TCommandBuilder::HardwareFallback() const
{
    // A copied stream runs no encoder, so it has no fallback notice.
    return copy.Video ? QString() : mp4.FallbackNotice();
}

// 44100 stays as it is, and 22050 or 96000 becomes 48000.
int LoudnessSampleRate(int inputRate)
{
    // AC-3 and MP2 take no rate below 32000 Hz; every audio encoder takes these three.
    return inputRate == 32000 || inputRate == 44100 || inputRate == 48000 ? inputRate : 48000;
}

QString TCommandBuilder::GetAdditionalParamsStr() const
{
    QString S;
    // Each additional line is added as typed, after a blank, with no checks. The leading blank is
    // trimmed by the caller.
    for (const QString &line : s.Advanced.AdditionalParams)
        S += QLatin1Char(' ') + line;
    return S;
}

bool TCommandPieces::Failed() const
{
    // Only the pieces whose builders call fail are compared with BuilderErrorText.
    return VP == BuilderErrorText || AP == BuilderErrorText || ADV == BuilderErrorText;
}

TCommandPieces BuildCommandPieces(const TCommandBuilder &b)
{
    // Each call can report its own invalid value, so several problems are reported in the order
    // video, audio, advanced. IN is not trimmed.
    TCommandPieces p;
    p.VC = b.GetVideoCodecStr().trimmed();
    p.VP = b.GetVideoParamsStr().trimmed();
    p.AC = b.GetAudioCodecStr().trimmed();
    p.AP = b.GetAudioParamsStr().trimmed();
    p.ADV = b.GetAdvancedParamsStr().trimmed();
    p.ADD = b.GetAdditionalParamsStr().trimmed();
    p.IN = b.GetBeforeInputStr();
    return p;
}

TCommandPieces BuildCommandPieces(const TEncoderSettings &settings, const TVideoFileInfo &info,
                                  const TBuildEnvironment &env)
{
    // The temporary builder holds references to settings and env, which outlive it within this
    // expression.
    return BuildCommandPieces(TCommandBuilder(settings, info, env));
}

bool UsesX264Preset(const TEncoderSettings &s)
{
    // The preset applies only to AVI H.264 video that is encoded.
    return s.OutputFormat == ofAVI && s.Avi.VideoCodec == vcH264 && !s.Avi.DoNotCopyVideo;
}

bool PreviewTwoPass(const TEncoderSettings &s)
{
    // MP4 never runs two passes. The other formats take their 2-pass box as it is set.
    if (s.OutputFormat == ofMP4)
        return false;
    return s.OutputFormat == ofMPG ? s.Mpg.Video2Pass : s.Avi.Video2Pass;
}

bool RunsTwoPasses(const TEncoderSettings &s)
{
    if (s.OutputFormat == ofMP4)
        return false;
    if (s.OutputFormat == ofMPG)
        return s.Mpg.Video2Pass;
    // AVI honours the box except for WMV1 or dropped video. MPG follows its box alone.
    return s.Avi.Video2Pass && s.Avi.VideoCodec != vcWmv1 && !s.Avi.DoNotCopyVideo;
}
