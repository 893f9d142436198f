// convert --jobs-file: each entry converts with its own profile, options and cut over the
// command line's settings; a faulty entry is named and nothing runs.
#include "cli/ConvertCliFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString videoCodec(const QString &file)
{
    return testsupport::probeEntries(file, QStringLiteral("stream=codec_name"), QStringLiteral("v:0")).trimmed();
}

}   // namespace

TEST_F(ConvertCli, JobsFileGivesEachEntryItsOwnSettings)
{
    // Names are taken from the jobs file's folder; FILE arguments come first, with the
    // command line's settings.
    ASSERT_TRUE(testsupport::writeFile(path("jobs.json"), R"j([
        {"file": "a.3gp", "profile": "Phone clips to MP4 (H.264-AAC)"},
        {"file": "b b.3gp", "options": ["--format", "mp4", "--video-codec", "h265", "--quality", "35"]}
    ])j"));
    const auto r =
        cli(QStringLiteral("convert"),
            {QStringLiteral("--output-dir"), path("out"), QStringLiteral("--jobs-file"), path("jobs.json"), clips[2]},
            {QStringLiteral("--format"), QStringLiteral("mpg")}, QDir::rootPath());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(Lines(r.out),
              (QStringList{clips[2] + QStringLiteral(" -> ") + path("out/c.mpg") + QStringLiteral(": Done"),
                           clips[0] + QStringLiteral(" -> ") + path("out/a.mp4") + QStringLiteral(": Done"),
                           clips[1] + QStringLiteral(" -> ") + path("out/b b.mp4") + QStringLiteral(": Done")}));
    EXPECT_EQ(videoCodec(path("out/c.mpg")), QStringLiteral("codec_name=mpeg1video"));
    EXPECT_EQ(videoCodec(path("out/a.mp4")), QStringLiteral("codec_name=h264"));
    EXPECT_EQ(videoCodec(path("out/b b.mp4")), QStringLiteral("codec_name=hevc"));
}

TEST_F(ConvertCli, JobsFileFaultsNameTheEntry)
{
    const struct {
        const char *json;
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
        ASSERT_TRUE(testsupport::writeFile(jobs, c.json));
        const auto r = cli(QStringLiteral("convert"), {QStringLiteral("--jobs-file"), jobs});
        EXPECT_EQ(r.exitCode, 2);
        const QString err = QString::fromUtf8(r.err);
        EXPECT_TRUE(err.startsWith(QStringLiteral("tavrin-cli convert: ") + jobs + QStringLiteral(": ")
                                   + QString::fromUtf8(c.error)))
            << err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(path("a.avi")));
    }
}

// The schema's members are what the reader takes, and its example is a jobs file that works
// (with the clips made here for its files).
TEST_F(ConvertCli, JobsFileSchemaMatchesTheReader)
{
    const QJsonObject schema =
        QJsonDocument::fromJson(testsupport::readFile(testsupport::sourceDir() + "/docs/jobs-file.schema.json"))
            .object();
    const QJsonObject items = schema.value("items").toObject();
    EXPECT_EQ(items.value("properties").toObject().keys(), (QStringList{"end", "file", "options", "profile", "start"}));
    EXPECT_EQ(items.value("required").toArray(), QJsonArray{"file"});
    EXPECT_FALSE(items.value("additionalProperties").toBool(true));

    QJsonArray example = schema.value("examples").toArray().first().toArray();
    ASSERT_EQ(example.size(), 3);
    ASSERT_TRUE(QDir().mkpath(path("old-phone")));
    ASSERT_TRUE(QFile::copy(clips[2], path("old-phone/c.3gp")));
    const QStringList files{clips[0], clips[1], path("old-phone")};
    for (int i = 0; i < 3; ++i) {
        QJsonObject entry = example[i].toObject();
        entry.insert("file", files[i]);
        // The clips here last a second: a cut of the example's forms that fits them.
        if (entry.contains("start"))
            entry.insert("start", 0.2);
        if (entry.contains("end"))
            entry.insert("end", "0:00.8");
        example[i] = entry;
    }
    ASSERT_TRUE(testsupport::writeFile(path("jobs.json"), QJsonDocument(example).toJson()));
    const auto r = cli("script", {"--out", path("run.sh"), "--jobs-file", path("jobs.json")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString script = QString::fromUtf8(testsupport::readFile(path("run.sh")));
    for (const char *output : {"a.mp4", "b b.mp4", "old-phone/c.avi"})
        EXPECT_TRUE(script.contains(path(output))) << output;
}
