// Saving and loading file list files.
#include "core/filelist/FileListFile.h"

#include "core/app/WriteFailure.h"

#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Fixture shared by the file list tests: a temporary folder holding three one-byte clips, their
// full paths in creation order, and an empty model.
class ListFileTest : public ::testing::Test
{
protected:
    // The Depth is set before any file is made, and every add in this fixture goes through these
    // tools.
    void SetUp() override
    {
        tools.Depth = faNone;
        // "c d.avi" holds a space; the save test expects it written as it is, with no quoting.
        for (const char *n : {"a.3gp", "b.mp4", "c d.avi"})
            names << make(n);
    }
    // Writes the single byte "x" under the fixture folder and returns the full path; a failed
    // write is reported by the expectation, but the path is still returned.
    QString make(const QString &n)
    {
        const QString p = dir.filePath(n);
        EXPECT_TRUE(testsupport::writeFile(p, "x"));
        return p;
    }
    TAnalysisTools tools;
    QTemporaryDir dir;
    QStringList names;
    TFileListModel model;
};

}   // namespace

// Row 1 is unchecked before saving, yet all three rows are written, so saving ignores checks.
// Loading adds every line checked, and a second load of the same list meets only duplicates.
TEST_F(ListFileTest, SaveWritesEveryRowWithCrLfAndLoadAddsThemChecked)
{
    AddFiles(model, names, tools);
    model.SetChecked(1, false);
    const QString lst = dir.filePath("list.lst");
    ASSERT_TRUE(SaveFileList(model, lst));
    // Every line ends in CR LF, the last one too, so for three names the expected bytes are
    // "<dir>/a.3gp\r\n<dir>/b.mp4\r\n<dir>/c d.avi\r\n".
    EXPECT_EQ(testsupport::readFile(lst), (names.join("\r\n") + "\r\n").toUtf8());

    TFileListModel loaded;
    ASSERT_TRUE(LoadFileList(loaded, lst, tools));
    ASSERT_EQ(loaded.rowCount(), 3);
    EXPECT_EQ(loaded.GetNgCheckedCount(), 3);
    EXPECT_EQ(loaded.GetNgFullFileName(2), names[2]);
    // Loading it again adds nothing.
    LoadFileList(loaded, lst, tools);
    EXPECT_EQ(loaded.rowCount(), 3);
}

// A model with no rows gives a file of zero bytes, not even a lone line end.
TEST_F(ListFileTest, EmptyListSavesEmptyFile)
{
    const QString lst = dir.filePath("empty.lst");
    ASSERT_TRUE(SaveFileList(model, lst));
    EXPECT_TRUE(testsupport::readFile(lst).isEmpty());
}

// The parent folders do not exist and are not created, so the save reports failure.
TEST_F(ListFileTest, SaveIntoMissingFolderFailsWithoutTrace)
{
    AddFiles(model, names, tools);
    EXPECT_FALSE(SaveFileList(model, dir.filePath("no/such/dir/x.lst")));
}

// Absolute names lose their "." segments ("/clips/./a.3gp" becomes "/clips/a.3gp"); relative names
// come back unchanged, even "./a.3gp".
TEST_F(ListFileTest, LinesAreTidiedAndGarbageSkipped)
{
    EXPECT_EQ(FileListLineToName("/clips/./a.3gp"), "/clips/a.3gp");
    EXPECT_EQ(FileListLineToName("a.3gp"), "a.3gp");
    EXPECT_EQ(FileListLineToName("/a.3gp"), "/a.3gp");
    EXPECT_EQ(FileListLineToName("./a.3gp"), "./a.3gp");

    const QString lst = dir.filePath("mixed.lst");
    // Lines end in LF, bare CR and CR LF alike, with an empty line between them. Of these, only
    // "<dir>/./a.3gp" and the relative "b.mp4" name a supported file that exists.
    QByteArray body = (dir.path() + "/./a.3gp\n\n" + dir.path() + "/missing.avi\r").toUtf8();
    // The length is given explicitly because the literal starts with a NUL byte, which would
    // otherwise end the array at once.
    body += QByteArray("\x00\x01\xff garbage\r\n", 14) + "notes.txt\rb.mp4\r\n";
    ASSERT_TRUE(testsupport::writeFile(lst, body));
    const QString old = QDir::currentPath();
    // The relative "b.mp4" line resolves against the working directory, which is switched back
    // right after the load.
    QDir::setCurrent(dir.path());
    ASSERT_TRUE(LoadFileList(model, lst, tools));
    QDir::setCurrent(old);
    ASSERT_EQ(model.rowCount(), 2);
    // Rows keep the order of the lines in the list file.
    EXPECT_EQ(model.GetNgFullFileName(0), names[0]);
    EXPECT_EQ(model.GetNgFullFileName(1), names[1]);
}

// The same loader reads three encodings: UTF-8 with a byte-order mark, bare single-byte
// Windows-1252 (0xE9 is é), and UTF-16LE with the FF FE mark. Each one gives back the full path.
TEST_F(ListFileTest, EncodingsAreDetected)
{
    const QString utf8Name = make("ünïcødé 日本.3gp");
    const QString latinName = make("café.avi");
    QByteArray bom = "\xEF\xBB\xBF" + utf8Name.toUtf8() + "\r\n";
    testsupport::writeFile(dir.filePath("u8.lst"), bom);
    QByteArray cp1252 = dir.path().toUtf8() + "/caf\xE9.avi\r\n";
    testsupport::writeFile(dir.filePath("w.lst"), cp1252);
    QString u16text = utf8Name + "\r\n";
    QByteArray u16("\xFF\xFE");
    // utf16() yields the string's 16-bit units in host order; on a little-endian host they match
    // the FF FE mark written before them.
    u16.append(reinterpret_cast<const char *>(u16text.utf16()), u16text.size() * 2);
    testsupport::writeFile(dir.filePath("u16.lst"), u16);

    EXPECT_EQ(ReadFileList(dir.filePath("u8.lst")), QStringList{utf8Name});
    EXPECT_EQ(ReadFileList(dir.filePath("w.lst")), QStringList{latinName});
    EXPECT_EQ(ReadFileList(dir.filePath("u16.lst")), QStringList{utf8Name});

    LoadFileList(model, dir.filePath("u8.lst"), tools);
    ASSERT_EQ(model.rowCount(), 1);
    // Saved again as UTF-8 without byte-order mark.
    SaveFileList(model, dir.filePath("again.lst"));
    EXPECT_EQ(testsupport::readFile(dir.filePath("again.lst")), (utf8Name + "\r\n").toUtf8());
}

// A missing list gives an empty result and sets the flag to false. The flag starts true, so its
// false value shows the call wrote it. Loading a folder as a list fails and adds no rows.
TEST_F(ListFileTest, UnreadableListAddsNothing)
{
    bool ok = true;
    EXPECT_TRUE(ReadFileList(dir.filePath("none.lst"), &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(LoadFileList(model, dir.path(), tools));
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ListFileTest, FifoOrDeviceIsNeitherWrittenNorReadNorAdded)
{
    // Opening a FIFO that nobody writes would never return; a device must stay a device.
    AddFiles(model, names, tools);
    const QString fifo = dir.filePath("fifo.lst");
    ASSERT_TRUE(testsupport::makeFifo(fifo));
    QStringList specials{fifo};
    const QString device = dir.filePath("device.lst");
    // The device check runs only when the helper manages to make a node.
    if (testsupport::makeNullDeviceNode(device))
        specials << device;
    for (const QString &special : specials) {
        SCOPED_TRACE(special.toStdString());
        // The kind is taken before the save and load, so the later comparison shows neither call
        // replaced the node with a regular file.
        const QString kind = testsupport::fileKind(special);
        EXPECT_FALSE(SaveFileList(model, special));
        EXPECT_TRUE(WriteFailureReason(special).startsWith("Not a regular file ("));
        TFileListModel loaded;
        EXPECT_FALSE(LoadFileList(loaded, special, tools));
        EXPECT_EQ(testsupport::fileKind(special), kind);
    }
    // A FIFO with a media name is not taken into the list either.
    const QString fifoClip = dir.filePath("fifo.3gp");
    ASSERT_TRUE(testsupport::makeFifo(fifoClip));
    // A supported extension is not enough: a FIFO is reported as Missing, the same result as an
    // absent file.
    EXPECT_EQ(AddToList(model, fifoClip, true, tools), TAddResult::Missing);
}
