// tavrin-cli thumbnail: the picture of a real clip, and what it says when there is none.
#include "support/PngSize.h"
#include "support/RealClipsTest.h"

namespace {

class ThumbnailCli : public testsupport::RealClipsTest
{
protected:
    ThumbnailCli() : RealClipsTest({"VID_20090501_102030.3gp"}) {}

    testsupport::ProcessResult thumbnail(const QStringList &args)
    {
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
    EXPECT_EQ(testsupport::pngSize(png), QSize(96, 78));

    const QString text = path("notes.3gp");
    ASSERT_TRUE(testsupport::writeFile(text, "not a clip"));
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
        EXPECT_FALSE(QFile::exists(path("y.png")));
    }
}

}   // namespace
