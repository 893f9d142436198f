#include "CommandPreview.h"

namespace {

QString okPiece(const QString &piece)
{
    return piece == BuilderErrorText ? QString() : piece;
}

} // namespace

QString ComposePreviewText(const TCommandPieces &pieces, bool twoPass, bool x264Preset)
{
    const QString head = QStringLiteral("-y -i ") + InputFilePlaceholder + QLatin1Char(' ') + okPiece(pieces.VC)
        + QLatin1Char(' ') + okPiece(pieces.VP) + QLatin1Char(' ') + okPiece(pieces.AC) + QLatin1Char(' ')
        + okPiece(pieces.AP) + QLatin1Char(' ') + okPiece(pieces.ADV);
    const QString add = okPiece(pieces.ADD);
    const QString preset = QStringLiteral(" -preset:v faster ");
    QString text;
    if (!twoPass) {
        if (x264Preset)
            text = head + preset + add + QStringLiteral("  ") + OutputFilePlaceholder;
        else
            text = head + QLatin1Char(' ') + add + QLatin1Char(' ') + OutputFilePlaceholder;
    } else {
        auto line = [&](int pass) {
            QString mid = QStringLiteral(" -pass %1 ").arg(pass);
            if (x264Preset)
                mid += preset;
            return head + mid + add + QLatin1Char(' ') + OutputFilePlaceholder;
        };
        text = line(1) + QStringLiteral("\r\n\r\n") + line(2);
    }
    text.replace(QStringLiteral("   "), QStringLiteral(" "));
    return text;
}

QString PreviewCommandText(const TEncoderSettings &settings, const TVideoFileInfo &info,
                           const TBuildEnvironment &env, const QString &inputText)
{
    const TCommandPieces pieces = BuildCommandPieces(settings, info, env);
    QString text = ComposePreviewText(pieces, PreviewTwoPass(settings), UsesX264Preset(settings));
    const qsizetype at = text.indexOf(InputFilePlaceholder);
    if (at >= 0)
        text.replace(at, InputFilePlaceholder.size(), inputText);
    return text;
}

QString PreviewInputText(const QString &fileName)
{
    return QLatin1Char('"') + fileName + QLatin1Char('"');
}
