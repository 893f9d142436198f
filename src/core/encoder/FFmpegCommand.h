#pragma once
// One FFmpeg conversion command: the builder pieces held once, in the order FFmpeg gets them,
// each argument knowing where it came from. The same value gives the argument list that runs,
// the preview text and the script lines, so a script passes FFmpeg exactly what the direct run
// passes, whatever the typed additional parameters hold.
#include "core/encoder/ClipCut.h"
#include "core/encoder/CommandBuilder.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the preview shows in place of the file names.
inline const QString InputFilePlaceholder = QStringLiteral("<input_file>");
inline const QString OutputFilePlaceholder = QStringLiteral("<output_file>");

enum class TArgOrigin {
    Fixed,        // "-y", "-i", the x264 speed preset
    Setting,      // a builder piece made from the encoder settings and the file's analysis
    Additional,   // the user's typed additional parameters
    InputName,
    OutputName,
    Pass,   // "-pass N" of a two-pass encoding
    Cut,    // the clip's cut: "-ss", "-t"
};

struct TCommandArg {
    QString Text;
    TArgOrigin Origin;
    bool operator==(const TCommandArg &) const = default;
};

// A run of arguments as the command line is written down: one piece of text, its origin and,
// for the builder pieces, the variable that holds it in a batch script.
struct TCommandPart {
    TArgOrigin Origin;
    QString Text;         // names: the file name as given
    QString ScriptName;   // "VCodec" ... "AddParams"; empty for the others
};

class TFFmpegCommand
{
public:
    TFFmpegCommand() = default;
    // pieces are trimmed here; a piece reading "ERROR" marks the command failed.
    TFFmpegCommand(const TCommandPieces &pieces, bool twoPass, bool x264Preset, const QStringList &leftOut = {},
                   const QString &fallback = {}, const TStreamCopy &copied = {});

    const TCommandPieces &Pieces() const { return m_pieces; }
    bool Failed() const { return m_pieces.Failed(); }
    bool TwoPass() const { return m_twoPass; }
    // What of the input the output will not hold though the user keeps it (subtitle codec
    // names), so the row can say so.
    const QStringList &LeftOut() const { return m_leftOut; }
    // The notice of a hardware encoder that gave way to its software stand-in; empty if none.
    const QString &Fallback() const { return m_fallback; }
    // The streams the command copies as they are: a cut of a copied video then goes before the
    // input, as only whole groups of pictures can be taken.
    bool VideoCopied() const { return m_copied.Video; }
    bool AudioCopied() const { return m_copied.Audio; }
    // 0 for a one-pass command, else 1 and 2.
    QList<int> Passes() const;
    // The clip's cut, made in every pass; the placement of its start is the video's to decide.
    void SetCut(const TClipEdits &edits, TCutPlacement placement);
    TCutPlacement CutPlacement() const { return m_placement; }

    // Everything one FFmpeg call is made of, in order: -y [IN] [-ss S] -i INPUT [-ss S] [-t D]
    // VC VP AC AP ADV [-preset:v faster] [-pass N] ADD OUTPUT. Empty when the command failed.
    QList<TCommandPart> Parts(const QString &input, const QString &output, int passNo) const;
    // The arguments FFmpeg gets: pieces split into words as a shell would, names as
    // "file:" + name so each stays one local file argument.
    QList<TCommandArg> Arguments(const QString &input, const QString &output, int passNo) const;
    QStringList ArgumentList(const QString &input, const QString &output, int passNo) const;

    // The preview window's text, with the placeholders for the names: one line, or one per
    // pass separated by an empty line. Failed pieces show as empty.
    QString PreviewText() const;

    // One call of a batch script (.bat): the pieces by their variables, names quoted.
    QString BatCall(const QString &input, const QString &output, int passNo) const;
    // One call of an sh script: every argument of Arguments() single-quoted, nothing left to
    // the shell to expand.
    QString ShCall(const QString &input, const QString &output, int passNo) const;

private:
    QString head() const;   // "-y -i", with the options before the input between
    QString cutAfterInput() const;

    TCommandPieces m_pieces;
    bool m_twoPass = false;
    bool m_x264Preset = false;
    QStringList m_leftOut;
    QString m_fallback;
    TStreamCopy m_copied;
    TClipEdits m_cut;
    TCutPlacement m_placement = TCutPlacement::AfterInput;
};

// The preview's command: the six pieces asked in the order VC, VP, AC, AP, ADV, ADD (each
// invalid value is reported), two passes when the active format's box says so.
TFFmpegCommand PreviewCommand(const TEncoderSettings &settings, const TVideoFileInfo &info,
                              const TBuildEnvironment &env);
// The conversion's command: the pieces asked in the script's order VC, AC, ADV, ADD, VP, AP,
// stopping at the first invalid value (the command is then Failed()); two passes as the run
// decides them.
TFFmpegCommand ConversionCommand(const TEncoderSettings &settings, const TVideoFileInfo &info,
                                 const TBuildEnvironment &env);
// Whether the settings pass the checks of ConversionCommand, which depend on no file: asked
// before a run starts, so the first invalid value is reported before any window opens.
bool ConversionSettingsValid(const TEncoderSettings &settings, const TBuildEnvironment &env);
