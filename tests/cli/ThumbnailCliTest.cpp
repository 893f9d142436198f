// tavrin-cli thumbnail: the picture of a real clip, and what it says when there is none.
#include "support/PngSize.h"
#include "support/RealClipsTest.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

// Runs tavrin-cli thumbnail with real FFmpeg and MediaInfo turned off, on one named real clip.
class ThumbnailCli : public testsupport::RealClipsTest
{
protected:
    ThumbnailCli() : RealClipsTest({"VID_20090501_102030.3gp"}) {}

    testsupport::ProcessResult thumbnail(const QStringList &args)
    {
        // The fixed prefix puts the global options before the command name; each test adds only
        // the input and output options.
        return testsupport::runProgram(testsupport::cliPath(),
                                       QStringList{QStringLiteral("--ffmpeg"), testsupport::realFFmpeg(),
                                                   QStringLiteral("--mediainfo"), QStringLiteral("none"),
                                                   QStringLiteral("thumbnail")}
                                           + args);
    }
};

TEST_F(ThumbnailCli, WritesThePngOrSaysWhyNot)
{
    const QString png = path("x.png");
    testsupport::ProcessResult r =
        thumbnail({clips[0], QStringLiteral("--out"), png, QStringLiteral("--width"), QStringLiteral("96")});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    // For this clip, a width of 96 gives a 96 by 78 picture.
    EXPECT_EQ(testsupport::pngSize(png), QSize(96, 78));

    const QString text = path("notes.3gp");
    // A text file with a video extension, so the failure comes from reading it, not from its name.
    ASSERT_TRUE(testsupport::writeFile(text, "not a clip"));
    // Input problems exit with 1; missing or out-of-range options are usage errors and exit with
    // 2.
    const struct {
        QStringList args;
        int exitCode;
        const char *err;
    } cases[] = {
        {{text, QStringLiteral("--out"), path("y.png")}, 1, "notes.3gp: Not a video"},
        {{path("gone.3gp"), QStringLiteral("--out"), path("y.png")}, 1, "gone.3gp: No such file"},
        {{clips[0]}, 2, "--out X.png is needed"},
        {{clips[0], QStringLiteral("--out"), path("y.png"), QStringLiteral("--width"), QStringLiteral("4")},
         2,
         "--width takes a number from 16 to 8192"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        r = thumbnail(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromLatin1(c.err))) << r.err.constData();
        // No case, whether an input failure or a usage error, may leave y.png behind.
        EXPECT_FALSE(QFile::exists(path("y.png")));
    }
}

// The picture never takes the clip's place or a special file's, and a failure says why; a name
// as long as the file system allows still gets its shortened hidden file.
TEST_F(ThumbnailCli, NeverWritesOverTheClipOrSpecialFilesAndSaysWhy)
{
    // The clip's bytes are kept so each case can show that the input was left untouched.
    const QByteArray clip = testsupport::readFile(clips[0]);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.png")).constData(), 0600), 0);
    // The link points at the input, so writing through it would replace the clip.
    ASSERT_TRUE(QFile::link(clips[0], path("link.png")));
    const struct {
        QString out;
        const char *err;
    } cases[] = {
        {clips[0], "Would replace an input file"},
        {path("link.png"), "Would replace an input file"},
        {path("fifo.png"), "Not a regular file (a FIFO)"},
        {path("missing/x.png"), "No such file or directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.out.toStdString());
        const testsupport::ProcessResult r = thumbnail({clips[0], QStringLiteral("--out"), c.out});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QLatin1String(c.err))) << r.err.constData();
        EXPECT_EQ(testsupport::readFile(clips[0]), clip);
    }
    // The link itself must survive, not be replaced by a regular file.
    EXPECT_TRUE(QFileInfo(path("link.png")).isSymLink());
    // 251 letters plus .png make 255 bytes, as long as the name itself may be, so any hidden name
    // built from it must be shortened to fit.
    const QString longName = dir.filePath(QString(251, QLatin1Char('p')) + QStringLiteral(".png"));
    const testsupport::ProcessResult r = thumbnail({clips[0], QStringLiteral("--out"), longName});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(testsupport::pngSize(longName).isValid());
    // No dot-named file may remain, so the hidden working file was renamed or removed.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
}

}   // namespace
