// What a finished encoder left is checked before it counts: FFmpeg's own words on a failed
// trailer or close, and the container's structure.
#include "core/conversion/ContainerCheck.h"
#include "core/conversion/ResultCheck.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// FFmpeg 5.1 exits 0 after these; the cause is what the user reads.
TEST(OutputCheck, UnfinishedOutputIsFoundInFFmpegsWords)
{
    const struct {
        QStringList lines;
        QString cause;
    } cases[] = {
        {{QStringLiteral("frame=  50 fps=0.0 q=-1.0 Lsize=    1386kB"),
          QStringLiteral("[mp4 @ 0x55] Error writing trailer of /d/.x.Ab12Cd.part.mp4: No space left on device")},
         QStringLiteral("No space left on device")},
        {{QStringLiteral("Error closing file /d/x.avi: Input/output error")}, QStringLiteral("Input/output error")},
        {{QStringLiteral("Error writing trailer of x.mp4: Invalid argument")}, QStringLiteral("Invalid argument")},
        {{QStringLiteral("av_interleaved_write_frame(): No space left on device")},
         QStringLiteral("No space left on device")},
        // A damaged input's read error is the input's, not the output's.
        {{QStringLiteral("[mov @ 0x1] stream 1, offset 0x30: Input/output error")}, QString()},
        {{QStringLiteral("video:120kB audio:12kB subtitle:0kB other streams:0kB")}, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UnfinishedOutputInOutput(c.lines), c.cause) << c.lines.join(QLatin1Char('|')).toStdString();
}

// Real outputs read as whole; the same cut short, or with the index's size never written, not.
TEST(OutputCheck, ContainerStructureMustFillTheFile)
{
    if (testsupport::realFFmpeg().isEmpty())
        GTEST_SKIP() << "needs FFmpeg";
    QTemporaryDir dir;
    const QStringList source = {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                QStringLiteral("testsrc=size=176x144:rate=15:duration=1")};
    const struct {
        const char *name;
        TOutputFormat format;
        QStringList args;
    } formats[] = {
        {"x.mp4",
         ofMP4,
         {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-movflags"),
          QStringLiteral("+faststart")}},
        {"y.mp4", ofMP4, {QStringLiteral("-c:v"), QStringLiteral("mpeg4")}},
        {"x.avi", ofAVI, {QStringLiteral("-c:v"), QStringLiteral("mpeg4")}},
    };
    for (const auto &f : formats) {
        SCOPED_TRACE(f.name);
        const QString file = dir.filePath(QString::fromLatin1(f.name));
        ASSERT_TRUE(testsupport::makeClip(file, source + f.args));
        EXPECT_TRUE(ContainerComplete(file, f.format));
        const QByteArray whole = testsupport::readFile(file);

        ASSERT_TRUE(testsupport::writeFile(file, whole.left(whole.size() - 100)));
        EXPECT_FALSE(ContainerComplete(file, f.format));
        // The first chunk's size as a muxer writes it before its trailer fixes it.
        QByteArray unsized = whole;
        unsized.replace(f.format == ofMP4 ? 0 : 4, 4, QByteArray(4, '\0'));
        ASSERT_TRUE(testsupport::writeFile(file, unsized));
        EXPECT_EQ(ContainerComplete(file, f.format), false);
        ASSERT_TRUE(testsupport::writeFile(file, "not a container at all"));
        EXPECT_FALSE(ContainerComplete(file, f.format));
        // MPEG program streams have no index: nothing to check.
        EXPECT_TRUE(ContainerComplete(file, ofMPG));
    }
}
