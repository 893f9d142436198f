/*
 * Builds one FFmpeg command from the trimmed builder pieces and writes it out in four forms. Parts
 * lays out the ordered runs of text with their origins. Arguments splits those runs into words,
 * keeping each name whole, and both ArgumentList and ShCall are made from Arguments, while BatCall
 * is made from Parts, so the direct run and the scripts share one order. PreviewText is assembled
 * separately from the pieces to keep its own layout. The cut shows only after SetCut, which
 * PreviewCommand and ConversionCommand call right after building the command.
 */
#include "core/encoder/FFmpegCommand.h"

#include "core/encoder/FFmpegArguments.h"
#include "core/media/FFmpegFileArgument.h"
#include "core/media/VideoFileInfo.h"

namespace {

// One text for the preset, used both by Parts and by PreviewText.
const QString PresetText = QStringLiteral("-preset:v faster");

QString shown(const QString &piece)
{
    // A piece holding the builder's error marker shows as empty in the preview rather than as the
    // marker.
    return piece == BuilderErrorText ? QString() : piece;
}

TCommandPart setting(const QString &text, const char *scriptName)
{
    // scriptName becomes the batch variable that BatCall writes in place of the piece's text.
    return {TArgOrigin::Setting, text, QLatin1String(scriptName)};
}

}   // namespace

TFFmpegCommand::TFFmpegCommand(const TCommandPieces &pieces, bool twoPass, bool x264Preset, const QStringList &leftOut,
                               const QString &fallback, const TStreamCopy &copied)
    : m_pieces{pieces.VC.trimmed(),  pieces.VP.trimmed(),  pieces.AC.trimmed(), pieces.AP.trimmed(),
               pieces.ADV.trimmed(), pieces.ADD.trimmed(), pieces.IN.trimmed()},
      m_twoPass(twoPass), m_x264Preset(x264Preset), m_leftOut(leftOut), m_fallback(fallback), m_copied(copied)
{}

QString TFFmpegCommand::head() const
{
    QString text = QStringLiteral("-y");
    // Each piece before the input is added only when non-empty, so no double blanks appear: with
    // IN empty and a cut of "-ss 5" the head is "-y -ss 5 -i".
    for (const QString &before : {m_pieces.IN, CutBeforeInputArgs(m_cut, m_placement)}) {
        if (!before.isEmpty())
            text += QLatin1Char(' ') + before;
    }
    return text + QStringLiteral(" -i");
}

QString TFFmpegCommand::cutAfterInput() const
{
    return CutAfterInputArgs(m_cut, m_placement);
}

QList<int> TFFmpegCommand::Passes() const
{
    // Pass 0 makes Parts add no "-pass" option.
    return m_twoPass ? QList<int>{1, 2} : QList<int>{0};
}

void TFFmpegCommand::SetCut(const TClipEdits &edits, TCutPlacement placement)
{
    m_cut = edits;
    m_placement = placement;
}

QList<TCommandPart> TFFmpegCommand::Parts(const QString &input, const QString &output, int passNo) const
{
    // With no parts, Arguments and ArgumentList are empty, BatCall gives just "%ffmpeg%" and
    // ShCall just "$ffmpeg" in quotes.
    if (Failed())
        return {};
    const TCommandPieces &p = m_pieces;
    // The cut's start before the input is its own part, so that a check of the user's own
    // arguments can tell it apart.
    QList<TCommandPart> parts{{TArgOrigin::Fixed, QStringLiteral("-y"), {}}};
    if (!p.IN.isEmpty())
        parts.append({TArgOrigin::Fixed, p.IN, {}});
    if (const QString before = CutBeforeInputArgs(m_cut, m_placement); !before.isEmpty())
        parts.append({TArgOrigin::Cut, before, {}});
    parts.append({{TArgOrigin::Fixed, QStringLiteral("-i"), {}}, {TArgOrigin::InputName, input, {}}});
    if (const QString after = cutAfterInput(); !after.isEmpty())
        parts.append({TArgOrigin::Cut, after, {}});
    // Setting parts are appended even when empty: they split into no words, but BatCall still
    // writes their variable.
    parts.append({setting(p.VC, "VCodec"), setting(p.VP, "VParams"), setting(p.AC, "ACodec"), setting(p.AP, "AParams"),
                  setting(p.ADV, "AdvParams")});
    if (m_x264Preset)
        parts.append({TArgOrigin::Fixed, PresetText, {}});
    // Only 1 or 2 add "-pass"; 0 from Passes(), or any other number, adds nothing.
    if (passNo == 1 || passNo == 2)
        parts.append({TArgOrigin::Pass, QStringLiteral("-pass %1").arg(passNo), {}});
    parts.append({TArgOrigin::Additional, p.ADD, QStringLiteral("AddParams")});
    parts.append({TArgOrigin::OutputName, output, {}});
    return parts;
}

QList<TCommandArg> TFFmpegCommand::Arguments(const QString &input, const QString &output, int passNo) const
{
    QList<TCommandArg> args;
    for (const TCommandPart &part : Parts(input, output, passNo)) {
        if (part.Origin == TArgOrigin::InputName || part.Origin == TArgOrigin::OutputName) {
            // Names are never split, so a name with blanks or quotes stays one argument.
            args.append({FFmpegFileArgument(part.Text), part.Origin});
            continue;
        }
        // Trimmed, empty pieces give no words here, so no empty arguments reach FFmpeg from them.
        for (const QString &word : SplitArguments(part.Text))
            args.append({word, part.Origin});
    }
    return args;
}

QStringList TFFmpegCommand::ArgumentList(const QString &input, const QString &output, int passNo) const
{
    QStringList list;
    for (const TCommandArg &arg : Arguments(input, output, passNo))
        list << arg.Text;
    return list;
}

// The preview keeps its long-standing layout: the pass before the preset, two blanks before
// the output after a one-pass preset, and runs of three blanks collapsed once.
QString TFFmpegCommand::PreviewText() const
{
    const TCommandPieces &p = m_pieces;
    const QString cut = cutAfterInput();
    // Head, placeholder, cut and the five pieces are joined by single blanks; empty pieces leave
    // runs of blanks, handled below.
    const QString head = this->head() + QLatin1Char(' ') + InputFilePlaceholder
                         + (cut.isEmpty() ? QString() : QLatin1Char(' ') + cut) + QLatin1Char(' ') + shown(p.VC)
                         + QLatin1Char(' ') + shown(p.VP) + QLatin1Char(' ') + shown(p.AC) + QLatin1Char(' ')
                         + shown(p.AP) + QLatin1Char(' ') + shown(p.ADV);
    const QString add = shown(p.ADD);
    const QString preset = QLatin1Char(' ') + PresetText + QLatin1Char(' ');
    QString text;
    if (!m_twoPass) {
        // The one-pass preset layout: head + " -preset:v faster " + ADD + two blanks + output.
        if (m_x264Preset)
            text = head + preset + add + QStringLiteral("  ") + OutputFilePlaceholder;
        else
            text = head + QLatin1Char(' ') + add + QLatin1Char(' ') + OutputFilePlaceholder;
    } else {
        auto line = [&](int pass) {
            QString mid = QStringLiteral(" -pass %1 ").arg(pass);
            if (m_x264Preset)
                mid += preset;
            return head + mid + add + QLatin1Char(' ') + OutputFilePlaceholder;
        };
        // The CRLF pair leaves an empty line between the two passes.
        text = line(1) + QStringLiteral("\r\n\r\n") + line(2);
    }
    // replace works left to right without overlap, so four blanks become two and six become two,
    // not one.
    text.replace(QStringLiteral("   "), QStringLiteral(" "));
    return text;
}

QString TFFmpegCommand::BatCall(const QString &input, const QString &output, int passNo) const
{
    QStringList words{QStringLiteral("%ffmpeg%")};
    for (const TCommandPart &part : Parts(input, output, passNo)) {
        // Pieces with a script name appear as %Name%, so the batch file runs whatever its variable
        // holds, not the text in the part.
        if (!part.ScriptName.isEmpty())
            words << QLatin1Char('%') + part.ScriptName + QLatin1Char('%');
        else if (part.Origin == TArgOrigin::InputName || part.Origin == TArgOrigin::OutputName)
            words << BatQuote(part.Text);
        else
            words << part.Text;
    }
    return words.join(QLatin1Char(' '));
}

QString TFFmpegCommand::ShCall(const QString &input, const QString &output, int passNo) const
{
    // The double quotes keep an FFmpeg path with blanks as one word while the shell still expands
    // the variable.
    QStringList words{QStringLiteral("\"$ffmpeg\"")};
    for (const TCommandArg &arg : Arguments(input, output, passNo))
        words << ShellQuote(arg.Text);
    return words.join(QLatin1Char(' '));
}

TFFmpegCommand PreviewCommand(const TEncoderSettings &settings, const TVideoFileInfo &info,
                              const TBuildEnvironment &env)
{
    const TCommandBuilder builder(settings, info, env);
    // Two passes come from PreviewTwoPass here, against RunsTwoPasses in ConversionCommand.
    TFFmpegCommand command(BuildCommandPieces(builder), PreviewTwoPass(settings), UsesX264Preset(settings),
                           builder.SubtitlesLeftOut(), builder.HardwareFallback(), builder.Copies());
    // The placement is chosen from the trimmed VC piece, so it is read back through Pieces() after
    // construction.
    command.SetCut(settings.Edits, CutPlacementFor(command.Pieces().VC));
    return command;
}

TFFmpegCommand ConversionCommand(const TEncoderSettings &settings, const TVideoFileInfo &info,
                                 const TBuildEnvironment &env)
{
    // The order in which the pieces are asked decides which invalid value is reported.
    const TCommandBuilder builder(settings, info, env);
    // Pieces are asked in script order. After a failed ADV, the pieces ADD, VP and AP stay empty,
    // and after a failed VP, AP stays empty; the failure is still seen through the failing piece.
    TCommandPieces p;
    p.VC = builder.GetVideoCodecStr();
    p.AC = builder.GetAudioCodecStr();
    p.IN = builder.GetBeforeInputStr();
    p.ADV = builder.GetAdvancedParamsStr().trimmed();
    // ADV and VP are compared after trimming, so a marker with stray blanks around it still stops
    // the chain.
    if (p.ADV != BuilderErrorText) {
        p.ADD = builder.GetAdditionalParamsStr();
        p.VP = builder.GetVideoParamsStr().trimmed();
        if (p.VP != BuilderErrorText)
            p.AP = builder.GetAudioParamsStr();
    }
    TFFmpegCommand command(p, RunsTwoPasses(settings), UsesX264Preset(settings), builder.SubtitlesLeftOut(),
                           builder.HardwareFallback(), builder.Copies());
    command.SetCut(settings.Edits, CutPlacementFor(command.Pieces().VC));
    return command;
}

bool ConversionSettingsValid(const TEncoderSettings &settings, const TBuildEnvironment &env)
{
    // A cleared analysis stands for "no file"; only Failed() of the result is used.
    TVideoFileInfo none;
    ClearVideoFileInfo(none);
    return !ConversionCommand(settings, none, env).Failed();
}
