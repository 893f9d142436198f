// The parser of FFmpeg's report on an input, over the lines FFmpeg would print.
#include "core/app/TextFile.h"
#include "core/media/FFmpegProbe.h"

#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = SplitTextLines(text);
    TVideoFileInfo info;
    ParseFFmpegReport(lines, info);
    for (const QString &line : lines)
        (void)ParseFFmpegTime(line);
    return 0;
}
