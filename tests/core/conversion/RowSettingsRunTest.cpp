// Rows with settings of their own: the run, the output names and every script form take each
// row's settings, so two profiles in one batch give two different commands.
#include "core/conversion/ConversionTestSupport.h"
#include "core/encoder/EncoderProfile.h"
#include "core/encoder/ProfileList.h"

#include <QDir>
#include <QFileInfo>

using namespace convtest;

namespace {

struct RowCase {
    const char *input;
    const char *profile;   // empty: the batch's settings
    const char *ext;
    const char *codec;      // of the output's video, as ffprobe names it
    const char *inScript;   // an argument only this row's command has
};

const RowCase Cases[] = {
    {"phone.3gp", "Phone clips to MP4 (H.264-AAC)", "mp4", "h264", "libx264"},
    {"old.3gp", "MPEG-1 for old players", "mpg", "mpeg1video", "mpeg1video"},
    {"batch.3gp", "", "avi", "mpeg4", "libxvid"},
};

// The cases' clips, each row with its profile's settings as its own.
class RowSettingsRun : public RealRunTest
{
protected:
    void SetUp() override
    {
        RealRunTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int i = 0; i < int(std::size(Cases)); ++i) {
            const RowCase &c = Cases[i];
            TRunItem item{i, Clip(QString::fromUtf8(c.input))};
            if (*c.profile) {
                TRowSettings own;
                own.Profile = QString::fromUtf8(c.profile);
                TEncoderSettings s = options.Settings;
                const QString file = FindProfileFile(own.Profile, AppParams.ProfilesDir, AppParams.ShippedProfilesDir);
                ASSERT_TRUE(LoadProfile(s, file, TProfileReadContext{})) << c.profile;
                own.Own = s;
                item.Own = std::make_shared<const TRowSettings>(own);
            }
            items << item;
        }
    }

    TConversionOptions options = DefaultOptions();
    QList<TRunItem> items;
};

}   // namespace

TEST_F(RowSettingsRun, EachRowConvertsWithItsOwnProfile)
{
    const TRunSummary summary = run.Run(items, options);
    ASSERT_TRUE(summary.NormalEnd);
    ASSERT_EQ(summary.Results.size(), qsizetype(std::size(Cases)));
    for (int i = 0; i < int(std::size(Cases)); ++i) {
        const RowCase &c = Cases[i];
        SCOPED_TRACE(c.input);
        const QString output = summary.Results[i].OutputFile;
        EXPECT_EQ(QFileInfo(output).suffix(), QString::fromUtf8(c.ext));
        EXPECT_FALSE(summary.Results[i].Failed) << summary.Results[i].Cause.toStdString();
        EXPECT_EQ(
            testsupport::probeEntries(output, QStringLiteral("stream=codec_name"), QStringLiteral("v:0")).trimmed(),
            QStringLiteral("codec_name=") + QString::fromUtf8(c.codec));
    }
}

// Every script form writes each row's own command, under the name the direct run would use.
TEST_F(RowSettingsRun, ScriptsCarryEachRowsCommand)
{
    for (const char *form : {"run.sh", "run.bat", "run.jobs"}) {
        SCOPED_TRACE(form);
        const QString script = dir.filePath(QString::fromUtf8(form));
        TScriptWriter writer;
        ASSERT_TRUE(writer.Run(items, options, script).NormalEnd);
        // A row's part of the script ends with the line that writes its output (a .bat sets
        // its codec variables before that line).
        QMap<int, QString> parts;
        QString part;
        for (const QString &line : QString::fromUtf8(testsupport::readFile(script)).split(QLatin1Char('\n'))) {
            part += line + QLatin1Char('\n');
            for (int i = 0; i < int(std::size(Cases)); ++i) {
                const QString output = dir.filePath(QFileInfo(QString::fromUtf8(Cases[i].input)).completeBaseName()
                                                    + QLatin1Char('.') + QString::fromUtf8(Cases[i].ext));
                if (line.contains(output)) {
                    parts[i] += part;
                    part.clear();
                }
            }
        }
        ASSERT_EQ(parts.size(), int(std::size(Cases)));
        for (int i = 0; i < int(std::size(Cases)); ++i) {
            SCOPED_TRACE(Cases[i].input);
            for (const RowCase &other : Cases)
                EXPECT_EQ(parts[i].contains(QString::fromUtf8(other.inScript)), &other == &Cases[i])
                    << parts[i].toStdString();
        }
    }
}
