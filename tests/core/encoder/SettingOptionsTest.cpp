// Setting options: each option sets profile keys that the real command line builder turns into
// the FFmpeg piece a user expects; bad values name the option and what it takes.
#include "core/encoder/SettingOptions.h"

#include "core/encoder/CommandPreview.h"
#include "core/encoder/EncoderTestData.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace encodertest;

namespace {

// The context pairs the Xvid codec with the size of the built-in resolution list. Every apply and
// load in these tests reads against that same list length.
TProfileReadContext context()
{
    return {vcXvid, int(ResolutionList(BuiltInResolutions()).size())};
}

// Pairs are kept in the order written. Option names are read as Latin-1 and values as UTF-8, so a
// value may hold characters outside ASCII.
QList<TSettingChoice> choices(std::initializer_list<std::pair<const char *, const char *>> list)
{
    QList<TSettingChoice> out;
    for (const auto &[option, value] : list)
        out << TSettingChoice{QString::fromLatin1(option), QString::fromUtf8(value)};
    return out;
}

// Each call starts from the Xvid defaults, so a row only sees the options it names. The preview is
// built for the VGA H.264/AAC report, with the input placeholder in place of a real path.
QString commandFor(const QList<TSettingChoice> &options)
{
    TEncoderSettings s = DefaultEncoderSettings(vcXvid);
    const QString error = ApplySettingOptions(s, options, context());
    // This is EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void. On an error the test is marked failed, and the preview of the unchanged
    // settings is still returned.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return PreviewCommandText(s, infoFromReport(vgaH264AacReport()), environment(), InputFilePlaceholder);
}

// One expected command fragment per option list. The group only labels the failure message.
struct PieceRow {
    const char *group;
    QList<TSettingChoice> options;
    const char *piece;   // a part of the FFmpeg command line
};

}   // namespace

TEST(SettingOptions, EachOptionReachesTheCommandLine)
{
    // Worked cases: "12,5" is read with a decimal comma and written as "-r 12.5". "320x240"
    // followed by width 400 keeps the height and replaces the width, giving "-s 400x240". A volume
    // of "150%" becomes the factor 1.50. Two-pass shows up as "-pass 1".
    const PieceRow rows[] = {
        {"output", choices({{"format", "mp4"}}), "-c:v libx264"},
        {"output", choices({{"format", "MPG"}, {"video-codec", "mpeg2"}}), "-c:v mpeg2video"},
        {"video", choices({{"video-codec", "mpeg4"}}), "-c:v mpeg4"},
        {"video", choices({{"format", "mp4"}, {"video-codec", "hevc"}}), "-c:v libx265"},
        {"video", choices({{"quality", "20"}, {"format", "mp4"}}), "-crf 20"},
        {"video", choices({{"format", "mp4"}, {"preset", "Slow"}}), "-preset:v slow"},
        {"video", choices({{"video-bitrate", "900"}}), "-b:v 900k"},
        // The format comes first, so the bitrate lands in the MP4 section whatever the order.
        {"video", choices({{"video-bitrate", "700"}, {"format", "mp4"}}), "-b:v 700k"},
        {"video", choices({{"fps", "12,5"}}), "-r 12.5"},
        {"video", choices({{"two-pass", ""}, {"video-bitrate", "500"}}), "-pass 1"},
        {"video", choices({{"copy-when-fits", ""}, {"format", "mp4"}}), "-c:v copy"},
        {"picture", choices({{"size", "320x240"}}), "-s 320x240"},
        {"picture", choices({{"size", "320x240"}, {"width", "400"}}), "-s 400x240"},
        {"picture", choices({{"crop", "8:8:0:4"}}), "crop="},
        {"audio", choices({{"audio-codec", "ac3"}}), "-c:a ac3"},
        {"audio", choices({{"audio-bitrate", "96"}}), "-b:a 96k"},
        {"audio", choices({{"sample-rate", "22050"}}), "-ar 22050"},
        {"audio", choices({{"channels", "1"}}), "-ac 1"},
        {"audio", choices({{"volume", "150%"}}), "volume=1.50"},
        {"audio", choices({{"no-audio", ""}}), "-an"},
        {"audio", choices({{"loudness", ""}}), "loudnorm=I=-16:TP=-1.5:LRA=11"},
        {"advanced", choices({{"extra", "-movflags +faststart"}}), "-movflags +faststart"},
        {"advanced", choices({{"set", "AUDIO.AudioSampling=32000"}}), "-ar 32000"},
        {"advanced", choices({{"set", "mpg.videoformat=0"}, {"format", "mpg"}}), "-target pal-dvd"},
    };
    // A plain substring check, so a piece may sit anywhere in the command. The crop row only
    // checks that some crop filter is present.
    for (const PieceRow &row : rows) {
        const QString command = commandFor(row.options);
        EXPECT_TRUE(command.contains(QLatin1String(row.piece)))
            << row.group << ": " << row.piece << " not in " << command.toStdString();
    }
}

TEST(SettingOptions, BadValuesNameTheOptionAndWhatItTakes)
{
    // Each row pairs an option list with the start of the message it must produce.
    const struct {
        QList<TSettingChoice> options;
        const char *error;
    } rows[] = {
        {choices({{"quality", "52"}}), "--quality takes auto or a whole number from 0 to 51"},
        {choices({{"quality", "high"}}), "--quality takes auto or a whole number from 0 to 51"},
        {choices({{"video-bitrate", "0"}}), "--video-bitrate takes auto or a whole number from 1 to 65535"},
        {choices({{"video-codec", "vp9"}}), "--video-codec takes one of xvid, dx3, h.264"},
        {choices({{"format", "mkv"}}), "--format takes one of avi, mpg or mp4"},
        {choices({{"size", "640"}}), "--size takes auto or WxH, each side a whole number from 2 to 5000"},
        {choices({{"size", "1x100"}}), "--size takes a whole number from 2 to 5000"},
        {choices({{"crop", "1:2:3"}}), "--crop takes T:B:L:R"},
        {choices({{"fps", "fast"}}), "--fps takes auto or a frame rate above 0"},
        {choices({{"channels", "5"}}), "--channels takes auto, 1, 2 or 6"},
        {choices({{"volume", "301"}}), "--volume takes a whole number from 0 to 300"},
        {choices({{"format", "mp4"}, {"two-pass", ""}}), "--two-pass is not available for mp4"},
        {choices({{"set", "MP4.Nothing=1"}}), "--set MP4.Nothing is not a key of a profile file"},
        {choices({{"set", "novalue"}}), "--set takes SECTION.Key=VALUE"},
        {choices({{"set", "ADVANCED.VideoTag=TOOLONG"}}), "--set ADVANCED.VideoTag takes at most 4 characters"},
    };
    for (const auto &row : rows) {
        // Each row gets fresh defaults and a copy taken before the call, so a failure can be told
        // apart from a partial apply.
        TEncoderSettings s = DefaultEncoderSettings(vcXvid);
        const TEncoderSettings before = s;
        const QString error = ApplySettingOptions(s, row.options, context());
        // Only the prefix is compared, so a message may go on past the part a user must see.
        EXPECT_TRUE(error.startsWith(QLatin1String(row.error))) << row.error << " / " << error.toStdString();
        // A rejected list leaves the settings untouched, even options in it that were valid. In
        // the two-pass row, "format mp4" is accepted on its own, yet the output format is not
        // changed.
        EXPECT_EQ(s, before) << row.error;
    }
}

// An option means what its key means in a profile file: applying it and saving gives the file
// a profile with that key edited by hand would be.
TEST(SettingOptions, OptionsAndProfileKeysAgree)
{
    TEncoderSettings s = DefaultEncoderSettings(vcXvid);
    // AudioTrack is not named by any option. It is set beforehand to show that applying options
    // keeps fields the options do not touch.
    s.Audio.AudioTrack = 2;
    ASSERT_TRUE(ApplySettingOptions(
                    s, choices({{"format", "mp4"}, {"quality", "23"}, {"size", "640x360"}, {"audio-bitrate", "128"}}),
                    context())
                    .isEmpty());
    EXPECT_EQ(s.Audio.AudioTrack, 2);
    // QTemporaryDir deletes the directory and the saved file when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.ini"));
    ASSERT_TRUE(SaveProfile(s, file));
    // Loading into fresh defaults means every value compared below has to come from the file.
    TEncoderSettings read = DefaultEncoderSettings(vcXvid);
    ASSERT_TRUE(LoadProfile(read, file, context()));
    EXPECT_TRUE(SameProfileSettings(read, s));
    // Quality 23 lands in the MP4 section because the format option in the same list is mp4.
    EXPECT_EQ(read.Mp4.VideoQuality, TAutoText::Value(QStringLiteral("23")));
    EXPECT_EQ(read.Advanced.ResWidth, 640);
    // Every key SaveProfile writes is one the table checks.
    const IniDocument doc = IniDocument::fromFile(file);
    // MAIN is skipped here, so only the encoding sections are held to the setting-key table.
    for (const QString &section : doc.Sections()) {
        if (section == QLatin1String("MAIN"))
            continue;
        for (const QString &key : doc.SectionKeys(section))
            EXPECT_TRUE(SettingKeys().contains(section + QLatin1Char('.') + key)) << key.toStdString();
    }
}

// Completion offers every setting option: its list is written out, so it is checked here.
TEST(SettingOptions, BashCompletionOffersEveryOption)
{
    // The completion script is read from the source tree, so the check covers the script as
    // shipped, not a copy.
    const QString completion = QString::fromUtf8(
        testsupport::readFile(QStringLiteral(TAVRIN_SOURCE_DIR "/resources/bash-completion/tavrin-cli")));
    const qsizetype start = completion.indexOf(QLatin1String("local settings=\""));
    ASSERT_GE(start, 0);
    // The search for the closing quote starts 16 characters in, just past the opening `local
    // settings="`. The slice runs from that prefix up to the closing quote.
    const QString list = completion.mid(start, completion.indexOf(QLatin1Char('"'), start + 16) - start);
    // The four forms cover an option in the middle, right after the opening quote, at a line end,
    // and last before the closing quote.
    for (const TSettingOption &o : SettingOptions())
        EXPECT_TRUE(list.contains(QStringLiteral(" --") + o.Name + QLatin1Char(' '))
                    || list.contains(QStringLiteral("\"--") + o.Name + QLatin1Char(' '))
                    || list.contains(QStringLiteral("--") + o.Name + QLatin1Char('\n'))
                    || list.endsWith(QStringLiteral("--") + o.Name))
            << o.Name.toStdString();
}

// --start and --end set the cut beside the settings: read as the user types a time, checked
// against each other, and never written to a profile.
TEST(SettingOptions, CutOptionsSetTheEditsAndNoProfileKey)
{
    // An empty error marks a row that must succeed. Otherwise the start and end values are not
    // used.
    const struct {
        QList<TSettingChoice> options;
        std::optional<double> start, end;
        const char *error;
    } rows[] = {
        {choices({{"start", "2.5"}, {"end", "1:04"}}), 2.5, 64, ""},
        {choices({{"end", "0:01:04.5"}}), std::nullopt, 64.5, ""},
        {choices({{"start", "75"}}), 75, std::nullopt, ""},
        {choices({{"start", "1:75"}}), std::nullopt, std::nullopt, "--start takes seconds (75.5) or [hh:]mm:ss[.f]"},
        {choices({{"end", "-1"}}), std::nullopt, std::nullopt, "--end takes seconds"},
        {choices({{"start", "10"}, {"end", "0:10"}}), std::nullopt, std::nullopt, "--end takes a time after --start"},
        {choices({{"end", "0"}}), std::nullopt, std::nullopt, "--end takes a time after --start"},
    };
    for (const auto &row : rows) {
        // The trace names the row by its first option, since the table rows carry no name.
        SCOPED_TRACE(row.options.first().Option.toStdString() + " " + row.options.first().Value.toStdString());
        TEncoderSettings s = DefaultEncoderSettings(vcXvid);
        const TEncoderSettings before = s;
        const QString error = ApplySettingOptions(s, row.options, context());
        // `*row.error` is non-zero only for rows that expect a message.
        if (*row.error) {
            EXPECT_TRUE(error.startsWith(QLatin1String(row.error))) << error.toStdString();
            EXPECT_EQ(s, before);
            continue;
        }
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        // Worked times: "1:04" is 64 seconds and "0:01:04.5" is 64.5. An option that was not given
        // leaves its side unset.
        EXPECT_EQ(s.Edits.Start, row.start);
        EXPECT_EQ(s.Edits.End, row.end);
        TEncoderSettings other = s;
        // Clearing the edits and comparing with the defaults shows that the cut options changed
        // nothing but the edits.
        other.Edits = {};
        EXPECT_EQ(other, before);   // nothing else changed
    }

    TEncoderSettings s = DefaultEncoderSettings(vcXvid);
    ASSERT_TRUE(ApplySettingOptions(s, choices({{"start", "1.5"}, {"end", "4"}}), context()).isEmpty());
    // The start goes after the input as -ss. The length is end minus start: 4 − 1.5 = 2.5.
    EXPECT_TRUE(PreviewCommandText(s, infoFromReport(vgaH264AacReport()), environment(), InputFilePlaceholder)
                    .contains(QLatin1String("-i <input_file> -ss 1.5 -t 2.5 ")));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.ini"));
    ASSERT_TRUE(SaveProfile(s, file));
    // Neither cut value reaches the saved profile.
    EXPECT_FALSE(testsupport::readFile(file).contains("1.5"));
}
