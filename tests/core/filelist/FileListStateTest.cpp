// The list kept between starts: what comes back, and when it is written.
#include "core/filelist/FileListState.h"

#include "core/filelist/FileListKeeper.h"
#include "core/media/MediaTestUtil.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TAnalysisTools noAnalysis()
{
    TAnalysisTools t;
    t.Depth = faNone;
    return t;
}

}   // namespace

TEST(FileListState, RowsComeBackWithChecksAndStatusesAndMissingFilesMarked)
{
    QTemporaryDir dir;
    TFileListModel model;
    for (const char *n : {"done.3gp", "unchecked.3gp", "gone.3gp"}) {
        ASSERT_TRUE(testsupport::writeFile(dir.filePath(n), "x"));
        ASSERT_EQ(AddToList(model, dir.filePath(n), true, noAnalysis()), TAddResult::Added);
    }
    model.SetStatus(0, QStringLiteral("Done"), 0x00AA00u);
    model.SetChecked(1, false);
    const QByteArray bytes = FileListStateBytes(model);
    ASSERT_TRUE(QFile::remove(dir.filePath("gone.3gp")));

    TFileListModel restored;
    EXPECT_EQ(RestoreFileList(restored, ParseFileListState(bytes), noAnalysis()), 3);
    ASSERT_EQ(restored.rowCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(restored.GetNgFullFileName(i), model.GetNgFullFileName(i));
    EXPECT_EQ(restored.Row(0).Text[colStatus], "Done");
    EXPECT_EQ(restored.Row(0).StatusColor, std::optional<quint32>(0x00AA00u));
    EXPECT_TRUE(restored.IsChecked(0));
    EXPECT_EQ(restored.Row(1).Text[colStatus], "Ready");
    EXPECT_FALSE(restored.IsChecked(1));
    EXPECT_EQ(restored.Row(2).Text[colStatus], "Missing");
    EXPECT_EQ(restored.data(restored.index(2, colStatus), Qt::ToolTipRole).toString(), "Missing");
    EXPECT_FALSE(restored.IsChecked(2));

    // Listed names are not listed twice; bytes of anything else restore nothing.
    EXPECT_EQ(RestoreFileList(restored, ParseFileListState(bytes), noAnalysis()), 0);
    EXPECT_TRUE(ParseFileListState("{\"files\":[{\"name\":\"/a.3gp\"}]}").isEmpty());
    EXPECT_TRUE(ParseFileListState("/a.3gp\r\n").isEmpty());
}

// A file added from a folder tree keeps its root across starts; a row without one is written
// without the field, and a list written before the field reads as files added alone.
TEST(FileListState, TreeRootComesBackAndStaysOptional)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("phone");
    const QString inTree = root + "/DCIM/100/VID001.3gp";
    const QString alone = dir.filePath("alone.3gp");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(inTree).path()));
    ASSERT_TRUE(testsupport::writeFile(inTree, "x") && testsupport::writeFile(alone, "x"));
    TFileListModel model;
    ASSERT_EQ(AddToList(model, inTree, true, noAnalysis(), root), TAddResult::Added);
    ASSERT_EQ(AddToList(model, alone, true, noAnalysis()), TAddResult::Added);
    EXPECT_EQ(model.Row(0).TreeRoot, root);
    const QByteArray bytes = FileListStateBytes(model);
    EXPECT_EQ(bytes.count("\"tree\""), 1);

    TFileListModel restored;
    ASSERT_EQ(RestoreFileList(restored, ParseFileListState(bytes), noAnalysis()), 2);
    EXPECT_EQ(restored.Row(0).TreeRoot, root);
    EXPECT_TRUE(restored.Row(1).TreeRoot.isEmpty());

    const QByteArray old = "{\"format\":\"tavrin-file-list\",\"version\":1,\"files\":[{\"name\":\"" + inTree.toUtf8()
                           + "\",\"checked\":true,\"status\":\"Ready\"}]}";
    const QList<TSavedRow> oldRows = ParseFileListState(old);
    ASSERT_EQ(oldRows.size(), 1);
    EXPECT_TRUE(oldRows[0].TreeRoot.isEmpty());
}

TEST(FileListState, KeeperWritesABurstOfChangesOnceAfterItsDelay)
{
    mediatest::ensureApp();
    QTemporaryDir dir;
    const QString state = dir.filePath("state/FileList.json");
    TFileListModel model;
    auto *keeper = new TFileListKeeper(model, state);
    int saves = 0;
    QObject::connect(keeper, &TFileListKeeper::saved, [&](bool ok) {
        EXPECT_TRUE(ok);
        ++saves;
    });
    EXPECT_TRUE(keeper->Flush());   // nothing changed: nothing written
    EXPECT_FALSE(QFile::exists(state));

    QElapsedTimer clock;
    clock.start();
    for (const char *n : {"a.3gp", "b.3gp"}) {
        ASSERT_TRUE(testsupport::writeFile(dir.filePath(n), "x"));
        AddToList(model, dir.filePath(n), true, noAnalysis());
    }
    model.SetChecked(0, false);
    QEventLoop loop;
    QObject::connect(keeper, &TFileListKeeper::saved, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GE(clock.elapsed(), TFileListKeeper::SaveDelayMs - 50);
    EXPECT_EQ(saves, 1);
    const QList<TSavedRow> rows = ReadFileListState(state);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows[0].Checked);

    // Closing does not wait for the delay.
    model.RemoveRowsAt({0});
    EXPECT_TRUE(keeper->Flush());
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(ReadFileListState(state).size(), 1);
}

// A row's own settings, its profile's name, cut and turn come back as they were; a row of the
// batch is written without them, so lists written before read as batch rows.
TEST(FileListState, RowSettingsComeBack)
{
    QTemporaryDir dir;
    TFileListModel model;
    for (const char *n : {"own.3gp", "cut.3gp", "batch.3gp"}) {
        ASSERT_TRUE(testsupport::writeFile(dir.filePath(n), "x"));
        ASSERT_EQ(AddToList(model, dir.filePath(n), true, noAnalysis()), TAddResult::Added);
    }
    TEncoderSettings mp4 = DefaultEncoderSettings(vcXvid);
    mp4.OutputFormat = ofMP4;
    mp4.Mp4.VideoCodec = mvcH265;
    mp4.Mp4.VideoQuality = {false, QStringLiteral("30")};
    mp4.Audio.AudioBitrate = {false, QStringLiteral("96")};
    mp4.Advanced.AdditionalParams = {QStringLiteral("-metadata title=\"a b\"")};
    model.ChangeRowSettings({0}, [&](TRowSettings &r) {
        r.Own = mp4;
        r.Profile = QStringLiteral("Small MP4 for sharing (H.265)");
        r.Edits.Start = 1.5;
        r.Edits.Rotate = 90;
    });
    model.ChangeRowSettings({1}, [](TRowSettings &r) { r.Edits.End = 12.25; });
    const QByteArray bytes = FileListStateBytes(model);
    EXPECT_EQ(bytes.count("\"own\""), 2);

    TFileListModel restored;
    ASSERT_EQ(RestoreFileList(restored, ParseFileListState(bytes), noAnalysis()), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(bool(restored.Row(i).Own), bool(model.Row(i).Own));
        if (model.Row(i).Own)
            EXPECT_EQ(*restored.Row(i).Own, *model.Row(i).Own);
    }

    // Only what is there is taken: a bad turn or a negative time is dropped, an entry with
    // nothing left is a batch row.
    const QList<TSavedRow> odd = ParseFileListState("{\"format\":\"tavrin-file-list\",\"version\":1,\"files\":["
                                                    "{\"name\":\"/a.3gp\",\"own\":{\"rotate\":45,\"start\":-1}},"
                                                    "{\"name\":\"/b.3gp\",\"own\":{\"rotate\":270,\"end\":\"x\"}}]}");
    ASSERT_EQ(odd.size(), 2);
    EXPECT_FALSE(odd[0].Own);
    ASSERT_TRUE(odd[1].Own);
    EXPECT_EQ(odd[1].Own->Edits, (TClipEdits{std::nullopt, std::nullopt, 270}));
    EXPECT_FALSE(odd[1].Own->Own);
}
