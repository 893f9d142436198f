#include "core/lang/Retranslation.h"

#include "core/app/AppText.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(Retranslation, GridStatusesAndHeadingsFollowTheLanguage)
{
    const TAppStrings en;
    TAppStrings de;
    de.LoadFromFile(testsupport::sourceDir() + "/resources/lang/German.ini");
    const TMainModuleStrings &e = en.Main, &d = de.Main;
    ASSERT_NE(e.Error, d.Error);
    const TRetranslation main(QLatin1String("Main"), en, de);

    const struct {
        QString was, now;
    } cases[] = {
        {e.Ready, d.Ready},
        {e.Done, d.Done},
        {e.Converting, d.Converting},
        {e.Error + " (1)", d.Error + " (1)"},
        {e.Error + " = 1", d.Error + " = 1"},
        // The cause after the code, made from the table too.
        {e.Error + " (1): " + e.NoOutputWritten, d.Error + " (1): " + d.NoOutputWritten},
        {e.Error + ": " + e.OutputIncomplete, d.Error + ": " + d.OutputIncomplete},
        // What FFmpeg said stays as it said it.
        {e.Error + " (1): moov atom not found", d.Error + " (1): moov atom not found"},
        {FormatMessageText(e.OutputTooShort, "0:01", "0:09"), FormatMessageText(d.OutputTooShort, "0:01", "0:09")},
        // Neither a table text nor one followed by more.
        {e.Ready + "ish", e.Ready + "ish"},
        {"moov atom not found", "moov atom not found"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(main.Apply(c.was), c.now) << c.was.toStdString();
    // And back: the same texts, the other way round.
    const TRetranslation back(QLatin1String("Main"), de, en);
    for (const auto &c : cases)
        EXPECT_EQ(back.Apply(c.now), c.was) << c.now.toStdString();

    // Only the keys asked for: a log line that happens to start like another text stays.
    const TRetranslation log(QLatin1String("Errors"), en, de, {"EntryInputFile"});
    EXPECT_EQ(log.Apply(en.Errors.EntryInputFile + " /v/a.3gp"), de.Errors.EntryInputFile + " /v/a.3gp");
    EXPECT_EQ(log.Apply(en.Errors.Caption + " (2)"), en.Errors.Caption + " (2)");
}
