#pragma once
// Turns the encoder settings and the analysis of one input file into the pieces of an FFmpeg
// command line: video codec, video parameters, audio codec, audio parameters, advanced
// parameters (with stream mapping) and the user's additional parameters. Sizes are those of
// the picture as shown (Rotation.h), and the clip's own turn (Edits.Rotate) is a filter.
#include "core/encoder/EncoderAvailability.h"
#include "core/encoder/EncoderSettings.h"
#include "core/encoder/Mp4VideoEncoder.h"
#include "core/encoder/StreamCopy.h"
#include "core/media/VideoFileInfo.h"

#include <QString>
#include <QStringList>
#include <functional>

// Returned by a builder after it reported an invalid value.
inline const QString BuilderErrorText = QStringLiteral("ERROR");

// Told once per invalid value: the string-table key (VideoBitrateMustBeInteger, AspectMustBeRatio,
// FPSMustBeFloat, AudioBitrateMustBeInteger, AudioSamplingMustBeInteger) and the finished
// message text.
// The desktop shows a warning box; tavrin-cli prints it.
using TValidationReporter = std::function<void(const QString &key, const QString &message)>;

// A display aspect FFmpeg's setdar reads: a number or a ratio ("16:9", "1.85", "4/3").
bool IsPlainAspect(const QString &aspect);
// A typed frame rate the builder takes: a number with "." or "," (blanks around it ignored).
bool IsTypedFrameRate(const QString &text);

// Logical processors: 2 when the system reports 0 or less, 4 above 32.
int GetCpuCount();
int ClampCpuCount(int reported);

// Automatic video bitrate in kbit/s (16-bit unsigned).
// Target form (a size is chosen): round(min(b, k) * W * H * f / 1000) when all are above 0,
// else the source bitrate r.
quint16 GetAutoVideoBitrate(double bitsPerPixel, int width, int height, double fps, int sourceBitrate, double factor);
// Source form (resolution Auto): r, or round(k * width * height * f / 1000) when the source's
// bits per pixel exceed k; 0 becomes 800.
quint16 GetAutoVideoBitrateSource(int sourceBitrate, int width, int height, double fps, double bitsPerPixel,
                                  double factor);
// The first standard bitrate (32..640) not below the source's, the fallback above 640,
// raised to lowest / lowered to highest.
quint16 GetAutoAudioBitrate(quint16 source, quint16 fallback, quint16 lowest, quint16 highest);

constexpr double AviBitsPerPixel = 0.3;
constexpr double MpgBitsPerPixel = 0.5;
constexpr int FallbackVideoBitrate = 800;
constexpr int FallbackAudioBitrate = 128;
constexpr int LowestAutoAudioBitrate = 96;
constexpr int DefaultHighestAudioBitrate = 320;

// What the builders read besides the settings and the file.
struct TBuildEnvironment {
    QStringList Resolutions;      // the resolution list as offered (ResolutionList())
    int CpuCount = 0;             // 0: GetCpuCount()
    TEncoderNames Encoders;       // what the FFmpeg in use offers
    TValidationReporter Report;   // may be empty: failures are then only returned
    // Keep the input's dates and container metadata: the command maps the metadata where
    // the output format holds it (MP4), and the run gives the output the input's time.
    bool KeepMetadata = true;
};

class TCommandBuilder
{
public:
    TCommandBuilder(const TEncoderSettings &settings, const TVideoFileInfo &info, const TBuildEnvironment &env);

    QString GetVideoCodecStr() const;
    QString GetVideoParamsStr() const;   // or "ERROR"
    QString GetAudioCodecStr() const;
    QString GetAudioParamsStr() const;   // or "ERROR"
    QString GetAdvancedParamsStr() const;
    QString GetMapParams() const;
    // MP4 with metadata kept: the text subtitles mapped and made mov_text; mapStreams also maps
    // the first picture and sound, which FFmpeg no longer picks once one stream is mapped.
    QString GetSubtitleParams(bool mapStreams) const;
    // The input's subtitles the output will not hold though the user keeps them: the codec names.
    QStringList SubtitlesLeftOut() const;
    QString GetAdditionalParamsStr() const;
    // What goes before "-i": a hardware encoder's device and decoding options.
    QString GetBeforeInputStr() const;
    // The notice for a hardware encoder that gave way to its software stand-in; empty if none.
    QString HardwareFallback() const;
    // The streams this file's command copies instead of encoding.
    const TStreamCopy &Copies() const { return copy; }

private:
    bool keepsSubtitles() const;
    QString fail(const QString &key, const QString &entered) const;
    int cpuCount() const;

    bool turnsPicture() const;

    const TEncoderSettings &s;
    // The file as the output shows it: FFmpeg turns a picture its file says to turn, and the
    // row may ask for a turn more, so every size here is the upright one.
    const TVideoFileInfo info;
    const TBuildEnvironment &env;
    const TMp4VideoEncoder mp4;   // worked out once: the video codec, parameters and filters all follow it
    const TStreamCopy copy;
};

// The six pieces, trimmed, built in the order VC, VP, AC, AP, ADV, ADD; and the options before
// the input, which no setting fails.
struct TCommandPieces {
    QString VC, VP, AC, AP, ADV, ADD;
    QString IN;
    // A piece equal to "ERROR" (video, audio parameters or advanced).
    bool Failed() const;
};
TCommandPieces BuildCommandPieces(const TCommandBuilder &b);
TCommandPieces BuildCommandPieces(const TEncoderSettings &settings, const TVideoFileInfo &info,
                                  const TBuildEnvironment &env);

// MP4 options of the advanced piece: the index before the media data, so players can start
// before the whole file has arrived, and the input's container metadata when it is kept; when
// it is not, none at all (FFmpeg would copy the title by itself).
inline const QString Mp4FastStartArgs = QStringLiteral("-movflags +faststart");
inline const QString KeepMetadataArgs = QStringLiteral("-map_metadata 0");
inline const QString DropMetadataArgs = QStringLiteral("-map_metadata -1");

// Even loudness for listening on a phone: -16 LUFS integrated, true peaks below -1.5 dBTP,
// range 11 LU, in one pass. loudnorm works at 192 kHz, so the output's rate is set as well.
inline const QString LoudnessFilter = QStringLiteral("loudnorm=I=-16:TP=-1.5:LRA=11");
// The rate after loudnorm: the input's when every audio encoder takes it, else 48000.
int LoudnessSampleRate(int inputRate);

// Subtitles an MP4 holds as mov_text: the text ones (SRT, ASS, WebVTT, ...); bitmap ones such
// as dvd_subtitle or hdmv_pgs_subtitle it cannot.
bool IsTextSubtitleCodec(const QString &codec);

// The x264 speed preset goes in: AVI, H.264, video not dropped.
bool UsesX264Preset(const TEncoderSettings &s);
// The preview's two-pass reading: the active format's 2-pass box.
bool PreviewTwoPass(const TEncoderSettings &s);
// The conversion's reading: AVI 2-pass except WMV1 or dropped video; MPG 2-pass.
bool RunsTwoPasses(const TEncoderSettings &s);
