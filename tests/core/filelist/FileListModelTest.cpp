// The file list: intake rules, check commands, removal, footer, command state and sorting.
#include "core/filelist/FileIntake.h"
#include "core/filelist/FileListFooter.h"
#include "core/filelist/GridInfo.h"
#include "core/filelist/SupportedExtensions.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Tools with Depth faNone, used for every add in this file.
TAnalysisTools noAnalysis()
{
    TAnalysisTools t;
    t.Depth = faNone;
    return t;
}

// Fixture: a temporary folder and one model that each test fills through add() or AppendRow.
class FileListTest : public ::testing::Test
{
protected:
    // Writes the given bytes (default "x") under a name relative to the fixture folder and returns
    // the full path.
    QString file(const QString &rel, const QByteArray &bytes = "x")
    {
        const QString p = dir.filePath(rel);
        EXPECT_TRUE(testsupport::writeFile(p, bytes));
        return p;
    }
    // Adds through the intake rules, passing true as every intake call in these tests does, and
    // returns the intake verdict.
    TAddResult add(const QString &name) { return AddToList(model, name, true, noAnalysis()); }

    QTemporaryDir dir;
    TFileListModel model;
};

}   // namespace

// Trace: a.3gp (5 bytes) is Added. movie.MKV is Missing until the file exists, then Added, so
// extension matching ignores case. a.3gp is a Duplicate again by a "./sub/../" path, even though
// sub does not exist. A .txt file, a name without an extension and "" are Unsupported. The folder
// named folder.mkv is Missing.
TEST_F(FileListTest, IntakeRefusesUnsupportedDuplicateMissingAndDirectories)
{
    const QString a = file("a.3gp", "12345");
    file("notes.txt");
    file("noext");
    QDir(dir.path()).mkpath("folder.mkv");
    EXPECT_EQ(add(a), TAddResult::Added);
    EXPECT_EQ(add(dir.filePath("movie.MKV")), TAddResult::Missing);
    file("movie.MKV");
    EXPECT_EQ(add(dir.filePath("movie.MKV")), TAddResult::Added);
    EXPECT_EQ(add(a), TAddResult::Duplicate);
    EXPECT_EQ(add(dir.path() + "/./sub/../a.3gp"), TAddResult::Duplicate);
    EXPECT_EQ(add(dir.filePath("notes.txt")), TAddResult::Unsupported);
    EXPECT_EQ(add(dir.filePath("noext")), TAddResult::Unsupported);
    EXPECT_EQ(add(dir.filePath("folder.mkv")), TAddResult::Missing);
    EXPECT_EQ(add(""), TAddResult::Unsupported);
    // Linux names differ by letter case: A.3GP is another file.
    EXPECT_EQ(add(dir.filePath("A.3GP")), TAddResult::Missing);
    file("A.3GP");
    EXPECT_EQ(add(dir.filePath("A.3GP")), TAddResult::Added);

    // The three rows are a.3gp, movie.MKV and A.3GP, in the order they were added.
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.GetNgFullFileName(0), a);
    EXPECT_EQ(model.GetNgDirectory(0), dir.path());
    EXPECT_EQ(model.GetNgShortFileName(0), "a.3gp");
    // The size column holds the byte count, 5 for "12345".
    EXPECT_EQ(model.Row(0).Num[colSize], 5);
    EXPECT_EQ(model.data(model.index(0, colStatus), Qt::DisplayRole).toString(), "Ready");
    // A row without analysis shows "0" in the audio codec ID column, not an empty cell.
    EXPECT_EQ(model.data(model.index(0, colAudioCodecID), Qt::DisplayRole).toString(), "0");
    // The number column shows the 1-based position at add time, so row 2 shows "3".
    EXPECT_EQ(model.data(model.index(2, colNo), Qt::DisplayRole).toString(), "3");
    // Row indexes outside the list, above or below, give an empty name.
    EXPECT_EQ(model.GetNgFullFileName(3), "");
    EXPECT_EQ(model.GetNgFullFileName(-1), "");
}

// A relative name is resolved against the working directory when it is added and kept as an
// absolute path; "./rel.3gp" then matches it as a duplicate.
TEST_F(FileListTest, RelativeNamesResolveAgainstWorkingDirectory)
{
    file("rel.3gp");
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_EQ(add("rel.3gp"), TAddResult::Added);
    EXPECT_EQ(add("./rel.3gp"), TAddResult::Duplicate);
    QDir::setCurrent(old);
    EXPECT_EQ(model.GetNgFullFileName(0), dir.filePath("rel.3gp"));
}

// A link to an existing file is taken; a link whose target is gone counts as Missing.
TEST_F(FileListTest, SymlinkedFileIsAddedDanglingLinkIsNot)
{
    const QString target = file("t.mp4");
    QFile::link(target, dir.filePath("link.mp4"));
    QFile::link(dir.filePath("gone.mp4"), dir.filePath("dangling.mp4"));
    EXPECT_EQ(add(dir.filePath("link.mp4")), TAddResult::Added);
    EXPECT_EQ(add(dir.filePath("dangling.mp4")), TAddResult::Missing);
}

// Trace: f0..f4 are all checked. Rows 1 and 3 are unchecked, and RemoveChecked keeps only f1 and
// f3, so it removes the checked rows. After f0 is added back checked, inverting leaves f1 and f3
// checked (2). Unchecking rows 0 and 2 (f1, and f0 already unchecked) leaves 1.
TEST_F(FileListTest, CheckCommandsRemovalAndRenumbering)
{
    for (int i = 0; i < 5; ++i)
        add(file(QString("f%1.avi").arg(i)));
    EXPECT_EQ(model.GetNgCheckedCount(), 5);
    model.SetChecked(1, false);
    model.SetChecked(3, false);
    model.RemoveChecked();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.GetNgShortFileName(0), "f1.avi");
    EXPECT_EQ(model.GetNgShortFileName(1), "f3.avi");
    // RenumNg rewrites the number column from 1 in row order.
    model.RenumNg();
    EXPECT_EQ(model.Row(0).Num[colNo], 1);
    EXPECT_EQ(model.Row(1).Num[colNo], 2);
    // Removed names may come back.
    EXPECT_EQ(add(dir.filePath("f0.avi")), TAddResult::Added);
    EXPECT_EQ(add(dir.filePath("f1.avi")), TAddResult::Duplicate);

    model.InvertChecks();
    EXPECT_EQ(model.GetNgCheckedCount(), 2);
    model.SetCheckedRows({0, 2}, false);
    EXPECT_EQ(model.GetNgCheckedCount(), 1);
    model.SetAllChecked(true);
    model.RemoveChecked();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.GetNgCheckedCount(), 0);
}

// The check box lives in the Active column and is set through CheckStateRole. Other columns refuse
// edits, and setData returns false for them.
TEST_F(FileListTest, UserTogglesCheckBoxThroughTheModel)
{
    add(file("a.3gp"));
    const QModelIndex box = model.index(0, colActive);
    EXPECT_TRUE(model.flags(box) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(model.setData(box, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(model.IsChecked(0));
    EXPECT_FALSE(model.setData(model.index(0, colStatus), "x", Qt::EditRole));
}

// Only checked rows feed the totals: 1024 + 512 = 1536 bytes shows as "1.50 KB", and 2 × 30000 ms
// shows as "00:01:00". Averages leave out zeros: bitrate (96 + 97) / 2 = 96.50, fps 15 / 1 since
// b's 0 is skipped. Columns with no nonzero value, or no checked rows, show "". The number column
// always counts every row.
TEST_F(FileListTest, FooterCountsSumsAndAverages)
{
    EXPECT_EQ(CalcFooter(model)[colNo], "");
    // Builds rows directly with MakeFileRow and AppendRow, so the numbers are set by hand and no
    // intake check runs.
    auto row = [&](const QString &name, double size, double br, double fps, bool checked) {
        TFileRow r = MakeFileRow(file(name), checked);
        r.Num[colSize] = size;
        r.Num[colVideoBitrate] = br;
        r.Num[colVideoFPS] = fps;
        r.Num[colDuration] = 30000;
        model.AppendRow(r);
    };
    row("a.3gp", 1024, 96, 15, true);
    row("b.3gp", 512, 97, 0, true);
    row("c.3gp", 99999, 500, 30, false);
    TFooterTexts f = CalcFooter(model);
    EXPECT_EQ(f[colNo], "3");
    EXPECT_EQ(f[colActive], "2");
    EXPECT_EQ(f[colSize], "1.50 KB");
    EXPECT_EQ(f[colDuration], "00:01:00");
    EXPECT_EQ(f[colVideoBitrate], "AVG  96.50");
    EXPECT_EQ(f[colVideoFPS], "AVG  15.00");
    EXPECT_EQ(f[colVideoBpp], "");
    EXPECT_EQ(f[colAudioStreamSize], "");

    model.SetAllChecked(false);
    f = CalcFooter(model);
    EXPECT_EQ(f[colNo], "3");
    EXPECT_EQ(f[colActive], "0");
    EXPECT_EQ(f[colSize], "");
    EXPECT_EQ(f[colVideoBitrate], "");
}

// The footer is kept up to date as the list changes. After each change it must equal the footer of
// a fresh model built by appending the same rows, which serves as the reference.
TEST_F(FileListTest, RunningFooterTotalsFollowEveryChange)
{
    // Rows with sizes, durations and averaged values, some of them 0 (left out of averages).
    auto row = [&](int i) {
        // A row is checked when i % 3 != 0, so rows 0, 3, 6 and 9 start unchecked.
        TFileRow r = MakeFileRow(file(QString("r%1.3gp").arg(i)), i % 3 != 0);
        r.Num[colSize] = 1000.0 * (i + 1);
        r.Num[colDuration] = 1500 * i;
        r.Num[colVideoBitrate] = i % 4 == 0 ? 0 : 90 + i;
        r.Num[colVideoFPS] = 15 + 0.25 * (i % 2);   // binary fractions: sums exact in any order
        // Multiples of 0.125 are binary fractions too, so their sums do not depend on order.
        r.Num[colVideoBpp] = 0.125 * (i % 5);
        r.Num[colAudioStreamSize] = i % 2 ? 333 : 0;
        return r;
    };
    for (int i = 0; i < 12; ++i)
        model.AppendRow(row(i));
    // The same rows in their present state, appended to a fresh list: its totals are right.
    auto expectSameAsFresh = [&](const char *after) {
        TFileListModel fresh;
        for (int i = 0; i < model.rowCount(); ++i)
            fresh.AppendRow(model.Row(i));
        EXPECT_EQ(CalcFooter(model), CalcFooter(fresh)) << after;
    };
    expectSameAsFresh("append");
    model.SetChecked(0, true);
    model.SetChecked(4, false);
    expectSameAsFresh("single checks");
    model.SetCheckedRows({1, 3, 6, 9}, false);
    expectSameAsFresh("selected rows");
    model.InvertChecks();
    expectSameAsFresh("invert");
    // The sort runs first, so the removal indexes refer to sorted positions.
    model.sort(colSize, Qt::DescendingOrder);
    // Index 5 is given twice and removed once, and 40 lies past the end and is ignored, so 12 − 3
    // = 9 rows remain.
    model.RemoveRowsAt({0, 5, 5, 11, 40});
    EXPECT_EQ(model.rowCount(), 9);
    expectSameAsFresh("remove rows");
    model.RemoveChecked();
    expectSameAsFresh("remove checked");
    EXPECT_EQ(CalcFooter(model)[colSize], "");   // nothing checked is left: no total
    model.SetAllChecked(true);
    expectSameAsFresh("check all");
    // After Clear the footer equals a default-constructed TFooterTexts.
    model.Clear();
    EXPECT_EQ(CalcFooter(model), TFooterTexts());
}

// Indexes may come in any order: {4, 1, 2} removes f1, f2 and f4, which leaves f0, f3 and f5. f2
// was the one unchecked row, so 3 checked rows remain. f1 can be added again, and f3 is still a
// duplicate.
TEST_F(FileListTest, RemovingRowsKeepsNamesAndChecksConsistent)
{
    for (int i = 0; i < 6; ++i)
        add(file(QString("f%1.avi").arg(i)));
    model.SetChecked(2, false);
    model.RemoveRowsAt({4, 1, 2});
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.GetNgShortFileName(0), "f0.avi");
    EXPECT_EQ(model.GetNgShortFileName(1), "f3.avi");
    EXPECT_EQ(model.GetNgShortFileName(2), "f5.avi");
    EXPECT_EQ(model.GetNgCheckedCount(), 3);
    EXPECT_EQ(model.Row(1).Num[colNo], 4);   // numbers stay until renumbered
    EXPECT_EQ(add(dir.filePath("f1.avi")), TAddResult::Added);
    EXPECT_EQ(add(dir.filePath("f3.avi")), TAddResult::Duplicate);
    // An empty index set removes nothing.
    model.RemoveRowsAt({});
    EXPECT_EQ(model.rowCount(), 4);
}

// The grid numbers are read as rows, checked, unchecked, selected, selected-and-checked and
// selected-and-unchecked. Convert, SaveBat and RemoveChecked need a checked row; CheckAll needs an
// unchecked one. The selection commands need a selected row of the opposite state, and the
// list-wide commands need any row. The last case has nothing selected, so both selection commands
// are off.
TEST(GridRules, CommandState)
{
    struct Case {
        TGridInfo g;
        bool convert, checkAll, uncheckAll, checkSel, uncheckSel, save;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, false, false, false, false, false, false},
        {{3, 3, 0, 1, 1, 0}, true, false, true, false, true, true},
        {{3, 0, 3, 2, 0, 2}, false, true, false, true, false, true},
        {{3, 1, 2, 0, 0, 0}, true, true, true, false, false, true},
    };
    for (const Case &c : cases) {
        const TCommandState s = DeriveCommandState(c.g, false, QString(), false);
        EXPECT_EQ(s.Convert, c.convert);
        EXPECT_EQ(s.SaveBat, c.convert);
        EXPECT_EQ(s.RemoveChecked, c.convert);
        EXPECT_EQ(s.CheckAll, c.checkAll);
        EXPECT_EQ(s.UncheckAll, c.uncheckAll);
        EXPECT_EQ(s.CheckSelected, c.checkSel);
        EXPECT_EQ(s.UncheckSelected, c.uncheckSel);
        EXPECT_EQ(s.SaveFileList, c.save);
        EXPECT_EQ(s.ClearFileList, c.save);
        EXPECT_EQ(s.InvertSelection, c.save);
        EXPECT_EQ(s.ShowHideFileInfo, c.save);
    }
    // With the second argument false, the caption leaves out the given directory and shows empty
    // quotes.
    EXPECT_EQ(DeriveCommandState({}, false, "/x", false).ExploreDirectoryCaption, "Open directory \"\"");
    const TCommandState s = DeriveCommandState({}, true, "/clips", true);
    EXPECT_EQ(s.ExploreDirectoryCaption, "Open directory \"/clips\"");
    EXPECT_TRUE(s.ExploreDirectory);
    EXPECT_TRUE(s.OutDirControls);
}

// Index 9 is past the end and is not counted, so 2 rows are selected: row 0, which is unchecked,
// and row 1, which is checked.
TEST_F(FileListTest, GridInfoCountsSelection)
{
    for (int i = 0; i < 4; ++i)
        add(file(QString("g%1.avi").arg(i)));
    model.SetChecked(0, false);
    const TGridInfo g = GetGridInfo(model, {0, 1, 9});
    EXPECT_EQ(g.RowCount, 4);
    EXPECT_EQ(g.CheckedCount, 3);
    EXPECT_EQ(g.UncheckedCount, 1);
    EXPECT_EQ(g.SelectedCount, 2);
    EXPECT_EQ(g.SelectedCheckedCount, 1);
    EXPECT_EQ(g.SelectedUncheckedCount, 1);
}

// Sorting by size in descending order keeps b before C for their equal 10, so the sort is stable.
// Numbers move with their rows: a keeps 2. By name, a, b, C sort without regard to case. moveRow
// puts C first, and the name lookup still finds it.
TEST_F(FileListTest, SortIsStableAndKeepsNumbers)
{
    auto row = [&](const QString &name, double size) {
        TFileRow r = MakeFileRow(file(name), true);
        r.Num[colSize] = size;
        model.AppendRow(r);
    };
    row("b.avi", 10);
    row("a.avi", 20);
    row("C.avi", 10);
    model.sort(colSize, Qt::DescendingOrder);
    EXPECT_EQ(model.GetNgShortFileName(0), "a.avi");
    EXPECT_EQ(model.GetNgShortFileName(1), "b.avi");
    EXPECT_EQ(model.GetNgShortFileName(2), "C.avi");
    EXPECT_EQ(model.Row(0).Num[colNo], 2);
    model.sort(colFileName, Qt::AscendingOrder);
    EXPECT_EQ(model.GetNgShortFileName(2), "C.avi");
    EXPECT_TRUE(model.moveRow({}, 2, {}, 0));
    EXPECT_EQ(model.GetNgShortFileName(0), "C.avi");
    EXPECT_EQ(model.GetNgFullFileName(1), dir.filePath("a.avi"));
    EXPECT_TRUE(model.IsFileOnList(dir.filePath("C.avi")));
}

// The extension check looks only at the last path segment, after its final dot. It ignores case
// ("True-HD"), accepts hyphenated extensions, and rejects a dot inside a folder name or a trailing
// dot.
TEST(SupportedExtensionsTest, TableAndPattern)
{
    EXPECT_EQ(SupportedExtensions().size(), 77);
    EXPECT_TRUE(IsSupportedFile("x.dts-hd"));
    EXPECT_TRUE(IsSupportedFile("/a/b.c/clip.True-HD"));
    EXPECT_FALSE(IsSupportedFile("/a/b.mkv/clip"));
    EXPECT_FALSE(IsSupportedFile("clip."));
    // The pattern joins the table as "*.ext" entries separated by ";", in table order.
    EXPECT_TRUE(SupportedExtensionsPattern().startsWith("*.webm;*.avi;*.divx;"));
    EXPECT_TRUE(SupportedExtensionsPattern().endsWith(";*.m4r;*.tta"));
}

// ChangeRowSettings runs the callback on each listed row's settings, and the edits keep start, end
// and rotation in that order. Rotation 90 reaches both rows, and the end of 12.5 reaches only row
// 1.
TEST_F(FileListTest, RowSettingsChangeAndFallBackToTheBatch)
{
    add(file("a.3gp"));
    add(file("b.3gp"));
    model.ChangeRowSettings({0, 1}, [](TRowSettings &s) { s.Edits.Rotate = 90; });
    model.ChangeRowSettings({1}, [](TRowSettings &s) { s.Edits.End = 12.5; });
    ASSERT_TRUE(model.Row(0).Own && model.Row(1).Own);
    EXPECT_EQ(model.Row(0).Own->Edits, (TClipEdits{std::nullopt, std::nullopt, 90}));
    EXPECT_EQ(model.Row(1).Own->Edits, (TClipEdits{std::nullopt, 12.5, 90}));
    // Nothing of its own left: the row converts with the batch's settings again.
    model.ChangeRowSettings({0}, [](TRowSettings &s) { s.Edits.Rotate = 0; });
    EXPECT_FALSE(model.Row(0).Own);
}
