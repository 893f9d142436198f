// The program options object: its change signal, its ranges and the settings file through it.
#include "core/app/ProgramOptions.h"

#include "core/app/SettingsFile.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Counts the object's changed() signals.
struct ChangeCount {
    explicit ChangeCount(TProgramOptions &o)
    {
        // Each changed() adds one to n; the tests reset n between cases.
        QObject::connect(&o, &TProgramOptions::changed, [this] { ++n; });
    }
    int n = 0;
};

}   // namespace

TEST(ProgramOptions, ChangedOnlyWhenAValueChanges)
{
    TProgramOptions o;
    ChangeCount changes(o);
    // The defaults are those of a first start, which the settings file's record has as well.
    const TMainSettings written;
    o.ReadFrom(written);
    EXPECT_EQ(changes.n, 0);
    EXPECT_EQ(o.Values().FileAnalysis, faFull);
    EXPECT_TRUE(o.Values().OpenFileAfterIconClick && o.Values().DragAcceptDirectories && o.Values().KeepDates
                && o.Values().ShowThumbnails);
    EXPECT_FALSE(o.Values().KeepFolderStructure);   // flat outputs unless asked

    struct Case {
        const char *name;
        std::function<void()> set;    // sets one option to a new value
        std::function<void()> same;   // sets it to the value it now holds
    };
    // look and edited are built before the cases so that set and same apply the very same values.
    // edited differs in two fields, which must still count as a single change.
    TGridLook look = o.Values().Grid;
    look.RowHeight = 31;
    TMainSettings edited = written;
    edited.ListFontSize = 14;
    edited.SimultaneousConversions = 1;
    // Each case changes one thing and then repeats it: set must emit exactly one changed(), and
    // same must emit none. The cases share o in order, so each one starts from the state left by
    // the ones before it.
    const Case cases[] = {
        {"look", [&] { o.SetGridLook(look); }, [&] { o.SetGridLook(look); }},
        {"analysis", [&] { o.SetFileAnalysis(faQuick); }, [&] { o.SetFileAnalysis(faQuick); }},
        {"icon click", [&] { o.SetOpenFileAfterIconClick(false); }, [&] { o.SetOpenFileAfterIconClick(false); }},
        {"folders", [&] { o.SetDragAcceptDirectories(false); }, [&] { o.SetDragAcceptDirectories(false); }},
        {"dates", [&] { o.SetKeepDates(false); }, [&] { o.SetKeepDates(false); }},
        {"pictures", [&] { o.SetShowThumbnails(false); }, [&] { o.SetShowThumbnails(false); }},
        {"folder trees", [&] { o.SetKeepFolderStructure(true); }, [&] { o.SetKeepFolderStructure(true); }},
        {"settings file", [&] { o.ReadFrom(edited); }, [&] { o.ReadFrom(edited); }},
        {"everything at once", [&] { o.Set(TProgramOptionValues()); }, [&] { o.Set(o.Values()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        changes.n = 0;
        c.set();
        EXPECT_EQ(changes.n, 1);
        c.same();
        EXPECT_EQ(changes.n, 1);
    }
    // The last case reset everything, so the values equal a default record. This shows that Set
    // replaces every field.
    EXPECT_EQ(o.Values(), TProgramOptionValues());

    // Out of range is clamped, and a value that clamps to the one held is no change.
    look = o.Values().Grid;
    look.RowHeight = 99;
    look.ListFontSize = 1;
    o.SetGridLook(look);
    // 99 is pulled down to RowHeightMax, and 1 is raised to ListFontSizeMin.
    EXPECT_EQ(o.Values().Grid.RowHeight, RowHeightMax);
    EXPECT_EQ(o.Values().Grid.ListFontSize, ListFontSizeMin);
    changes.n = 0;
    look.RowHeight = 120;
    // 120 clamps to the RowHeightMax already held, so this call emits nothing.
    o.SetGridLook(look);
    o.SetSimultaneousConversions(-3);
    EXPECT_EQ(o.Values().SimultaneousConversions, 1);
    o.SetSimultaneousConversions(MaxSimultaneousConversions() + 5);
    EXPECT_EQ(o.Values().SimultaneousConversions, MaxSimultaneousConversions());
    // The expected count implies that the value held here is 1. Then -3 clamps to 1 and is no
    // change, and raising to the maximum is a change only when the maximum is above 1.
    EXPECT_EQ(changes.n, MaxSimultaneousConversions() > 1 ? 1 : 0);
}

// The options reach tavrin.ini under their old keys and come back from it unchanged.
TEST(ProgramOptions, SettingsFileRoundTrip)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("tavrin.ini");
    TProgramOptions o;
    TProgramOptionValues v;
    // The values are given in the record's field order: 15 and 31 reach ListFontSize and
    // RowHeight, and the five false flags appear as the five grid =0 lines checked below.
    v.Grid = {QStringLiteral("DejaVu Sans"), 15, 31, false, false, false, false, false};
    v.FileAnalysis = faQuick;
    v.SimultaneousConversions = MaxSimultaneousConversions();
    v.OpenFileAfterIconClick = false;
    v.DragAcceptDirectories = false;
    v.KeepDates = false;
    v.ShowThumbnails = false;
    v.KeepFolderStructure = true;
    o.Set(v);
    TMainSettings s;
    o.WriteTo(s);
    // nullopt leaves the progress section out of the file.
    ASSERT_TRUE(SaveSettingsFile(ini, s, std::nullopt));
    const QString text = QString::fromUtf8(testsupport::readFile(ini));
    for (const QString &line :
         {QStringLiteral("ListFontName=DejaVu Sans"), QStringLiteral("ListFontSize=15"), QStringLiteral("RowHeight=31"),
          QStringLiteral("GridLines=0"), QStringLiteral("RowIndicator=0"), QStringLiteral("GridFooter=0"),
          QStringLiteral("AllowRowMoving=0"), QStringLiteral("AllowColumnMoving=0"),
          QStringLiteral("FileAnalysis=Quick"), QStringLiteral("OpenFileAfterIconClick=0"),
          QStringLiteral("DragAcceptDirectories=0"), QStringLiteral("KeepDates=0"), QStringLiteral("ShowThumbnails=0"),
          QStringLiteral("KeepFolderStructure=1"),
          QStringLiteral("SimultaneousConversions=%1").arg(MaxSimultaneousConversions())})
        EXPECT_TRUE(text.contains(line)) << line.toStdString();

    TProgramOptions back;
    ChangeCount changes(back);
    TAppParams params;
    // The base record is a default one, so every value compared below has to come from the file.
    // Positions are checked against the 1920 by 1080 size.
    const std::optional<TMainSettings> read = LoadSettingsFile(ini, TMainSettings(), {1920, 1080}, params);
    ASSERT_TRUE(read);
    back.ReadFrom(*read);
    EXPECT_EQ(back.Values(), v);
    // The whole record arrives in one ReadFrom, so all these changes together give one changed().
    EXPECT_EQ(changes.n, 1);
}
