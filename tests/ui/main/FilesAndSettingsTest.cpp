// Files entering the main window (dialog answers, folders, drops, list files) and the
// settings file across two starts.
#include "core/filelist/FileListModel.h"
#include "ui/kit/GridFooter.h"
#include "ui/main/FileGrid.h"
#include "ui/main/MainWindowFixture.h"

#include "support/gui/WindowParts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

using testsupport::command;
using testsupport::part;

namespace {

// Two real clips shared by the tests of this file.
struct Clips {
    // The clips live in a temporary directory that is removed when the static Clips is destroyed
    // at program exit. The tests compare AddFilesDir and BatDir against its path.
    QTemporaryDir dir;
    QString clip3gp, wav;
    // Stays false when no real FFmpeg is found or either clip cannot be made. The && chain stops
    // at the first failure, so no clip is attempted without FFmpeg, and tests that need the clips
    // skip on this flag instead of failing.
    bool ok = false;
    // Makes a two-second 3GP clip and a one-second 440 Hz sine WAV through FFmpeg's lavfi input.
    // The tests below expect the WAV to report one channel.
    Clips()
    {
        clip3gp = dir.filePath("clip.3gp");
        wav = dir.filePath("tone.wav");
        ok = !testsupport::realFFmpeg().isEmpty() && testsupport::make3gpClip(clip3gp, 2)
             && testsupport::makeClip(wav, {"-f", "lavfi", "-i", "sine=frequency=440:duration=1"});
    }
};

Clips &clips()
{
    // A function-local static is built on the first call only. The clips are made at most once per
    // test run, only if some test asks for them, and are shared by every test in this file.
    static Clips c;
    return c;
}

}   // namespace

TEST_F(MainWindowTest, AddingClipsFillsColumnsPerDepth)
{
    // Both FFmpeg (for the clips) and the MediaInfo library (for the columns) are needed, so
    // either one missing skips the test.
    if (!clips().ok || testsupport::realMediaInfoLibrary().isEmpty())
        GTEST_SKIP() << "needs FFmpeg and MediaInfo";
    TFormMain &w = start();
    // The list is cleared for each depth, so every row checked below was analysed at that depth
    // and not left over from the previous one.
    for (TFileAnalysis depth : {faNone, faQuick, faFull}) {
        w.FileList().Clear();
        w.ProgramOptions().SetFileAnalysis(depth);
        // Four names go in: the 3GP twice, the WAV and a text file. The duplicate is dropped and
        // the unsupported text file is not listed, so 4 names give 2 rows.
        w.AddFileNames({clips().clip3gp, clips().wav, clips().clip3gp, makeFile("readme.txt")});
        waitForIntake(w);
        // The depth is streamed into the failure message so a failing run shows which analysis
        // level broke.
        ASSERT_EQ(w.FileList().rowCount(), 2) << depth;
        const TFileListModel &m = w.FileList();
        auto cell = [&](int row, int col) { return m.data(m.index(row, col), Qt::DisplayRole).toString(); };
        EXPECT_EQ(cell(0, colStatus), "Ready");
        // With no analysis the file is still listed as Ready, but the duration and video columns
        // stay empty. The continue skips the checks that need analysis.
        if (depth == faNone) {
            EXPECT_EQ(cell(0, colDuration), "");
            EXPECT_EQ(cell(0, colVideo), "");
            continue;
        }
        EXPECT_EQ(cell(0, colDuration), "00:00:02");
        EXPECT_TRUE(cell(0, colVideo).endsWith("176 x 144")) << cell(0, colVideo).toStdString();
        EXPECT_EQ(cell(0, colVideoWidth), "176");
        EXPECT_FALSE(cell(0, colAudio).isEmpty());
        EXPECT_EQ(cell(1, colVideo), "");
        EXPECT_TRUE(cell(1, colAudio).contains("Channels: 1")) << cell(1, colAudio).toStdString();
        // The footer sums the durations of all rows: 2 s for the 3GP plus 1 s for the WAV gives
        // 00:00:03.
        EXPECT_EQ(w.Grid()->Footer()->Text(colDuration), "00:00:03");
    }
    // Both remembered folders follow the folder the files were added from.
    EXPECT_EQ(w.AddFilesDir(), clips().dir.path());
    EXPECT_EQ(w.BatDir(), clips().dir.path());
}

TEST_F(MainWindowTest, AddFolderWalksTheTreeAndSkipsUnsupported)
{
    TFormMain &w = start();
    makeFile("tree/a.3gp");
    makeFile("tree/b.txt");
    makeFile("tree/sub/c.mkv");
    makeFile("tree/sub/deeper/d.MP4");
    // A link back to the tree's own root would make the walk endless if it were followed.
    QFile::link(files.filePath("tree"), files.filePath("tree/sub/loop"));
    // Not entered, not listed, but counted for the notice.
    QFile::link("/", files.filePath("tree/root"));
    // A FIFO with a supported extension is not a regular file, so it is skipped and counted like
    // the two links.
    ASSERT_TRUE(testsupport::makeFifo(files.filePath("tree/sub/pipe.3gp")));
    w.AddFolder(files.filePath("tree"));
    waitForIntake(w);   // walked on the intake's worker
    // a.3gp, c.mkv and d.MP4 are listed, so the extension check ignores case. b.txt is left out as
    // unsupported and is not counted in the notice; the loop link, the root link and the pipe make
    // up the 3 that are.
    ASSERT_EQ(w.FileList().rowCount(), 3);
    EXPECT_TRUE(messages.shown.contains("Items skipped (not regular files): 3"))
        << messages.shown.join('|').toStdString();
    // Each row remembers the tree it came from, for outputs that keep its folders.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(w.FileList().Row(row).TreeRoot, files.filePath("tree")) << row;
    EXPECT_EQ(w.AddFolderDir(), files.filePath("tree"));
    EXPECT_EQ(w.Grid()->Footer()->Text(colNo), "3");
    // An empty folder name adds nothing, and the count stays at 3.
    w.AddFolder(QString());
    EXPECT_EQ(w.FileList().rowCount(), 3);
}

TEST_F(MainWindowTest, ThousandsOfDroppedFilesSortedAndNumbered)
{
    TFormMain &w = start();
    QStringList names;
    // The files are created in reverse order. Zero-padding to four digits (clip0007.3gp) makes
    // name order match number order, so the sorting can be checked at both ends.
    for (int i = 2999; i >= 0; --i)
        names << makeFile(QString("drop/clip%1.3gp").arg(i, 4, 10, QChar('0')), QByteArray());
    // An empty name, a file that does not exist and an unsupported .doc are added to the drop.
    // None of them is listed, so 3003 names give 3000 rows.
    names << "" << files.filePath("drop/missing.avi") << makeFile("drop/x.doc");
    w.DropNames(names);
    waitForIntake(w);
    ASSERT_EQ(w.FileList().rowCount(), 3000);
    EXPECT_EQ(w.FileList().GetNgShortFileName(0), "clip0000.3gp");
    EXPECT_EQ(w.FileList().GetNgShortFileName(2999), "clip2999.3gp");
    // The footer and the No. column both group thousands with a space: 3000 is shown as "3 000".
    EXPECT_EQ(w.Grid()->Footer()->Text(colNo), "3 000");
    EXPECT_EQ(w.FileList().data(w.FileList().index(2999, colNo), Qt::DisplayRole).toString(), "3 000");
    EXPECT_TRUE(command(w, "actConvert")->isEnabled());
}

TEST_F(MainWindowTest, DroppedFoldersAndListFiles)
{
    TFormMain &w = start();
    makeFile("dir/in.avi");
    // With folders not accepted, the dropped folder adds no rows, yet the add-files folder still
    // moves to the folder's parent.
    w.ProgramOptions().SetDragAcceptDirectories(false);
    w.DropNames({files.filePath("dir")});
    waitForIntake(w);
    EXPECT_EQ(w.FileList().rowCount(), 0);
    EXPECT_EQ(w.AddFilesDir(), files.path());   // the dropped folder's parent
    w.ProgramOptions().SetDragAcceptDirectories(true);
    // Once folders are accepted, the same drop is walked, and its row remembers the dropped folder
    // as its tree.
    w.DropNames({files.filePath("dir")});
    waitForIntake(w);
    ASSERT_EQ(w.FileList().rowCount(), 1);
    EXPECT_EQ(w.FileList().Row(0).TreeRoot, files.filePath("dir"));

    const QString listed = makeFile("listed.mkv");
    // A list file with an upper-case .LST extension and CRLF line ends: each line is taken as a
    // file name.
    const QString lst = makeFile("A.LST", (listed + "\r\n").toUtf8());
    const QString b = makeFile("b.3gp");
    w.FileList().Clear();
    w.DropNames({b, lst});
    waitForIntake(w);
    ASSERT_EQ(w.FileList().rowCount(), 2);
    EXPECT_EQ(w.FileList().GetNgFullFileName(0), listed);   // "A.LST" sorts before "b.3gp"
    EXPECT_EQ(w.FileList().GetNgFullFileName(1), b);
    // Files dropped or listed alone stay flat.
    EXPECT_TRUE(w.FileList().Row(0).TreeRoot.isEmpty());
    EXPECT_TRUE(w.FileList().Row(1).TreeRoot.isEmpty());
}

TEST_F(MainWindowTest, UnreadableListStopsTheDrop)
{
    TFormMain &w = start();
    // The list file does not exist. The whole drop is stopped, so z.3gp is not added even though
    // it exists, and one warning names the list file.
    const QString later = makeFile("z.3gp");
    w.DropNames({later, files.filePath("gone.lst")});
    waitForIntake(w);
    EXPECT_EQ(w.FileList().rowCount(), 0);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("gone.lst"));
}

TEST_F(MainWindowTest, SaveAndLoadFileList)
{
    TFormMain &w = start();
    QStringList names{makeFile("1.3gp"), makeFile("2.avi"), makeFile("3.mkv")};
    w.AddFileNames(names);
    // The second row is unchecked and the list is sorted by name in descending order before
    // saving, to see what the file keeps.
    w.FileList().SetChecked(1, false);
    w.FileList().sort(colFileName, Qt::DescendingOrder);
    const QString lst = files.filePath("saved.lst");
    ASSERT_TRUE(w.SaveFileListFile(lst));
    // The file holds every row, unchecked ones included, in the shown order with CRLF ends.
    // Descending order puts 3.mkv first and 1.3gp last.
    EXPECT_EQ(testsupport::readFile(lst), (names[2] + "\r\n" + names[1] + "\r\n" + names[0] + "\r\n").toUtf8());

    command(w, "actClearFileList")->trigger();
    ASSERT_TRUE(w.LoadFileListFile(lst));
    EXPECT_EQ(w.FileList().rowCount(), 3);
    // Check marks are not part of the file, so all three rows come back checked.
    EXPECT_EQ(w.FileList().GetNgCheckedCount(), 3);
    EXPECT_TRUE(command(w, "actSaveFileList")->isEnabled());

    // Garbage and another encoding.
    QByteArray junk("\xff\xfe\x00garbage");
    // The list contains stray bytes, a NUL, empty lines and control bytes, followed by a path
    // whose é is a single Latin-1 byte rather than UTF-8.
    junk += "\n\n\x01\x02\x03\r\n" + QDir::toNativeSeparators(files.path()).toLatin1() + "/caf\xE9.avi\r\n";
    const QString cafe = makeFile("café.avi");
    const QString bad = makeFile("bad.lst", junk);
    command(w, "actClearFileList")->trigger();
    // Loading such a file still succeeds, and at most the one path line can become a row.
    EXPECT_TRUE(w.LoadFileListFile(bad));
    EXPECT_LE(w.FileList().rowCount(), 1);
    // Saving into a directory that does not exist fails.
    EXPECT_FALSE(w.SaveFileListFile(files.filePath("no/dir/x.lst")));
    EXPECT_EQ(messages.kinds.count(TMessageKind::Warning), 1);   // besides the questions of Clear list
    (void)cafe;
}

TEST_F(MainWindowTest, SettingsRoundTrip)
{
    {
        TFormMain &w = start();
        // The first start writes no settings file; it appears only on close.
        EXPECT_FALSE(QFile::exists(iniName()));
        w.resize(900, 640);
        w.move(30, 40);
        part<QComboBox>(w, "cbOutputExists")->setCurrentIndex(2);
        part<QComboBox>(w, "cbAfterConversion")->setCurrentIndex(1);
        part<QRadioButton>(w, "rbOutDir")->setChecked(true);
        part<QLineEdit>(w, "edOutDir")->setText("/videos/out");
        w.Grid()->SetColumnWidth(colDirectory, 333);
        w.Grid()->SetColumnPosition(colStatus, 2);
        w.Grid()->SetColumnVisible(colVideoFPS, true);
        w.Grid()->SetColumnVisible(colAudio, false);
        w.Grid()->SetColumnWidth(colAudio, 111);
        TProgramOptionValues options = w.ProgramOptions().Values();
        options.Grid.GridLines = false;
        options.Grid.RowHeight = 28;
        options.Grid.ListFontName = "DejaVu Sans";
        options.Grid.ListFontSize = 15;
        options.FileAnalysis = faQuick;
        options.DragAcceptDirectories = false;
        w.ProgramOptions().Set(options);
        w.UpdateInitialFolders(files.path());
        w.close();
    }
    ASSERT_TRUE(QFile::exists(iniName()));
    const QString ini = QString::fromUtf8(testsupport::readFile(iniName()));
    EXPECT_TRUE(ini.contains("FileAnalysis=Quick"));
    EXPECT_TRUE(ini.contains("colStatus_Position=2"));
    // EscExit is not written when it was never set, which keeps Esc disabled on later starts.
    EXPECT_FALSE(ini.contains("EscExit"));

    TFormMain &w = start();
    EXPECT_EQ(w.size(), QSize(900, 640));
    EXPECT_EQ(w.pos(), QPoint(30, 40));
    EXPECT_EQ(part<QComboBox>(w, "cbOutputExists")->currentIndex(), 2);
    EXPECT_EQ(part<QComboBox>(w, "cbAfterConversion")->currentIndex(), 1);
    EXPECT_TRUE(part<QRadioButton>(w, "rbOutDir")->isChecked());
    EXPECT_EQ(part<QLineEdit>(w, "edOutDir")->text(), "/videos/out");
    EXPECT_EQ(w.Grid()->ColumnWidth(colDirectory), 333);
    EXPECT_EQ(w.Grid()->ColumnPosition(colStatus), 2);
    EXPECT_TRUE(w.Grid()->ColumnVisible(colVideoFPS));
    EXPECT_FALSE(w.Grid()->ColumnVisible(colAudio));
    EXPECT_EQ(w.Grid()->ColumnWidth(colAudio), 111);
    EXPECT_FALSE(w.Grid()->GridLines());
    EXPECT_EQ(w.Grid()->RowHeight(), 28);
    EXPECT_EQ(w.Grid()->ListFontSize(), 15);
    EXPECT_EQ(w.Grid()->HeaderHeight(), 34);
    EXPECT_FALSE(w.ProgramOptions().Values().DragAcceptDirectories);
    EXPECT_EQ(w.AddFilesDir(), files.path());
    // With a settings file and no EscExit, Esc does nothing, also after a run.
    EXPECT_FALSE(command(w, "actEsc")->isEnabled());
    w.EnableAll();
    EXPECT_FALSE(command(w, "actEsc")->isEnabled());
}

TEST_F(MainWindowTest, HandEditedSettingsAreClamped)
{
    // The hand-edited file has out-of-range, non-numeric and misspelled values, a comment line and
    // a line of binary bytes, none of which may stop the start.
    ASSERT_TRUE(testsupport::writeFile(
        iniName(), "; hand edited\r\n[MAIN]\r\nLeft=-50000\r\nTop=-1\r\nWidth=abc\r\nRowHeight=5\r\nListFontSize=30\r\n"
                   "colStatus_Position=77\r\ncbOutputExists=7\r\nEscExit=yes\r\nFileAnalysis=none\r\nGridLines=junk\r\n"
                   "OutputFormat=mpg\r\nDefaultVideoCodec= h.264 \r\nLanguageIni=Missing.ini\r\n\x01\x02\xff\r\n"));
    TFormMain &w = start();
    // A negative Left or Top is brought up to 0.
    EXPECT_EQ(w.pos().y(), 0);
    EXPECT_EQ(w.pos().x(), 0);
    // The non-numeric width falls back to the first-start width of 870.
    EXPECT_EQ(w.width(), 870);
    // A row height of 5 is raised to 12, and a font size of 30 is lowered to 20.
    EXPECT_EQ(w.Grid()->RowHeight(), 12);
    EXPECT_EQ(w.Grid()->ListFontSize(), 20);
    EXPECT_EQ(w.Grid()->HeaderHeight(), 34);
    // The out-of-range column position 77 comes back as 28.
    EXPECT_EQ(w.Grid()->ColumnPosition(colStatus), 28);
    // Index 7 is not a valid choice, so the first entry is used instead.
    EXPECT_EQ(part<QComboBox>(w, "cbOutputExists")->currentIndex(), 0);
    // "yes" is not taken as turning EscExit on.
    EXPECT_FALSE(command(w, "actEsc")->isEnabled());
    // The unreadable GridLines value keeps grid lines on.
    EXPECT_TRUE(w.Grid()->GridLines());
    // The value " h.264 " with its surrounding spaces still gives codec 2.
    EXPECT_EQ(w.Conversion().DefaultVideoCodec(), 2);
    EXPECT_EQ(w.Conversion().Encoder().OutputFormat, ofMPG);
    // The missing language file leaves the English texts in place.
    EXPECT_EQ(command(w, "actConvert")->text(), "Convert checked files");
    w.close();
    // The comment and the unknown line survive the save.
    EXPECT_TRUE(testsupport::readFile(iniName()).contains("; hand edited"));
}

TEST_F(MainWindowTest, MaximizedCloseKeepsNormalGeometry)
{
    ASSERT_TRUE(testsupport::writeFile(iniName(), "[MAIN]\nLeft=12\nTop=13\nWidth=800\nHeight=600\n"));
    {
        TFormMain &w = start();
        // The window is closed while maximised, to see which geometry gets written.
        w.showMaximized();
        QApplication::processEvents();
        w.close();
    }
    const QString ini = QString::fromUtf8(testsupport::readFile(iniName()));
    // The maximised state is saved separately, while Left and Width keep the normal geometry read
    // from the file, not the maximised size.
    EXPECT_TRUE(ini.contains("Maximized=1"));
    EXPECT_TRUE(ini.contains("Left=12"));
    EXPECT_TRUE(ini.contains("Width=800"));
}

TEST_F(MainWindowTest, NamesThatAreNotUtf8AreRefusedWithOneWarning)
{
    TFormMain &w = start();
    makeFile("raw/x1.3gp");
    makeFile("raw/x2.3gp");
    makeFile("raw/ok.3gp");
    // Two file names are given bytes that are not valid UTF-8, so they cannot be represented
    // faithfully as a QString.
    ASSERT_TRUE(testsupport::renameToRawName(files.filePath("raw/x1.3gp"), "bad\xff.3gp"));
    ASSERT_TRUE(testsupport::renameToRawName(files.filePath("raw/x2.3gp"), "worse\xfe.3gp"));
    w.AddFolder(files.filePath("raw"));
    waitForIntake(w);
    ASSERT_EQ(w.FileList().rowCount(), 1);
    EXPECT_EQ(w.FileList().GetNgShortFileName(0), "ok.3gp");
    // Both bad names are reported together in a single warning rather than one warning each, and
    // only ok.3gp is listed.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("Tavrin: The file name is not valid UTF-8.")) << warnings[0].toStdString();
    // The warning shows each undecodable byte as the U+FFFD replacement character.
    EXPECT_TRUE(warnings[0].contains(files.filePath(QStringLiteral("raw/bad\uFFFD.3gp")))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("worse\uFFFD.3gp")));
    // As dropped (a URL decoded the same way) and as the start-up argument.
    w.DropNames({files.filePath(QStringLiteral("raw/bad\uFFFD.3gp"))});
    waitForIntake(w);
    EXPECT_EQ(warnings.size(), 2);
    EXPECT_EQ(w.FileList().rowCount(), 1);
    // The raw names are removed by their bytes, since their QString paths do not lead back to
    // them.
    EXPECT_TRUE(testsupport::removeRawName(files.filePath("raw"), "bad\xff.3gp"));
    EXPECT_TRUE(testsupport::removeRawName(files.filePath("raw"), "worse\xfe.3gp"));
}
