/*
 * Builds the plain-text tools report. GetToolFileInfoStr describes one file: its name, size and
 * CRC-32, plus its binary type when it parses as PE or else as ELF, and the PE version strings
 * when present. GetToolsInfoStr joins FFmpeg's and MediaInfo's blocks with their versions, the
 * library's load problem and, when FFmpeg exists, one line per hardware encoder. The overload
 * without paths locates the tools through AppParams and uses only versions and hardware states
 * already known, so it never waits for FFmpeg; ToolVersionsAsked is the waiting alternative.
 */
#include "core/reports/ToolsInfo.h"

#include "core/app/ToolLocator.h"
#include "core/binary/ElfFile.h"
#include "core/binary/PeFile.h"
#include "core/binary/PeVersionInfo.h"
#include "core/encoder/HardwareCheck.h"
#include "core/encoder/HardwareEncoders.h"
#include "core/lang/AppStrings.h"
#include "core/media/MediaInfoDll.h"
#include "core/media/MediaText.h"
#include "core/reports/FileCrc32.h"
#include "core/reports/ToolVersions.h"

#include <QFileInfo>
#include <QStringList>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

QString SeparatorLine()
{
    // 83 dashes close each section of the report.
    return QString(83, QLatin1Char('-'));
}

}   // namespace

QString GetToolFileInfoStr(const QString &fileName, int labelWidth, QString *errorText)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isFile())
        return {};
    // The size is clamped at zero before it is formatted.
    const qint64 size = qMax<qint64>(info.size(), 0);
    quint32 crc = 0;
    QString error;
    // A CRC failure drops the whole block: a file that exists but cannot be read gives an empty
    // result plus the error, not a partial block.
    if (!FileCrc32(fileName, crc, error)) {
        if (errorText)
            *errorText = error;
        return {};
    }

    QStringList lines;
    // Each label is right-justified to labelWidth and is not cut when longer. With a width of 18,
    // "File name:" (10 characters) gets 8 leading spaces.
    const auto add = [&](const char *label, const QString &value) {
        lines << QString::fromLatin1(label).rightJustified(labelWidth) + QLatin1Char(' ') + value;
    };
    add("File name:", fileName);
    add("File size:",
        FormatThousands(size, QLatin1Char(' ')) + QStringLiteral(" bytes (") + FormatFileSize(size) + QLatin1Char(')'));
    add("File CRC32:", Crc32Text(crc));

    TPeFile pe(fileName);
    pe.GetFileInfo();
    // ELF is tried only when the PE check fails, so a file gets at most one "Binary type:" line.
    if (pe.IsValidPeFile()) {
        add("Binary type:", QString::number(pe.Bits()) + QStringLiteral("-bit ") + pe.InfoStr());
        const TPeVersionInfo version(fileName);
        // The three version lines appear only when the file has a version resource.
        if (version.HasVersionInfo()) {
            add("Product version:", version.StringValue(QStringLiteral("ProductVersion")));
            add("File version:", version.StringValue(QStringLiteral("FileVersion")));
            add("File description:", version.StringValue(QStringLiteral("FileDescription")));
        }
    } else {
        TElfFile elf(fileName);
        elf.GetFileInfo();
        if (elf.IsValidElfFile())
            add("Binary type:", QString::number(elf.Bits()) + QStringLiteral("-bit ") + elf.InfoStr());
    }
    return lines.join(LineBreak);
}

QString GetToolsInfoStr(int labelWidth, const QString &ffmpeg, const QString &mediaInfoDll, QString *errorText,
                        const TToolVersionTexts &versions, const std::optional<THardwareStates> &hardware)
{
    QStringList lines;
    // Paths and versions are held by reference to the arguments, which outlive the loop; FFmpeg
    // always comes before MediaInfo.
    const struct {
        const char *Name;
        const QString &Path;
        QString (*Problem)(const QString &);   // why the file cannot be used; empty when it can
        const QString &Version;
    } tools[] = {{"FFmpeg", ffmpeg, nullptr, versions.FFmpeg},
                 {"MediaInfo", mediaInfoDll, &MediaInfoLibraryProblem, versions.MediaInfo}};
    for (const auto &tool : tools) {
        QString error;
        const QString block = GetToolFileInfoStr(tool.Path, labelWidth, &error);
        // The first read error ends the report: the lines gathered so far are dropped and only
        // errorText is set. A missing file is not an error; it gives just the tool's name and the
        // separator.
        if (!error.isEmpty()) {
            if (errorText)
                *errorText = error;
            return {};
        }
        lines << QString::fromLatin1(tool.Name);
        if (!block.isEmpty())
            lines << block;
        // A version line appears only under an existing file's block.
        if (!block.isEmpty() && !tool.Version.isEmpty())
            lines << QStringLiteral("Version:").rightJustified(labelWidth) + QLatin1Char(' ') + tool.Version;
        // FFmpeg has no problem check (nullptr). MediaInfo's check runs only when the path exists,
        // so an empty or missing path gives no "Cannot be used:" line.
        const QString problem = tool.Problem && QFileInfo::exists(tool.Path) ? tool.Problem(tool.Path) : QString();
        if (!problem.isEmpty())
            lines << QStringLiteral("Cannot be used:").rightJustified(labelWidth) + QLatin1Char(' ') + problem;
        lines << SeparatorLine();
    }
    if (QFileInfo(ffmpeg).isFile()) {
        lines << AppStrings().ToolsInfo.HwEncoders;
        for (const THardwareEncoder &encoder : HardwareEncoderTable()) {
            // Without hardware states, every encoder gets a default-constructed state, which
            // HardwareStateText turns into text like any other.
            const THardwareState state = hardware ? hardware->value(encoder.Name) : THardwareState();
            lines << (encoder.Name + QLatin1Char(':')).rightJustified(labelWidth) + QLatin1Char(' ')
                         + HardwareStateText(encoder.Name, state);
        }
        lines << SeparatorLine();
    }
    return lines.join(LineBreak);
}

TToolVersionTexts ToolVersionsAsked(const QString &ffmpeg, const QString &mediaInfoDll)
{
    // FFmpegVersion may start the program and wait for it, up to its time limit.
    return {FFmpegVersion(ffmpeg), MediaInfoLibraryVersion(mediaInfoDll)};
}

TToolVersionTexts ToolVersionsKnown(const QString &ffmpeg, const QString &mediaInfoDll)
{
    return {KnownFFmpegVersion(ffmpeg), MediaInfoLibraryVersion(mediaInfoDll)};
}

QString GetToolsInfoStr(int labelWidth, QString *errorText)
{
    // Locating the tools here also refreshes the paths kept in AppParams.
    const QString ffmpeg = GetFFmpegExe(AppParams);
    const QString mediaInfoDll = GetMediaInfoDll(AppParams);
    return GetToolsInfoStr(labelWidth, ffmpeg, mediaInfoDll, errorText, ToolVersionsKnown(ffmpeg, mediaInfoDll),
                           KnownHardwareEncoders(ffmpeg));
}
