#include "conversion/BatchScript.h"

#include "app/TextFile.h"
#include "encoder/FFmpegArguments.h"

#include <QFile>

namespace {
const QLatin1StringView Slashes("/////////////////////////////////");
const QLatin1StringView PresetPiece(" -preset:v faster ");
} // namespace

TScriptDialect ScriptDialectFor(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".jobs"), Qt::CaseInsensitive))
        return TScriptDialect::Jobs;
    return fileName.endsWith(QLatin1String(".sh"), Qt::CaseInsensitive) ? TScriptDialect::Sh
                                                                        : TScriptDialect::Bat;
}

QString ShellQuote(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

TBatchScript::TBatchScript(TScriptDialect dialect)
    : m_dialect(dialect)
{
}

QString TBatchScript::quoteName(const QString &name) const
{
    if (m_dialect != TScriptDialect::Bat)
        return ShellQuote(name);
    QString doubled = name;
    doubled.replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

void TBatchScript::Begin(const QString &ffmpegExe)
{
    m_ffmpeg = ffmpegExe;
    if (m_dialect == TScriptDialect::Jobs)
        return;
    if (m_dialect == TScriptDialect::Sh) {
        m_lines << QStringLiteral("#!/bin/sh");
        m_lines << QLatin1String("ffmpeg=") + quoteName(ffmpegExe);
    } else {
        m_lines << QStringLiteral("@echo off");
        m_lines << QLatin1String("set ffmpeg=") + quoteName(ffmpegExe);
    }
}

// Batch: %ffmpeg% -y -i "IN" %VCodec% %VParams% %ACodec% %AParams% %AdvParams%[ -preset:v faster ][-pass N ]%AddParams% "OUT"
// sh: the pieces are word-split with their quotes honoured (eval, as cmd hands the quotes on
// to FFmpeg), the names stay literal single-quoted arguments.
QString TBatchScript::ffmpegCall(const QString &input, const QString &output, int passNo,
                                 bool x264Preset) const
{
    QString middle;
    if (x264Preset)
        middle = PresetPiece;
    else
        middle = QStringLiteral(" ");
    if (passNo > 0)
        middle += QStringLiteral("-pass %1 ").arg(passNo);

    if (m_dialect == TScriptDialect::Sh) {
        return QLatin1String("eval \"set -- $VCodec $VParams $ACodec $AParams $AdvParams")
               + middle + QLatin1String("$AddParams\"\n")
               + QLatin1String("\"$ffmpeg\" -y -i ") + quoteName(input) + QLatin1String(" \"$@\" ")
               + quoteName(output);
    }
    return QLatin1String("%ffmpeg% -y -i ") + quoteName(input)
           + QLatin1String(" %VCodec% %VParams% %ACodec% %AParams% %AdvParams%") + middle
           + QLatin1String("%AddParams% ") + quoteName(output);
}

QString TBatchScript::jobLine(const TCommandPieces &pieces, const QString &input, const QString &output,
                             bool twoPass, bool x264Preset) const
{
    auto call = [&](int passNo) {
        QStringList words{quoteName(m_ffmpeg)};
        for (const QString &arg : FFmpegConversionArguments(pieces, input, output, passNo, x264Preset))
            words << QuoteArgument(arg);
        return words.join(QLatin1Char(' '));
    };
    if (!twoPass)
        return call(0);
    // The passes run where their log is written, as in a direct run.
    return QLatin1String("d=$(mktemp -d) && cd \"$d\" && ") + call(1) + QLatin1String(" && ") + call(2)
           + QLatin1String("; s=$?; cd / && rm -rf \"$d\"; exit $s");
}

void TBatchScript::AddFile(int fileNo, const TCommandPieces &pieces, const QString &input,
                           const QString &output, bool twoPass, bool x264Preset)
{
    if (m_dialect == TScriptDialect::Jobs) {
        m_lines << jobLine(pieces, input, output, twoPass, x264Preset);
        return;
    }
    const bool sh = m_dialect == TScriptDialect::Sh;
    auto assign = [&](const char *name, const QString &value) {
        return sh ? QLatin1String(name) + QLatin1Char('=') + ShellQuote(value)
                  : QLatin1String("set ") + QLatin1String(name) + QLatin1Char('=') + value;
    };
    m_lines << assign("VCodec", pieces.VC);
    m_lines << assign("ACodec", pieces.AC);
    m_lines << assign("AdvParams", pieces.ADV);
    m_lines << assign("AddParams", pieces.ADD);
    m_lines << QString();
    m_lines << (sh ? QLatin1String("# ") : QLatin1String("rem ")) + Slashes
                   + QLatin1String(" file ") + QString::number(fileNo) + QLatin1Char(' ') + Slashes;
    m_lines << assign("VParams", pieces.VP);
    m_lines << assign("AParams", pieces.AP);
    auto addCall = [&](int passNo) {
        m_lines << ffmpegCall(input, output, passNo, x264Preset).split(QLatin1Char('\n'));
    };
    if (twoPass) {
        addCall(1);
        addCall(2);
    } else {
        addCall(0);
    }
}

void TBatchScript::End()
{
    if (m_dialect == TScriptDialect::Jobs)
        return;
    m_lines << QString();
    if (m_dialect == TScriptDialect::Sh) {
        m_lines << QStringLiteral("printf 'Press Enter to continue... '");
        m_lines << QStringLiteral("read dummy");
    } else {
        m_lines << QStringLiteral("pause");
    }
}

QString TBatchScript::Text() const
{
    const QString lineBreak = m_dialect == TScriptDialect::Bat ? QStringLiteral("\r\n")
                                                               : QStringLiteral("\n");
    QString text;
    for (const QString &line : m_lines)
        text += line + lineBreak;
    return text;
}

bool TBatchScript::SaveToFile(const QString &fileName) const
{
    if (!WriteTextFileAtomic(fileName, Text()))
        return false;
    if (m_dialect == TScriptDialect::Sh)
        QFile::setPermissions(fileName, QFile::permissions(fileName) | QFile::ExeOwner
                                            | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther);
    return true;
}
