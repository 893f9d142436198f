// Relative names on the command line, as GNU parallel hands them to tavrin-cli on another
// machine: inputs, --output-dir and a --profile file are all taken from the working folder.
#include "cli/ConvertCliFixture.h"

#include "support/TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST_F(ConvertCli, RelativeNamesAreTakenFromTheWorkingFolder)
{
    // Mono 22050 Hz: not what a run without the profile gives.
    const QByteArray profile = "[MAIN]\nOutputFormat=AVI\n[AVI]\nVideoCodec=Xvid\n"
                               "[AUDIO]\nAudioCodec=MP3\nAudioSampling=22050\nAudioChannels=1\n";
    ASSERT_TRUE(testsupport::writeFile(path("p.ini"), profile));
    ASSERT_TRUE(testsupport::writeFile(path("sets/p.ini"), profile));
    const QString fromProfile = QStringLiteral("sample_rate=22050\nchannels=1");

    struct Case {
        const char *name;
        QStringList global, options;
        const char *input, *output;
        bool profiled;
    };
    const Case cases[] = {
        {"beside", {}, {}, "a.3gp", "a.avi", false},
        // A profile decides the encoding, never where the output goes.
        {"profile file", {"--profile", "p.ini"}, {}, "b b.3gp", "b b.avi", true},
        {"profile in a folder, output folder",
         {"--profile", "sets/p.ini"},
         {"--output-dir", "out/sub"},
         "c.3gp",
         "out/sub/c.avi",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto r =
            cli(QStringLiteral("convert"), c.options + QStringList{QString::fromUtf8(c.input)}, c.global, dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        EXPECT_EQ(QString::fromUtf8(r.out), path(c.input) + " -> " + path(c.output) + ": Done\n");
        EXPECT_GT(QFileInfo(path(c.output)).size(), 1000);
        const QString audio = testsupport::probeEntries(path(c.output), QStringLiteral("stream=sample_rate,channels"),
                                                        QStringLiteral("a:0"));
        if (c.profiled)
            EXPECT_EQ(audio, fromProfile);
        else
            EXPECT_NE(audio, fromProfile);
    }
}
