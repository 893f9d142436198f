/*
 * Checks the table of keys behind TAppStrings and the English defaults. The key list from
 * AppStringKeys must come in group blocks that match the struct's field order, and each key's
 * Section must follow its Group. Find by name and each key's Text accessor must reach the same
 * field. SetEN must restore every text, and AppStrings() must return one shared table that starts
 * in English.
 */
#include "core/lang/AppStrings.h"

#include "support/TestSupport.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Expected shape of one group block: its name, how many consecutive keys it owns, and the keys at
// its first and last positions.
struct GroupShape {
    const char *group;
    int count;
    const char *firstKey;
    const char *lastKey;
};

// Groups in field order with their size and the keys at both ends.
const GroupShape Shapes[] = {
    {"Main", 245, "Auto", "actRotate270"},      {"Errors", 9, "Caption", "EntryOutputFile"},
    {"FileInfo", 60, "Caption", "Rotated"},     {"Options", 25, "Caption", "chKeepFolderStructure"},
    {"Progress", 25, "Caption", "RunFinished"}, {"About", 2, "Caption", "Donation"},
    {"ToolsInfo", 11, "Caption", "HwFallback"},
};

// The walk advances at by each group's count. For example, Main fills indices 0 to 244, so Errors
// must start at 245 with Caption. The final check that at equals the list size means no key lies
// outside the listed groups.
TEST(AppStrings, GroupsHoldTheirKeysInFieldOrder)
{
    const auto keys = AppStringKeys();
    qsizetype at = 0;
    for (const GroupShape &g : Shapes) {
        SCOPED_TRACE(g.group);
        ASSERT_LE(at + g.count, keys.size());
        EXPECT_EQ(QString(keys[at].Key), QLatin1String(g.firstKey));
        EXPECT_EQ(QString(keys[at + g.count - 1].Key), QLatin1String(g.lastKey));
        QSet<QString> seen;
        for (qsizetype i = at; i < at + g.count; ++i) {
            EXPECT_EQ(QString(keys[i].Group), QLatin1String(g.group)) << i;
            // Duplicates are checked only inside one group, because the same key may appear in two
            // groups, as actClose does in Errors and ToolsInfo.
            EXPECT_FALSE(seen.contains(QString(keys[i].Key))) << "duplicate " << keys[i].Key.data();
            seen.insert(QString(keys[i].Key));
        }
        at += g.count;
    }
    EXPECT_EQ(at, keys.size());
}

TEST(AppStrings, SectionNames)
{
    for (const TAppStringKey &k : AppStringKeys()) {
        // Only Main's section name differs from its group name, written as MAIN; every other group
        // uses its name as its section.
        const QString expected = k.Group == QLatin1String("Main") ? QStringLiteral("MAIN") : QString(k.Group);
        EXPECT_EQ(QString(k.Section), expected);
    }
}

TEST(AppStrings, EveryKeyReachesItsOwnField)
{
    TAppStrings s;
    // Collecting field addresses proves that no two keys share a field: the set must end up as
    // large as the key list.
    QSet<const QString *> fields;
    for (const TAppStringKey &k : AppStringKeys()) {
        QString *byName = s.Find(QString(k.Group), QString(k.Key));
        ASSERT_NE(byName, nullptr) << k.Group.data() << "." << k.Key.data();
        EXPECT_EQ(byName, &k.Text(s));
        fields.insert(byName);
    }
    EXPECT_EQ(fields.size(), AppStringKeys().size());
    // Group and key are matched without regard to case, and a key that appears in two groups
    // resolves to a separate field in each.
    EXPECT_EQ(s.Find(u"main", u"converting"), &s.Main.Converting);
    EXPECT_EQ(s.Find(u"Errors", u"actClose"), &s.Errors.actClose);
    EXPECT_EQ(s.Find(u"ToolsInfo", u"actClose"), &s.ToolsInfo.actClose);
    EXPECT_EQ(s.Find(u"Main", u"NoSuchKey"), nullptr);
    EXPECT_EQ(s.Find(u"NoSuchGroup", u"Caption"), nullptr);
}

TEST(AppStrings, EnglishTexts)
{
    const TAppStrings s;
    EXPECT_EQ(s.LanguageName, u"English");
    const struct {
        const QString &text;
        const char *english;
    } cases[] = {
        {s.Main.Auto, "Auto"},
        {s.Main.Converting, "Converting"},
        {s.Main.actExploreDirectory, "Open directory \"%s\""},
        {s.Main.CantCreateDirectory, "Couldn't create directory \"%s\" !"},
        {s.Main.VideoBitrateMustBeInteger, "Video bitrate: %s\\nBitrate must be an integer value!"},
        {s.Main.dlgOpen_Filter1, "3GP video files (*.3GP, *.3G2, *.3GPP, *.3GP2)"},
        {s.Main.lvColumn_VideoFPS, "Frames/sec."},
        {s.Main.btnStayOnTop, ""},
        {s.Main.actToolsInfo, "Tools info..."},
        {s.Errors.dlgSaveLogFilter, "Log file"},
        {s.FileInfo.lblDataStreams, "Data streams:"},
        {s.FileInfo.Report_Info, "%s - Video file information report"},
        {s.FileInfo.ScanType_Progressive, "progressive"},
        {s.Options.chFileListIconClickOpen, "Open file after click on the icon"},
        {s.Progress.Conversion_FramesPerSecond, "frames/sec"},
        {s.Progress.chHideEncoderOutput, "Don't show encoder output"},
        {s.About.Donation, "DONATION"},
        {s.ToolsInfo.Caption, "Tools info"},
        {s.ToolsInfo.actClose, "Close"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.english));

    // The long FFmpeg message is checked by its start, a middle piece, its two %s placeholders and
    // its closing period, not as a whole.
    const QString ffmpeg = s.Main.FFmpegNotExists;
    EXPECT_TRUE(ffmpeg.startsWith(u"Could not find FFmpeg encoder!\\n\\nRemember to extract ALL files"));
    EXPECT_TRUE(ffmpeg.contains(u"\\n\\nYou can download the latest version of %s from "));
    EXPECT_EQ(ffmpeg.count(u"%s"), 2);
    EXPECT_TRUE(ffmpeg.endsWith(u'.'));
}

TEST(AppStrings, SetENRestoresEveryText)
{
    TAppStrings s;
    // Every field is overwritten through its Text accessor first, so the comparison with a freshly
    // built table shows SetEN resets all of them, LanguageName included.
    for (const TAppStringKey &k : AppStringKeys())
        k.Text(s) = QStringLiteral("x");
    s.LanguageName = QStringLiteral("Klingon");
    s.SetEN();
    const TAppStrings english;
    for (const TAppStringKey &k : AppStringKeys())
        EXPECT_EQ(k.Get(s), k.Get(english)) << k.Key.data();
    EXPECT_EQ(s.LanguageName, u"English");
    EXPECT_FALSE(s.Main.Converting.isEmpty());
}

TEST(AppStrings, GlobalTableStartsInEnglish)
{
    // Equal addresses show AppStrings() hands back the same instance on every call.
    EXPECT_EQ(&AppStrings(), &AppStrings());
    EXPECT_EQ(AppStrings().Main.Ready, u"Ready");
}

}   // namespace
