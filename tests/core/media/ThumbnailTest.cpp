// A clip's picture: where it is taken, what comes out of the real FFmpeg, and the cache.
#include "core/media/Thumbnail.h"

#include "core/media/ThumbnailCache.h"

#include "support/PngSize.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// ThumbnailSeekMs takes a tenth of the duration, or 0 when the duration is unknown, zero or under
// 2000 ms: 1999 gives 0, 2000 gives 200 and 30000 gives 3000. The seek reaches FFmpeg as seconds
// with three decimals, so 1500 ms becomes 1.500, and both the input and output paths carry a file:
// prefix.
TEST(Thumbnail, FrameAtATenthOrTheFirstForShortClips)
{
    const struct {
        qint64 durationMs, seekMs;
    } cases[] = {{-1, 0}, {0, 0}, {1999, 0}, {2000, 200}, {30000, 3000}, {3600000, 360000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.durationMs);
        EXPECT_EQ(ThumbnailSeekMs(c.durationMs), c.seekMs);
    }
    // Names FFmpeg would take for options or protocols stay file names.
    const QStringList args = ThumbnailArguments(QStringLiteral("-x:y.3gp"), 1500, 96, QStringLiteral("/t/p.png"));
    EXPECT_TRUE(args.contains(QStringLiteral("file:-x:y.3gp")));
    EXPECT_EQ(args.last(), QStringLiteral("file:/t/p.png"));
    EXPECT_EQ(args.mid(args.indexOf(QStringLiteral("-ss")), 2),
              (QStringList{QStringLiteral("-ss"), QStringLiteral("1.500")}));
}

// Skips when no real FFmpeg is found; otherwise makes a 3 s 3gp clip in a fresh temporary folder
// for each test.
class ThumbnailOfClip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (testsupport::realFFmpeg().isEmpty())
            GTEST_SKIP() << "needs FFmpeg";
        ASSERT_TRUE(dir.isValid());
        clip = dir.filePath(QStringLiteral("VID_20090501_102030.3gp"));
        ASSERT_TRUE(testsupport::make3gpClip(clip, 3));
    }
    // Hidden PNG files left in the folder; every test expects none, so no half-made picture may
    // stay behind.
    QStringList hiddenLeft() const
    {
        return QDir(dir.path()).entryList({QStringLiteral(".*.png")}, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir;
    QString clip;
};

TEST_F(ThumbnailOfClip, ScaledPngOrReasonAndNothingLeft)
{
    const QString png = dir.filePath(QStringLiteral("thumb.png"));
    QString error;
    // Width 64 with duration 0 scales the 176x144 frame to 64 wide: 144 * 64 / 176 is about 52.4,
    // which gives 52.
    ASSERT_TRUE(MakeThumbnail(testsupport::realFFmpeg(), clip, 0, 64, png, &error)) << error.toStdString();
    EXPECT_EQ(testsupport::pngSize(png), QSize(64, 52));   // 176x144 keeps its shape, height even
    // Width 0 keeps the clip's own size; a 3000 ms duration makes the seek 300 ms.
    ASSERT_TRUE(MakeThumbnail(testsupport::realFFmpeg(), clip, 3000, 0, png, &error)) << error.toStdString();
    EXPECT_EQ(testsupport::pngSize(png), QSize(176, 144));

    const QString text = dir.filePath(QStringLiteral("notes.3gp"));
    ASSERT_TRUE(testsupport::writeFile(text, "not a clip"));
    const QString sound = dir.filePath(QStringLiteral("voice.m4a"));
    ASSERT_TRUE(testsupport::makeClip(sound, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                              QStringLiteral("sine=duration=1"), QStringLiteral("-c:a"),
                                              QStringLiteral("aac")}));
    // Each failure expects a fixed reason, or just some error text when its reason is empty. The
    // same png path is reused throughout, so each case also checks that a failed call leaves the
    // earlier picture untouched.
    const struct {
        QString file;
        qint64 durationMs;
        const char *reason;
    } failures[] = {
        {text, 0, "Not a video"},
        {sound, 0, "Not a video"},
        {dir.filePath(QStringLiteral("gone.3gp")), 0, "Missing"},
        {dir.path(), 0, "Not a video"},
        {text, 5000, ""},   // a known duration skips the probe; FFmpeg's own words then
    };
    for (const auto &f : failures) {
        SCOPED_TRACE(f.file.toStdString());
        // Cleared each time so that a message left from an earlier case cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(MakeThumbnail(testsupport::realFFmpeg(), f.file, f.durationMs, 64, png, &error));
        if (*f.reason)
            EXPECT_EQ(error, QString::fromLatin1(f.reason));
        else
            EXPECT_FALSE(error.isEmpty());
        // The picture made before stays as it was.
        EXPECT_EQ(testsupport::pngSize(png), QSize(176, 144));
    }
    EXPECT_EQ(hiddenLeft(), QStringList());
}

// A duration that overstates the clip still gives its first frame.
// FFmpeg's picture writer reads "%d" in a name as a numbering pattern.
TEST_F(ThumbnailOfClip, NameWithAPercentSignIsTakenAsItStands)
{
    // The size check passes only if the picture sits at exactly this name, with the percent sign
    // kept as written.
    const QString png = dir.filePath(QStringLiteral("100%d sure.png"));
    QString error;
    ASSERT_TRUE(MakeThumbnail(testsupport::realFFmpeg(), clip, 0, 64, png, &error)) << error.toStdString();
    EXPECT_EQ(testsupport::pngSize(png), QSize(64, 52));
    EXPECT_EQ(hiddenLeft(), QStringList());
}

TEST_F(ThumbnailOfClip, SeekPastTheEndFallsBackToTheFirstFrame)
{
    const QString png = dir.filePath(QStringLiteral("thumb.png"));
    QString error;
    // A 600000 ms duration asks for the 60 s mark on a 3 s clip; a picture 32 wide must still come
    // out.
    ASSERT_TRUE(MakeThumbnail(testsupport::realFFmpeg(), clip, 600000, 32, png, &error)) << error.toStdString();
    EXPECT_EQ(testsupport::pngSize(png).width(), 32);
    EXPECT_EQ(hiddenLeft(), QStringList());
}

TEST_F(ThumbnailOfClip, CacheMakesOncePerClipVersion)
{
    // The cache folder lies two levels below the temporary folder and does not exist yet, so Get
    // has to create it.
    TThumbnailCache cache(dir.filePath(QStringLiteral("cache/thumbs")));
    EXPECT_EQ(cache.Find(clip), QString());
    QString error;
    const QString first = cache.Get(testsupport::realFFmpeg(), clip, 0, &error);
    ASSERT_FALSE(first.isEmpty()) << error.toStdString();
    EXPECT_EQ(testsupport::pngSize(first).width(), ThumbnailCacheWidth);
    // A hit runs no FFmpeg: one that cannot start would fail.
    EXPECT_EQ(cache.Get(QStringLiteral("/nonexistent/ffmpeg"), clip, 0, &error), first);
    // A second cache object on the same folder finds the picture, so a hit depends on the files on
    // disk.
    EXPECT_EQ(TThumbnailCache(cache.Dir()).Find(clip), first);

    // A picture cut short is made again.
    const QByteArray whole = testsupport::readFile(first);
    // Halving the file: Find then reports no picture, and Get makes it again at the same path,
    // whole and at ThumbnailCacheWidth.
    ASSERT_TRUE(testsupport::writeFile(first, whole.left(whole.size() / 2)));
    EXPECT_EQ(cache.Find(clip), QString());
    EXPECT_EQ(cache.Get(testsupport::realFFmpeg(), clip, 0, &error), first);
    EXPECT_TRUE(IsWholePng(first));
    EXPECT_EQ(testsupport::pngSize(first).width(), ThumbnailCacheWidth);

    // The clip changed: its old picture is not shown.
    QFile f(clip);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // A modification time 60 s ahead marks a new version of the clip. Find misses, and Get with an
    // FFmpeg that cannot start returns an empty path and an error, so the old picture is never
    // handed out.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(cache.Find(clip), QString());
    EXPECT_EQ(cache.Get(QStringLiteral("/nonexistent/ffmpeg"), clip, 0, &error), QString());
    EXPECT_FALSE(error.isEmpty());
}

TEST(ThumbnailCache, EvictsThePicturesUsedLongestAgo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Three 1000-byte files with modification times 60, 59 and 58 minutes ago; Evict treats an
    // older time as a picture used longer ago.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const char *names[] = {"old.png", "middle.png", "new.png"};
    for (int i = 0; i < 3; ++i) {
        QFile f(dir.filePath(QString::fromLatin1(names[i])));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1000, 'p'));
        ASSERT_TRUE(f.setFileTime(now.addSecs(-3600 + i * 60), QFileDevice::FileModificationTime));
    }
    // With a limit of 2500 bytes, the 3000 bytes present exceed it, so the oldest file goes and
    // 2000 bytes remain.
    TThumbnailCache(dir.path(), 2500).Evict();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("middle.png"), QStringLiteral("new.png")}));
    TThumbnailCache(dir.path(), 2500).Evict();   // under the limit: nothing more goes
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

}   // namespace
