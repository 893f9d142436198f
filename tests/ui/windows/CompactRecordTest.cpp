// A row keeps the compact record; the grid's columns and the file information window's text
// made from it are those of the whole analysis.
#include "core/app/AppParams.h"
#include "core/filelist/FileRowFill.h"
#include "core/filelist/IntakeAnalysis.h"
#include "core/media/FFmpegProbe.h"
#include "core/media/SelectedFileAnalysis.h"
#include "core/reports/FileInfoReport.h"
#include "ui/windows/FormFileInfo.h"

#include "support/TestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test runs over the three clips SetUp makes: a 3GP clip, a Matroska clip with two audio
// streams, and a one-second 440 Hz sine tone as WAV. Together they cover video with audio, two
// audio streams, and audio alone.
class CompactRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ffmpeg = testsupport::realFFmpeg();
        library = testsupport::realMediaInfoLibrary();
        // The FFmpeg executable and the MediaInfo library are both needed. Without either one, the
        // test is skipped before any clip is made.
        if (ffmpeg.isEmpty() || library.isEmpty())
            GTEST_SKIP() << "needs FFmpeg and MediaInfo";
        // AppParams is global, so it is initialised afresh here before the two tool paths found
        // above are written into it.
        InitAppParams(AppParams);
        AppParams.ffmpeg = ffmpeg;
        AppParams.MediaInfoDll = library;
        ASSERT_TRUE(testsupport::make3gpClip(dir.filePath("phone.3gp"), 2));
        ASSERT_TRUE(testsupport::makeTwoAudioClip(dir.filePath("two audio.mkv")));
        ASSERT_TRUE(
            testsupport::makeClip(dir.filePath("tone.wav"), {"-f", "lavfi", "-i", "sine=frequency=440:duration=1"}));
        // The order only matters to the third test, which takes index 1, the two-audio Matroska
        // clip.
        clips = {dir.filePath("phone.3gp"), dir.filePath("two audio.mkv"), dir.filePath("tone.wav")};
    }

    // Fills a fresh row's analysis columns from a record. Two records can then be compared by the
    // Text and Num their columns come out with.
    static TFileRow columns(const TVideoFileInfo &info)
    {
        TFileRow row;
        FillAnalysisColumns(row, info);
        return row;
    }
    // What the file information window shows of the analysis, as the main window hands it
    // over, and the report it copies and saves.
    static QString report(const TVideoFileInfo &info)
    {
        // The window has no parent and lives only for this call. Labels add "name=text" lines and
        // tables add every cell's text row by row, with an empty string for a missing item. The
        // report from GetInfoAsText is appended last, so any difference in what is shown or
        // reported changes the returned string.
        TFormFileInfo window(nullptr);
        window.ShowAnalysis(info);
        QStringList shown;
        for (const QLabel *label : window.findChildren<QLabel *>())
            shown << label->objectName() + u'=' + label->text();
        for (const QTableWidget *table : window.findChildren<QTableWidget *>())
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    shown << (table->item(r, c) ? table->item(r, c)->text() : QString());
        QString text, error;
        // EXPECT, not ASSERT, because gtest's ASSERT can only be used in functions returning void.
        // A failure is logged with the error text, and the string is still returned.
        EXPECT_TRUE(GetInfoAsText(info, text, error)) << error.toStdString();
        return shown.join(u'\n') + u'\n' + text;
    }

    QTemporaryDir dir;
    QString ffmpeg, library;
    QStringList clips;
};

}   // namespace

TEST_F(CompactRecordTest, ColumnsAndInformationTextAsFromTheWholeRecord)
{
    for (const QString &clip : clips) {
        SCOPED_TRACE(clip.toStdString());
        TVideoFileInfo whole;
        ProbeVideoFile(whole, clip, ffmpeg, library);
        // The whole record must carry MediaInfo text, else the later check that the stored
        // analysis drops it would prove nothing.
        ASSERT_FALSE(whole.MediaInfoFull.isEmpty());
        ASSERT_TRUE(report(whole).contains(QStringLiteral("\r\nMediaInfo\r\n")));

        // The bounds on streams follow from the clips: none has more than one video or two audio
        // streams.
        const TStoredAnalysis stored = StoreAnalysis(whole, clip, true);
        EXPECT_TRUE(stored.MediaInfoText.isEmpty());   // a row keeps no text report
        EXPECT_LE(stored.Compact.VideoStreams.size(), 1);
        EXPECT_LE(stored.Compact.AudioStreams.size(), 2);
        EXPECT_LT(stored.Compact.StreamsStr.size(), 4);

        // The full record is rebuilt from the compact one plus the MediaInfo text read afresh from
        // the file. It must equal the probed record, give the same columns and give the same shown
        // text and report.
        const TVideoFileInfo again = FullFileInfo(stored.Compact, MediaInfoText(clip, library));
        EXPECT_TRUE(again == whole);
        EXPECT_EQ(columns(again).Text, columns(whole).Text);
        EXPECT_EQ(columns(again).Num, columns(whole).Num);
        EXPECT_EQ(report(again), report(whole));
    }
}

TEST_F(CompactRecordTest, QuickIntakeFillsTheColumnsOfTheWholeMediaInfoRecord)
{
    for (const QString &clip : clips) {
        SCOPED_TRACE(clip.toStdString());
        TVideoFileInfo whole;
        // The reference comes from MediaInfo alone, as the quick intake is expected to give the
        // same columns and the same record apart from the text.
        ReadMediaInfo(clip, library, whole);
        const TIntakeAnalysis quick = AnalyseAtIntake(clip, faQuick, library, {});
        ASSERT_TRUE(quick.Stored);
        TFileRow row;
        // Applying the intake result sets both the row's columns and its Analysis pointer, and the
        // checks below read both.
        ApplyIntakeAnalysis(row, quick);
        EXPECT_EQ(row.Text, columns(whole).Text);
        EXPECT_EQ(row.Num, columns(whole).Num);
        // The row's analysis holds no MediaInfo text, so the reference is compared with
        // MediaInfoFull emptied.
        TVideoFileInfo withoutText = whole;
        withoutText.MediaInfoFull.clear();
        EXPECT_TRUE(row.Analysis->Info() == withoutText);
    }
}

// The file information window gets the text report of a row's analysis when it is read.
TEST_F(CompactRecordTest, TheSelectedRowsTextIsReadOnRequest)
{
    const QString clip = clips[1];
    TVideoFileInfo whole;
    ProbeVideoFile(whole, clip, ffmpeg, library);
    // The row's shared analysis, stored without its text report as the first test checks.
    const auto row = std::make_shared<const TStoredAnalysis>(StoreAnalysis(whole, clip, true));

    // The lambda captures this, and the fixture outlives selected, which ends with the test.
    TSelectedFileAnalysis selected([this] { return TProbeTools{ffmpeg, library}; });
    TSharedAnalysis withText;
    // Connected before Request so that the analysis delivered by the signal is caught; the spy
    // below counts the emissions.
    QObject::connect(&selected, &TSelectedFileAnalysis::Analysed,
                     [&withText](const QString &, const TSharedAnalysis &a) { withText = a; });
    QSignalSpy analysed(&selected, &TSelectedFileAnalysis::Analysed);
    // The text-bearing analysis arrives later through Analysed, so the wait allows up to ten
    // seconds for exactly one emission.
    EXPECT_EQ(selected.Request(clip, row), row);   // the columns' analysis serves at once
    ASSERT_TRUE(analysed.wait(10000));
    EXPECT_EQ(analysed.count(), 1);
    ASSERT_TRUE(withText);
    EXPECT_TRUE(withText->Info() == whole);
    EXPECT_EQ(report(withText->Info()), report(whole));
    // A second request for the same file now answers with the analysis that carries the text, not
    // with the row's.
    EXPECT_EQ(selected.Request(clip, row), withText);   // kept while the file stays the same
}
