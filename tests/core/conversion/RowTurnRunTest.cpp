// A row's own turn through the run: its output is turned and sized as shown, the batch's
// rows are left as recorded.
#include "core/conversion/ConversionTestSupport.h"

#include <QFileInfo>

using namespace convtest;

namespace {

// Adds nothing to RealRunTest; the test uses its dir, run and clip helpers as they stand.
class RowTurnRun : public RealRunTest
{};

}   // namespace

TEST_F(RowTurnRun, OnlyTheTurnedRowComesOutTurned)
{
    QList<TRunItem> items;
    // Each clip starts 320x240 with a red band on top; a 90 turn swaps the sides to 240x320 and
    // moves the band to the right, while 180 keeps the size and puts it at the bottom.
    const struct {
        const char *name;
        int turn;
        const char *size, *band;
    } cases[] = {{"sideways.mp4", 90, "width=240\nheight=320", "right"},
                 {"as recorded.mp4", 0, "width=320\nheight=240", "top"},
                 {"upside down.mp4", 180, "width=320\nheight=240", "bottom"}};
    for (const auto &c : cases) {
        // The row number is the count so far, 0, 1 and 2, so Results[i] is read against cases[i].
        TRunItem item{int(items.size()), dir.filePath(QString::fromUtf8(c.name))};
        ASSERT_TRUE(testsupport::makeRedTopClip(item.FileName));
        // A zero turn gets no settings of its own, so that row runs with the batch's settings.
        if (c.turn != 0) {
            TRowSettings own;
            own.Edits.Rotate = c.turn;
            item.Own = std::make_shared<const TRowSettings>(own);
        }
        items << item;
    }
    TConversionOptions options = DefaultOptions();
    options.Settings.OutputFormat = ofMP4;
    const TRunSummary summary = run.Run(items, options);
    ASSERT_TRUE(summary.NormalEnd);
    ASSERT_EQ(summary.Results.size(), qsizetype(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QString output = summary.Results[i].OutputFile;
        ASSERT_FALSE(summary.Results[i].Failed) << summary.Results[i].Cause.toStdString();
        // The probe gives one key=value line per entry, hence the newline in the expected sizes.
        EXPECT_EQ(testsupport::probeEntries(output, QStringLiteral("stream=width,height"), QStringLiteral("v:0")),
                  QString::fromUtf8(cases[i].size));
        EXPECT_EQ(testsupport::redSide(output), QString::fromUtf8(cases[i].band));
    }
}
