// FFmpeg's output turned into the reason a failed row shows: a known message as its meaning
// with FFmpeg's words in brackets, else the last line that says something.
#include "core/conversion/FailureReason.h"

#include <gtest/gtest.h>

TEST(EncoderFailureReason, KnownMessagesThenTheLastLineThatSaysSomething)
{
    // A known message wins over any later line: in "no index" the moov message is chosen over the
    // final invalid-data line. Otherwise the reason is the last line that is not progress,
    // "Conversion failed!" or empty, with the bracketed encoder tag removed. When no such line is
    // left, the reason is empty.
    const struct {
        const char *name;
        QStringList output;
        QString reason;
    } rows[] = {
        {"no index",
         {"ffmpeg version 5.1.6 Copyright (c) 2000-2024 the FFmpeg developers", "  built with gcc 12",
          "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55d0c4a1b2c0] moov atom not found",
          "/v/b.mp4: Invalid data found when processing input"},
         "Damaged: no index (moov atom not found)"},
        {"not media",
         {"/v/x.3gp: Invalid data found when processing input"},
         "Damaged or not a media file (Invalid data found when processing input)"},
        {"encoder", {"Unknown encoder 'libxvid'"}, "This FFmpeg lacks the encoder (Unknown encoder 'libxvid')"},
        {"option",
         {"Unrecognized option 'bogus'.", "Error splitting the argument list: Option not found"},
         "FFmpeg refused an option (Unrecognized option 'bogus'.)"},
        {"last line",
         {"Input #0, mov,mp4 from 'a.mp4':", "  Duration: 00:00:02.00, start: 0.000000",
          "[libx264 @ 0x1234abcd] height not divisible by 2 (160x117)",
          "frame=    0 fps=0.0 q=0.0 size=       0kB time=00:00:00.00 bitrate=N/A", "Conversion failed!"},
         "height not divisible by 2 (160x117)"},
        {"nothing", {"Conversion failed!", ""}, ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(EncoderFailureReason(row.output), row.reason) << row.name;
}
