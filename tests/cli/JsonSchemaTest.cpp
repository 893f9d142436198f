// The JSON of probe, convert --json and convert --json-progress against the schema the manual
// page writes down: every member documented, every documented one there, with its type; a
// failure's error holds FFmpeg's reason; progress lines come at most once a second per file.
#include "cli/ConvertCliFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// One documented member: its type as written in the manual, and whether it may be absent.
struct Member {
    QString type;   // string, integer, number, boolean, array; "|null" allows null
    bool optional = false;
};
using Schema = QMap<QString, Member>;

// The manual page's JSON section: ".SS" headings, each with ".BR name " (type)"" entries.
QMap<QString, Schema> manualSchemas()
{
    QFile file(QStringLiteral(TAVRIN_SOURCE_DIR "/docs/man/tavrin-cli.1"));
    // EXPECT is used because the function returns a value. A failed open gives empty schemas,
    // which expectSchema then reports.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // Matches lines like `.BR sizeBytes " (integer|null, optional)"`: group 1 is "sizeBytes" and
    // group 2 is "integer|null, optional".
    static const QRegularExpression entry(QStringLiteral("^\\.BR (\\S+) \" \\(([^)]*)\\)\"$"));
    QMap<QString, Schema> schemas;
    QString heading;
    bool inJson = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Every .SH heading resets the flag, so only entries under ".SH JSON" are collected.
        if (line.startsWith(QLatin1String(".SH ")))
            inJson = line == QLatin1String(".SH JSON");
        if (!inJson)
            continue;
        if (line.startsWith(QLatin1String(".SS ")))
            heading = line.mid(4).remove(QLatin1Char('"')).remove(QLatin1Char('\\'));
        if (const QRegularExpressionMatch m = entry.match(line); m.hasMatch()) {
            const QString type = m.captured(2);
            // The type is the text before the first comma, for example "integer|null". The member
            // is optional when "optional" appears anywhere in the parentheses.
            schemas[heading][m.captured(1)] = {type.section(QLatin1Char(','), 0, 0).trimmed(),
                                               type.contains(QLatin1String("optional"))};
        }
    }
    return schemas;
}

bool hasType(const QJsonValue &v, const QString &type)
{
    // Null is accepted only when the type ends in "|null".
    if (v.isNull())
        return type.endsWith(QLatin1String("|null"));
    const QString base = type.section(QLatin1Char('|'), 0, 0);
    if (base == QLatin1String("string"))
        return v.isString();
    if (base == QLatin1String("boolean"))
        return v.isBool();
    if (base == QLatin1String("array"))
        return v.isArray();
    if (base == QLatin1String("number"))
        return v.isDouble();
    // A JSON number counts as an integer when truncating it to qint64 leaves it unchanged. So 3.0
    // passes and 2.5 fails.
    if (base == QLatin1String("integer"))
        return v.isDouble() && v.toDouble() == double(qint64(v.toDouble()));
    return false;
}

// Checks both ways: each member of o must be documented with a matching type, and each
// non-optional documented member must be present.
void expectSchema(const QJsonObject &o, const Schema &schema, const QString &where)
{
    // An empty schema means the heading is missing from the manual. The ASSERT returns from this
    // function only.
    ASSERT_FALSE(schema.isEmpty()) << where.toStdString();
    for (auto it = o.begin(); it != o.end(); ++it) {
        EXPECT_TRUE(schema.contains(it.key())) << where.toStdString() << ": undocumented " << it.key().toStdString();
        if (schema.contains(it.key())) {
            EXPECT_TRUE(hasType(it.value(), schema[it.key()].type))
                << where.toStdString() << ": " << it.key().toStdString() << " is not "
                << schema[it.key()].type.toStdString();
        }
    }
    for (auto it = schema.begin(); it != schema.end(); ++it) {
        if (!it.value().optional) {
            EXPECT_TRUE(o.contains(it.key())) << where.toStdString() << ": missing " << it.key().toStdString();
        }
    }
}

// Parses each output line as one JSON object. A line that fails to parse records a failure and
// still adds an empty object, so indices stay aligned with the lines.
QList<QJsonObject> jsonLines(const QByteArray &out)
{
    QList<QJsonObject> objects;
    for (const QString &line : Lines(out)) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        objects << doc.object();
    }
    return objects;
}

// An MP4 clip cut short before its index: FFmpeg says "moov atom not found".
QString damagedClip(const QString &dir)
{
    // Two seconds of test pattern are encoded into a whole MP4, whose index FFmpeg writes at the
    // end by default.
    const QString whole = dir + QStringLiteral("/whole.mp4");
    const auto r = testsupport::runProgram(
        testsupport::realFFmpeg(),
        {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=15", "-t", "2", "-c:v", "mpeg4", whole, "-y"});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    QFile in(whole);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    const QString damaged = dir + QStringLiteral("/damaged.mp4");
    // Keeping only the first third of the bytes drops that index.
    testsupport::writeFile(damaged, in.read(in.size() / 3));
    return damaged;
}

}   // namespace

TEST_F(ConvertCli, ConvertJsonFollowsTheManualAndCarriesTheReason)
{
    const QMap<QString, Schema> schemas = manualSchemas();
    const QString damaged = damagedClip(dir.path());
    // A good clip, a damaged clip and a missing file give three rows in input order. Exit status 1
    // reports that some files failed.
    const auto r = cli("convert", {"--json", "--output-dir", path("out"), clips[0], damaged, path("missing.3gp")});
    EXPECT_EQ(r.exitCode, 1);
    const QList<QJsonObject> rows = jsonLines(r.out);
    ASSERT_EQ(rows.size(), 3) << r.out.constData();
    for (const QJsonObject &row : rows)
        expectSchema(row, schemas.value("convert --json"), "convert --json");
    EXPECT_EQ(rows[0]["result"].toString(), "done");
    EXPECT_GT(rows[0]["sizeBytes"].toDouble(), 0);
    EXPECT_EQ(rows[1]["result"].toString(), "failed");
    EXPECT_EQ(rows[1]["error"].toString(), "Damaged: no index (moov atom not found)");
    // status repeats the error after "Error (1): ".
    EXPECT_EQ(rows[1]["status"].toString(), "Error (1): Damaged: no index (moov atom not found)");
    // A failed row has a null size, so the manual must type sizeBytes with "|null".
    EXPECT_TRUE(rows[1]["sizeBytes"].isNull());
    EXPECT_EQ(rows[2]["error"].toString(), "No such file or directory");
}

TEST_F(ConvertCli, ProbeJsonFollowsTheManual)
{
    const QMap<QString, Schema> schemas = manualSchemas();
    QStringList global;
    if (!testsupport::realMediaInfoLibrary().isEmpty())
        global = QStringList{"--mediainfo", testsupport::realMediaInfoLibrary()};
    QStringList all = QStringList{"--ffmpeg", testsupport::realFFmpeg()} + global
                      + QStringList{"probe", clips[0], path("missing.3gp")};
    if (global.isEmpty())
        all.prepend("none"), all.prepend("--mediainfo");
    const auto r = testsupport::runProgram(testsupport::cliPath(), all);
    const QJsonArray records = QJsonDocument::fromJson(r.out).array();
    ASSERT_EQ(records.size(), 2) << r.out.constData();
    const QJsonObject clip = records[0].toObject();
    expectSchema(clip, schemas.value("probe"), "probe");
    ASSERT_FALSE(clip["videoStreams"].toArray().isEmpty());
    ASSERT_FALSE(clip["audioStreams"].toArray().isEmpty());
    expectSchema(clip["videoStreams"].toArray()[0].toObject(), schemas.value("probe: each of videoStreams"), "video");
    expectSchema(clip["audioStreams"].toArray()[0].toObject(), schemas.value("probe: each of audioStreams"), "audio");
    EXPECT_NEAR(clip["durationMs"].toDouble(), 1000, 200);
    // durationMs must equal duration rounded to the nearest whole number: for example, 1000.4
    // gives 1000.
    EXPECT_EQ(clip["durationMs"].toDouble(), qint64(clip["duration"].toDouble() + 0.5));   // old beside new
    EXPECT_EQ(clip["numberOfStreams"].toInt(), 2);
    // A file that cannot be read: file and error only.
    EXPECT_EQ(records[1].toObject().keys(), (QStringList{"error", "file"}));
}

TEST_F(ConvertCli, ProgressLinesParseAndComeAtMostOnceASecondPerFile)
{
    const QMap<QString, Schema> schemas = manualSchemas();
    const QString longer = path("long.3gp");
    // A 30-second clip runs long enough to produce several progress lines for one file.
    ASSERT_TRUE(testsupport::make3gpClip(longer, 30));
    // With --jobs 2, progress lines from different files interleave, so their times are grouped by
    // file below.
    const auto r = cli("convert", {"--json-progress", "--json", "--jobs", "2", "--output-dir", path("out"), longer,
                                   clips[0], clips[1]});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    QMap<QString, QList<qint64>> times;   // by file
    int results = 0;
    for (const QJsonObject &o : jsonLines(r.out)) {
        // Lines without "event" are the per-file result rows of --json.
        if (!o.contains("event")) {
            ++results;
            continue;
        }
        expectSchema(o, schemas.value("convert --json-progress"), "progress");
        EXPECT_EQ(o["fileCount"].toInt(), 3);
        times[o["file"].toString()] << qint64(o["atMs"].toDouble());
    }
    EXPECT_EQ(results, 3);
    EXPECT_FALSE(times.isEmpty());
    for (auto it = times.begin(); it != times.end(); ++it) {
        // Consecutive progress times for the same file must be at least 1000 ms apart.
        for (qsizetype i = 1; i < it.value().size(); ++i)
            EXPECT_GE(it.value()[i] - it.value()[i - 1], 1000) << it.key().toStdString();
    }
    EXPECT_FALSE(r.err.contains("% frame"));   // no text progress beside the JSON
}
