// convert --jobs-file: each entry converts with its own profile, options and cut over the
// command line's settings; a faulty entry is named and nothing runs.
#include "cli/ConvertCliFixture.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Returns the first video stream's codec as a trimmed "codec_name=…" entry, for example
// "codec_name=h264".
QString videoCodec(const QString &file)
{
    return testsupport::probeEntries(file, QStringLiteral("stream=codec_name"), QStringLiteral("v:0")).trimmed();
}

}   // namespace

// The command line names only clips[2] and sets --format mpg. The jobs file adds a.3gp with a
// profile and "b b.3gp" with its own options. The expected codecs (mpeg1video, h264, hevc) show
// that each entry's settings override the command line's.
TEST_F(ConvertCli, JobsFileGivesEachEntryItsOwnSettings)
{
    // Names are taken from the jobs file's folder; FILE arguments come first, with the
    // command line's settings.
    ASSERT_TRUE(testsupport::writeFile(path("jobs.json"), R"j([
        {"file": "a.3gp", "profile": "Phone clips to MP4 (H.264-AAC)"},
        {"file": "b b.3gp", "options": ["--format", "mp4", "--video-codec", "h265", "--quality", "35"]}
    ])j"));
    // The working directory is the filesystem root, so a.3gp and "b b.3gp" can only resolve
    // against the jobs file's folder.
    const auto r =
        cli(QStringLiteral("convert"),
            {QStringLiteral("--output-dir"), path("out"), QStringLiteral("--jobs-file"), path("jobs.json"), clips[2]},
            {QStringLiteral("--format"), QStringLiteral("mpg")}, QDir::rootPath());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The command-line FILE comes first, followed by the jobs entries in file order.
    EXPECT_EQ(Lines(r.out),
              (QStringList{clips[2] + QStringLiteral(" -> ") + path("out/c.mpg") + QStringLiteral(": Done"),
                           clips[0] + QStringLiteral(" -> ") + path("out/a.mp4") + QStringLiteral(": Done"),
                           clips[1] + QStringLiteral(" -> ") + path("out/b b.mp4") + QStringLiteral(": Done")}));
    EXPECT_EQ(videoCodec(path("out/c.mpg")), QStringLiteral("codec_name=mpeg1video"));
    EXPECT_EQ(videoCodec(path("out/a.mp4")), QStringLiteral("codec_name=h264"));
    EXPECT_EQ(videoCodec(path("out/b b.mp4")), QStringLiteral("codec_name=hevc"));
}

// Each faulty jobs file must give exit status 2 and empty stdout, with no a.avi created.
TEST_F(ConvertCli, JobsFileFaultsNameTheEntry)
{
    const struct {
        const char *json;
        // Each text is matched as a prefix, so a short text such as "--quality takes" leaves the
        // rest of the message free.
        const char *error;   // after "tavrin-cli convert: JOBS: "
    } cases[] = {
        {R"j({"file": "a.3gp"})j", "a JSON array of entries expected"},
        {R"j([{"file": "a.3gp"},)j", "unterminated array at byte 19"},
        {R"j([{"file": "a.3gp"}, "b b.3gp"])j", "entry 2: an object expected"},
        {R"j([{"profile": "DVD PAL"}])j", "entry 1: \"file\" is required"},
        {R"j([{"file": "a.3gp", "strat": 1}])j", "entry 1 (a.3gp): unknown member \"strat\""},
        {R"j([{"file": "a.3gp"}, {"file": "c.3gp", "profile": "No such"}])j",
         "entry 2 (c.3gp): cannot read profile No such"},
        {R"j([{"file": "a.3gp", "options": "--format mp4"}])j",
         "entry 1 (a.3gp): \"options\" takes an array of strings"},
        {R"j([{"file": "a.3gp", "options": ["--bogus"]}])j", "entry 1 (a.3gp): unknown option --bogus"},
        {R"j([{"file": "a.3gp", "options": ["--quality", "x"]}])j", "entry 1 (a.3gp): --quality takes"},
        {R"j([{"file": "a.3gp", "options": ["c.3gp"]}])j",
         "entry 1 (a.3gp): \"options\" holds c.3gp, which is no option"},
        {R"j([{"file": "a.3gp", "start": "1:7x"}])j", "entry 1 (a.3gp): \"start\" takes seconds"},
        {R"j([{"file": "a.3gp", "end": -2}])j", "entry 1 (a.3gp): \"end\" takes seconds"},
        {R"j([{"file": "a.3gp", "start": "0:05", "end": 2.5}])j",
         "entry 1 (a.3gp): the end (2.5 s) is not after the start (5 s)"},
    };
    const QString jobs = path("jobs.json");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        // The same jobs file is rewritten for each case, so no state carries over from the
        // previous one.
        ASSERT_TRUE(testsupport::writeFile(jobs, c.json));
        const auto r = cli(QStringLiteral("convert"), {QStringLiteral("--jobs-file"), jobs});
        EXPECT_EQ(r.exitCode, 2);
        const QString err = QString::fromUtf8(r.err);
        EXPECT_TRUE(err.startsWith(QStringLiteral("tavrin-cli convert: ") + jobs + QStringLiteral(": ")
                                   + QString::fromUtf8(c.error)))
            << err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // a.avi would be the default output for the first entry. Its absence shows that nothing
        // ran.
        EXPECT_FALSE(QFileInfo::exists(path("a.avi")));
    }
}
