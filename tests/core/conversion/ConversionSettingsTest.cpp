// The one object the run, the panel, the main window and the settings file share: a run takes
// the output folder only when one was chosen, and only real changes are told.
#include "core/conversion/ConversionSettings.h"

#include <gtest/gtest.h>

TEST(ConversionSettings, RunOptionsFollowTheOutputOptionsAndChangesAreToldOnce)
{
    TConversionSettings s;
    int told = 0;
    QObject::connect(&s, &TConversionSettings::changed, [&] { ++told; });

    s.SetOutput({oeSkip, acCloseWindows, true, QStringLiteral("/out")});
    EXPECT_EQ(told, 1);
    TProgramOptionValues program;
    program.SimultaneousConversions = 3;
    TConversionOptions o = s.RunOptions(program);
    EXPECT_EQ(o.OutDir, QString());   // beside each input: the kept folder is not used
    EXPECT_EQ(o.OutputExists, int(oeSkip));
    EXPECT_EQ(o.AfterConversion, int(acCloseWindows));
    EXPECT_EQ(o.Jobs, 3);

    s.SetOutput({oeSkip, acCloseWindows, false, QStringLiteral("/out")});
    EXPECT_EQ(s.RunOptions({}).OutDir, QStringLiteral("/out"));
    s.SetOutput(s.Output());
    s.SetDefaultVideoCodec(s.DefaultVideoCodec());
    EXPECT_EQ(told, 2);

    s.SetDefaultVideoCodec(vcH264);
    EXPECT_EQ(s.Encoder().Avi.VideoCodec, int(vcXvid));   // the settings in use stay
    s.SetDefaults();
    EXPECT_EQ(s.RunOptions({}).Settings, DefaultEncoderSettings(vcH264));
    EXPECT_EQ(told, 4);
}
