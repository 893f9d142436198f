/*
 * Tests saving and loading encoder profiles as INI files, building the profile list from folders,
 * and reading colours out of display names. SaveProfile writes a TEncoderSettings to a file, and
 * the text is compared with golden strings. LoadProfile reads that file back through a
 * TProfileReadContext, which supplies the resolution count and a fallback video codec. GetProfiles
 * scans one or two folders for profiles to list. ProfileListTexts, ProfileEntryFile and
 * ProfileEntryAfterSave then map between list rows, where two fixed rows come first, and file
 * paths. The display-name tests cover escape expansion and the trailing [clb=…]/[clf=…] colour
 * tags.
 */
#include "core/encoder/EncoderProfile.h"
#include "core/encoder/ProfileDisplayName.h"
#include "core/encoder/ProfileList.h"
#include "core/encoder/ResolutionList.h"

#include "support/GoldenTexts.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using testsupport::DefaultProfileText;

// Saved files use CRLF line ends, as the SaveKeepsOtherKeys bytes show, so carriage returns are
// dropped before comparing with the LF-only golden texts.
QByteArray withoutCr(QByteArray b)
{
    return b.replace("\r", "");
}

// Every load bounds the Resolution index by the built-in resolution count; with it, the
// out-of-range case reads Resolution=99 back as 0.
TProfileReadContext context()
{
    TProfileReadContext ctx;
    ctx.ResolutionCount = int(ResolutionList(BuiltInResolutions()).size());
    return ctx;
}

// A state far from the defaults in every field.
TEncoderSettings changedSettings()
{
    TEncoderSettings s = DefaultEncoderSettings(vcXvid);
    s.OutputFormat = ofMPG;
    s.Avi = {
        vcWmv2, TAutoText::Value("3"), TAutoText::Value("700"), TAutoText::Value("25"), TAutoText::Value("16:9"), true,
        true};
    s.Mpg = {mpNtscDvd, mvMpeg2, TAutoText::Value("2000"), TAutoText::Value("29.97"), true, true};
    s.Audio = {acAc3, TAutoText::Value("192"), TAutoText::Value("48000"), 2, 250, true, 0};
    s.Advanced.Resolution = 5;
    s.Advanced.ResWidth = 640;
    s.Advanced.ResHeight = 360;
    s.Advanced.CropTop = 8;
    s.Advanced.CropRight = 16;
    s.Advanced.ForceVideoTag = true;
    s.Advanced.VideoTag = "DX50";
    s.Advanced.Interlacing = 2;
    // The embedded quotes check escaping: on disk they become &quot;, and they are restored on
    // read.
    s.Advanced.AdditionalParams = {"-metadata title=\"a b\""};
    return s;
}

}   // namespace

// The default settings must produce exactly DefaultProfileText. Loading that file over a changed
// state brings every profile field back to the defaults.
TEST(EncoderProfile, DefaultsWriteTheDefaultProfileAndReadBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("p.ini");
    ASSERT_TRUE(SaveProfile(DefaultEncoderSettings(vcXvid), file));
    EXPECT_EQ(withoutCr(testsupport::readFile(file)), QByteArray(DefaultProfileText));

    TEncoderSettings s = changedSettings();
    // AudioTrack is set to a value that no profile holds, so the comparison proves that loading
    // leaves it alone.
    s.Audio.AudioTrack = 2;
    ASSERT_TRUE(LoadProfile(s, file, context()));
    TEncoderSettings expected = DefaultEncoderSettings(vcXvid);
    expected.Audio.AudioTrack = 2;   // not part of a profile
    EXPECT_TRUE(s == expected);
}

// Every field of changedSettings survives a save and a load unchanged.
TEST(EncoderProfile, RoundTripOfEveryField)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("p.ini");
    const TEncoderSettings saved = changedSettings();
    ASSERT_TRUE(SaveProfile(saved, file));
    EXPECT_TRUE(withoutCr(testsupport::readFile(file)).contains("AdditionalParams=-metadata title=&quot;a b&quot;\n"));
    TEncoderSettings loaded = DefaultEncoderSettings(vcXvid);
    ASSERT_TRUE(LoadProfile(loaded, file, context()));
    EXPECT_TRUE(loaded == saved);
    EXPECT_EQ(loaded.Advanced.AdditionalParams, QStringList{"-metadata title=\"a b\""});
}

// The [MP4] section is written last, with the codec and preset by name: preset index 7 is written
// as "slower". Saving the loaded settings again must give identical bytes.
TEST(EncoderProfile, Mp4SettingsRoundTripByteForByte)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.ini"), second = dir.filePath("second.ini");
    TEncoderSettings saved = changedSettings();
    saved.OutputFormat = ofMP4;
    saved.Mp4 = {mvcH265, TAutoText::Value("900"), TAutoText::Value("24"), 7, TAutoText::Value("29.97"), true, true};
    ASSERT_TRUE(SaveProfile(saved, first));
    const QByteArray text = withoutCr(testsupport::readFile(first));
    EXPECT_TRUE(text.contains("OutputFormat=MP4\n"));
    EXPECT_TRUE(text.endsWith("[MP4]\nVideoCodec=H.265\nVideoBitrate=900\nVideoQuality=24\nPreset=slower\nVideoFPS=29."
                              "97\nDoNotCopyVideo=1\nCopyWhenFits=1\n"))
        << text.toStdString();

    TEncoderSettings loaded = DefaultEncoderSettings(vcXvid);
    ASSERT_TRUE(LoadProfile(loaded, first, context()));
    EXPECT_TRUE(loaded == saved);
    ASSERT_TRUE(SaveProfile(loaded, second));
    // This compares raw bytes, CRLF included, so both saves must also agree on line ends.
    EXPECT_EQ(testsupport::readFile(second), testsupport::readFile(first));

    // A profile of an AVI setup written before keeps its MP4-less form and leaves the MP4 page as it is.
    const QString old = dir.filePath("old.ini");
    // The old file has no [MP4] section.
    ASSERT_TRUE(testsupport::writeFile(old, DefaultProfileText));
    TEncoderSettings s = saved;
    // Loading it sets the format to AVI but leaves the MP4 page at the saved H.265 values.
    ASSERT_TRUE(LoadProfile(s, old, context()));
    EXPECT_EQ(s.OutputFormat, ofAVI);
    EXPECT_TRUE(s.Mp4 == saved.Mp4);
    // Saving defaults over a file that had no [MP4] section keeps it without one, so the text
    // still equals the golden default.
    ASSERT_TRUE(SaveProfile(DefaultEncoderSettings(vcXvid), old));
    EXPECT_EQ(withoutCr(testsupport::readFile(old)), QByteArray(DefaultProfileText));
    // Once a file has the section, it follows the settings, back to the defaults too.
    ASSERT_TRUE(SaveProfile(DefaultEncoderSettings(vcXvid), first));
    TEncoderSettings back = saved;
    ASSERT_TRUE(LoadProfile(back, first, context()));
    EXPECT_TRUE(back.Mp4 == TMp4VideoSettings());
}

// Section names, key values and the format are matched without regard to case, and "hevc" is read
// as H.265. A non-numeric quality reads as Auto, and the preset is trimmed and lower-cased. An
// unknown codec reads as H.264, and an unknown preset reads as Mp4PresetMedium.
TEST(EncoderProfile, Mp4ReadRules)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("p.ini");
    ASSERT_TRUE(testsupport::writeFile(
        file, "[MAIN]\nOutputFormat=mp4\n[mp4]\nVideoCodec=hevc\nVideoQuality=best\nPreset= Fast \n"));
    TEncoderSettings s = DefaultEncoderSettings(vcXvid);
    // Quality starts at 20 so the check shows that "best" replaced it with Auto rather than being
    // ignored.
    s.Mp4.VideoQuality = TAutoText::Value("20");
    ASSERT_TRUE(LoadProfile(s, file, context()));
    EXPECT_EQ(s.OutputFormat, ofMP4);
    EXPECT_EQ(s.Mp4.VideoCodec, mvcH265);
    EXPECT_TRUE(s.Mp4.VideoQuality.IsAuto);
    EXPECT_EQ(Mp4PresetNames().value(s.Mp4.Preset), QStringLiteral("fast"));
    ASSERT_TRUE(testsupport::writeFile(file, "[MP4]\nVideoCodec=vp9\nPreset=placebo\n"));
    ASSERT_TRUE(LoadProfile(s, file, context()));
    EXPECT_EQ(s.Mp4.VideoCodec, mvcH264);
    EXPECT_EQ(s.Mp4.Preset, Mp4PresetMedium);
}

// Loudness and CopyWhenFits are written as 1 and read back. Files that lack the keys read Loudness
// as off. CopyWhenFits reads as off only when an [MP4] section exists; with no section, the MP4
// page is left untouched.
TEST(EncoderProfile, CopyAndLoudnessChoicesOfOlderProfilesReadAsOff)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("p.ini");
    TEncoderSettings on = DefaultEncoderSettings(vcXvid);
    on.OutputFormat = ofMP4;
    on.Mp4.CopyWhenFits = true;
    on.Audio.Loudness = true;
    ASSERT_TRUE(SaveProfile(on, file));
    const QByteArray text = withoutCr(testsupport::readFile(file));
    // The Loudness key is written directly after Volume in [AUDIO].
    EXPECT_TRUE(text.contains("Volume=100\nLoudness=1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("CopyWhenFits=1\n")) << text.toStdString();
    TEncoderSettings loaded = DefaultEncoderSettings(vcXvid);
    ASSERT_TRUE(LoadProfile(loaded, file, context()));
    EXPECT_TRUE(loaded == on);

    // Written before the two choices: an [MP4] section without the key, no key in [AUDIO].
    struct Case {
        const char *name;
        QByteArray profile;
        bool copyWhenFits;
    };
    const Case cases[] = {
        {"mp4 profile", "[MAIN]\nOutputFormat=MP4\n[AUDIO]\nVolume=100\n[MP4]\nVideoCodec=H.264\n", false},
        // No [MP4] at all: an AVI setup, which leaves the MP4 page as it is.
        {"avi profile", "[MAIN]\nOutputFormat=AVI\n[AUDIO]\nVolume=100\n", true},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(testsupport::writeFile(file, c.profile));
        // Starting from `on`, where both flags are true, means a false result must come from the
        // reader and not from the initial state.
        TEncoderSettings s = on;
        ASSERT_TRUE(LoadProfile(s, file, context()));
        EXPECT_FALSE(s.Audio.Loudness) << c.name;
        EXPECT_EQ(s.Mp4.CopyWhenFits, c.copyWhenFits) << c.name;
    }
}

// The parameter lines are joined with a space on save, so {"-r 25", "-an"} loads back as the
// single entry "-r 25 -an".
TEST(EncoderProfile, AdditionalLinesBecomeOneLine)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("p.ini");
    TEncoderSettings s = DefaultEncoderSettings(vcXvid);
    s.Advanced.AdditionalParams = {"-r 25", "-an"};
    ASSERT_TRUE(SaveProfile(s, file));
    ASSERT_TRUE(LoadProfile(s, file, context()));
    EXPECT_EQ(s.Advanced.AdditionalParams, QStringList{"-r 25 -an"});
}

// Each case loads into Xvid defaults with Volume 120, VideoFPS "30" and a context whose fallback
// codec is H.264. The check can therefore tell whether a key was read, clamped, replaced by the
// fallback or left alone.
TEST(EncoderProfile, ReadRules)
{
    struct Case {
        const char *name;
        const char *content;
        std::function<bool(const TEncoderSettings &)> check;
    };
    // Codecs are accepted by name or index (7 is Motion JPEG). Index 42 and unknown names take the
    // context's H.264. Volume is clamped to 0..300, while text that is not a number keeps 120.
    // Interlacing 3 falls back to 0. FPS text is kept verbatim or read as Auto when empty, but a
    // bitrate that is not a number reads as Auto.
    const std::vector<Case> cases = {
        {"x264", "[AVI]\nVideoCodec=x264\n", [](auto &s) { return s.Avi.VideoCodec == vcH264; }},
        {"index 7", "[avi]\nvideocodec=7\n", [](auto &s) { return s.Avi.VideoCodec == vcMotionJpeg; }},
        {"index 42", "[AVI]\nVideoCodec=42\n", [](auto &s) { return s.Avi.VideoCodec == vcH264; }},
        {"unknown name", "[AVI]\nVideoCodec=theora\n", [](auto &s) { return s.Avi.VideoCodec == vcH264; }},
        {"missing codec keys mean Xvid and Auto", "[MAIN]\nOutputFormat=mpg\n",
         [](auto &s) {
             // A missing codec key gives Xvid and Auto audio rather than the context fallback. The
             // FPS, which has no key in this file, keeps its "30".
             return s.Avi.VideoCodec == vcXvid && s.Audio.AudioCodec == acAuto && s.OutputFormat == ofMPG
                    && s.Avi.VideoFPS.Text == "30";
         }},
        {"wav", "[AUDIO]\nAudioCodec=wav\n", [](auto &s) { return s.Audio.AudioCodec == acPcm; }},
        {"audio index -3", "[AUDIO]\nAudioCodec=-3\n", [](auto &s) { return s.Audio.AudioCodec == acAuto; }},
        {"volume 500", "[AUDIO]\nVolume=500\n", [](auto &s) { return s.Audio.Volume == 300; }},
        {"volume -5", "[AUDIO]\nVolume=-5\n", [](auto &s) { return s.Audio.Volume == 0; }},
        {"volume garbage keeps", "[AUDIO]\nVolume=loud\n", [](auto &s) { return s.Audio.Volume == 120; }},
        {"interlacing 3", "[ADVANCED]\nInterlacing=3\n", [](auto &s) { return s.Advanced.Interlacing == 0; }},
        {"empty fps is Auto", "[AVI]\nVideoFPS=\n", [](auto &s) { return s.Avi.VideoFPS.IsAuto; }},
        {"fps text as it is", "[AVI]\nVideoFPS=fast\n",
         [](auto &s) { return s.Avi.VideoFPS == TAutoText::Value("fast"); }},
        {"bitrate fast is Auto", "[AVI]\nVideoBitrate=fast\n", [](auto &s) { return s.Avi.VideoBitrate.IsAuto; }},
        {"bitrate 700", "[MPG]\nVideoBitrate=700\n",
         [](auto &s) { return s.Mpg.VideoBitrate == TAutoText::Value("700"); }},
        {"other format text", "[MAIN]\nOutputFormat=mkv\n", [](auto &s) { return s.OutputFormat == ofAVI; }},
        {"huge sizes clamp", "[ADVANCED]\nResWidth=99999999\nResHeight=-4\nCropTop=-1\nCropLeft=2147483647\n",
         [](auto &s) {
             // Sizes are clamped: 99999999 and 2147483647 become 5000, -4 becomes 2 for a
             // resolution dimension, and -1 becomes 0 for a crop.
             return s.Advanced.ResWidth == 5000 && s.Advanced.ResHeight == 2 && s.Advanced.CropTop == 0
                    && s.Advanced.CropLeft == 5000;
         }},
        {"indexes out of range",
         "[AUDIO]\nAudioChannels=9\n[MPG]\nVideoFormat=7\nMPEGVersion=-1\n[ADVANCED]\nResolution=99\n",
         [](auto &s) {
             // Each out-of-range index has its own fallback: 9 channels become 0, format 7 becomes
             // mpCustom, version -1 becomes MPEG-1, and resolution 99 becomes 0.
             return s.Audio.AudioChannels == 0 && s.Mpg.VideoFormat == mpCustom && s.Mpg.MPEGVersion == mvMpeg1
                    && s.Advanced.Resolution == 0;
         }},
        {"long tag cut to four", "[ADVANCED]\nVideoTag=ABCDEFG\n",
         [](auto &s) { return s.Advanced.VideoTag == "ABCD"; }},
        {"garbage file changes codecs only", "\x01\x02 garbage\n[[[\n=\n",
         [](auto &s) { return s.Avi.VideoCodec == vcXvid && s.Audio.Volume == 120 && s.Avi.VideoFPS.Text == "30"; }},
        {"boolean", "[AVI]\nVideo2Pass=5\n[MPG]\nVideo2Pass=x\n",
         [](auto &s) { return s.Avi.Video2Pass && !s.Mpg.Video2Pass; }},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString file = dir.filePath("case.ini");
        ASSERT_TRUE(testsupport::writeFile(file, c.content));
        TEncoderSettings s = DefaultEncoderSettings(vcXvid);
        s.Audio.Volume = 120;
        s.Avi.VideoFPS = TAutoText::Value("30");
        TProfileReadContext ctx = context();
        // H.264 here differs from the Xvid start so that a fallback is distinguishable from an
        // untouched field.
        ctx.DefaultVideoCodec = vcH264;
        ASSERT_TRUE(LoadProfile(s, file, ctx)) << c.name;
        EXPECT_TRUE(c.check(s)) << c.name;
    }
    TEncoderSettings s = changedSettings();
    // A missing file returns false and must leave every field of the settings as it was.
    EXPECT_FALSE(LoadProfile(s, dir.filePath("missing.ini"), context()));
    EXPECT_TRUE(s == changedSettings());
}

// Saving over an existing file keeps the comment line, DisplayName, the CRLF line ends and the
// unknown [EXTRA] section. Only AppName is rewritten in place. The bracketed display name then
// reads back intact through AP_AddProfile.
TEST(EncoderProfile, SaveKeepsOtherKeys)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("p.ini");
    ASSERT_TRUE(testsupport::writeFile(
        file, "; mine\r\n[MAIN]\r\nDisplayName=Phone [clb=1,2,3]\r\nAppName=Old\r\n[EXTRA]\r\nKey=1\r\n"));
    ASSERT_TRUE(SaveProfile(DefaultEncoderSettings(vcXvid), file));
    const QByteArray bytes = testsupport::readFile(file);
    EXPECT_TRUE(bytes.startsWith("; mine\r\n[MAIN]\r\nDisplayName=Phone [clb=1,2,3]\r\nAppName=Tavrin\r\n"));
    EXPECT_TRUE(bytes.contains("[EXTRA]\r\nKey=1\r\n"));
    QList<TProfileInfo> list;
    ASSERT_TRUE(AP_AddProfile(file, list));
    EXPECT_EQ(list.first().DisplayName, QStringLiteral("Phone [clb=1,2,3]"));
}

// A file is listed only when it is a regular .ini file whose AppName matches "Tavrin" ignoring
// case and whose AppVer is 1.9. The given last-session path is excluded by exact name, so
// __last.ini still appears. Without a DisplayName, the name is the file name minus ".ini". The
// order ignores case, putting __last before A.
TEST(ProfileList, AcceptsOnlyOwnProfilesSorted)
{
    QTemporaryDir dir;
    auto put = [&](const char *name, const QByteArray &content) {
        ASSERT_TRUE(testsupport::writeFile(dir.filePath(name), content));
    };
    put("b.ini", "[MAIN]\nAppName=TAVRIN\nAppVer=1.9\nDisplayName=Bee\\tline\n");
    put("A.ini", "[MAIN]\nAppName=tavrin\nAppVer=1.9\n");
    put("__Last.ini", "[MAIN]\nAppName=Tavrin\nAppVer=1.9\n");
    put("__last.ini", "[MAIN]\nAppName=Tavrin\nAppVer=1.9\n");
    put("old.ini", "[MAIN]\nAppName=Tavrin\nAppVer=1.8\n");
    put("other.ini", "[MAIN]\nAppName=Else\nAppVer=1.9\n");
    put("nokeys.ini", "garbage");
    put("c.txt", "[MAIN]\nAppName=Tavrin\nAppVer=1.9\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub.ini"));

    const QList<TProfileInfo> list = GetProfiles(dir.path(), dir.filePath("__Last.ini"));
    QStringList names;
    for (const TProfileInfo &p : list)
        names << p.ShortFileName + "=" + p.DisplayName;
    EXPECT_EQ(names, (QStringList{"__last.ini=__last", "A.ini=A", "b.ini=Bee\\tline"}));
    // ProfileListTexts puts the two fixed rows first and expands escapes, turning the stored
    // "Bee\\tline" into a tab.
    EXPECT_EQ(ProfileListTexts(list),
              (QStringList{"The last session settings", "Encoder default settings", "__last", "A", "Bee\tline"}));

    // Rows 0 and 1 are the fixed entries, so row 3 is list[1], which is A.ini. With an empty list,
    // row 2 gives an empty path.
    EXPECT_EQ(ProfileEntryFile(3, list, dir.path()), dir.filePath("A.ini"));
    EXPECT_EQ(ProfileEntryFile(9, list, dir.path()), dir.filePath("__last.ini"));
    EXPECT_EQ(ProfileEntryFile(2, {}, dir.path()), QString());
    // b.ini is list[2] and so row 4. A new file in the folder gives 0, and a path outside the
    // folder gives -1.
    EXPECT_EQ(ProfileEntryAfterSave(dir.filePath("b.ini"), dir.path(), list), 4);
    EXPECT_EQ(ProfileEntryAfterSave(dir.filePath("new.ini"), dir.path(), list), 0);
    EXPECT_EQ(ProfileEntryAfterSave("/elsewhere/b.ini", dir.path(), list), -1);
    QList<TProfileInfo> none;
    EXPECT_FALSE(AP_AddProfile(dir.filePath("missing.ini"), none));
}

// Shipped and user folders are merged, and a user file with the same name replaces the shipped
// one. The shipped __Last.ini is never listed. The result is sorted by file name ignoring case: a,
// b, DVD PAL.
TEST(ProfileList, InstalledProgramListsShippedAndUserProfilesUserWinning)
{
    QTemporaryDir shipped, user;
    auto put = [](const QTemporaryDir &d, const char *name, const char *display) {
        ASSERT_TRUE(testsupport::writeFile(
            d.filePath(name), QByteArray("[MAIN]\nAppName=Tavrin\nAppVer=1.9\nDisplayName=") + display + "\n"));
    };
    put(shipped, "b.ini", "shipped b");
    put(shipped, "DVD PAL.ini", "shipped PAL");
    put(shipped, "__Last.ini", "a shipped last session is never listed");
    put(user, "DVD PAL.ini", "my PAL");
    put(user, "a.ini", "my a");
    put(user, "__Last.ini", "last");

    const QList<TProfileInfo> list = GetProfiles(shipped.path(), user.path(), user.filePath("__Last.ini"));
    QStringList names;
    for (const TProfileInfo &p : list)
        names << p.DisplayName;
    EXPECT_EQ(names, (QStringList{"my a", "shipped b", "my PAL"}));
    // Each entry loads from the folder it came from; a save into the user's folder selects it.
    EXPECT_EQ(ProfileEntryFile(2, list, user.path()), user.filePath("a.ini"));
    EXPECT_EQ(ProfileEntryFile(3, list, user.path()), shipped.filePath("b.ini"));
    EXPECT_EQ(ProfileEntryFile(4, list, user.path()), user.filePath("DVD PAL.ini"));
    EXPECT_EQ(ProfileEntryAfterSave(user.filePath("DVD PAL.ini"), user.path(), list), 4);
    // The b row comes from the shipped folder, so a path there does not match the user folder and
    // gives -1.
    EXPECT_EQ(ProfileEntryAfterSave(shipped.filePath("b.ini"), user.path(), list), -1);

    // A portable program has no shipped folder apart from its own.
    EXPECT_EQ(GetProfiles(QString(), user.path(), user.filePath("__Last.ini")).size(), 2);
    // With no shipped folder, or with the same folder passed twice, only the user's a.ini and DVD
    // PAL.ini are listed.
    EXPECT_EQ(GetProfiles(user.path(), user.path(), user.filePath("__Last.ini")).size(), 2);
}

// The shipped resources must hold exactly 8 profiles, each loadable and each with a background
// other than the 240,240,240 used when no [clb] tag is read.
TEST(ProfileList, ShippedProfilesAreListedAndLoad)
{
    const QString dir = testsupport::sourceDir() + "/resources/profiles";
    const QList<TProfileInfo> list = GetProfiles(dir, dir + "/__Last.ini");
    ASSERT_EQ(list.size(), 8);
    for (const TProfileInfo &p : list) {
        TEncoderSettings s = DefaultEncoderSettings(vcXvid);
        ASSERT_TRUE(LoadProfile(s, dir + "/" + p.ShortFileName, context()));
        EXPECT_NE(ProfileEntryLook(ExpandDisplayNameEscapes(p.DisplayName)).Background, (TRgb{240, 240, 240}))
            << p.ShortFileName.toStdString();
    }
}

// \t expands to a tab and \n to CRLF. A trailing [clb=r,g,b] sets the background and [clf=r,g,b]
// the text colour. Each number must be three digits, separated by commas or semicolons. When a
// valid tag is present, the text is trimmed at both ends, while "plain  " with no tag keeps its
// spaces.
TEST(ProfileDisplayName, Look)
{
    const TProfileEntryLook phone =
        ProfileEntryLook(ExpandDisplayNameEscapes("Phone\\tsmall [clb=200,220,255][clf=000,000,128]"));
    EXPECT_EQ(phone.Text, QStringLiteral("Phone\tsmall"));
    EXPECT_EQ(phone.Background, (TRgb{200, 220, 255}));
    EXPECT_EQ(phone.TextColor, (TRgb{0, 0, 128}));

    const TProfileEntryLook fore = ProfileEntryLook(" Text  [clf=255;000;000]");
    EXPECT_EQ(fore.Text, QStringLiteral("Text"));
    EXPECT_EQ(fore.Background, (TRgb{240, 240, 240}));
    EXPECT_EQ(fore.TextColor, (TRgb{255, 0, 0}));

    const TProfileEntryLook bad = ProfileEntryLook("Two\\nlines [clb=12,34,56]");
    EXPECT_EQ(bad.Text, QStringLiteral("Two\\nlines"));
    // The tag is still cut from the text, but the two-digit fields are rejected, so the background
    // stays at 240,240,240.
    EXPECT_EQ(bad.Background, (TRgb{240, 240, 240}));   // fields are not three characters wide
    EXPECT_EQ(ProfileEntryLook("plain  ").Text, QStringLiteral("plain  "));
    EXPECT_EQ(ExpandDisplayNameEscapes("a\\nb\\tc"), QStringLiteral("a\r\nb\tc"));
    // Worked example: red 200 becomes 208, green 250 stops at 255, and blue 10 is unchanged.
    EXPECT_EQ(GradientTopColour({200, 250, 10}), (TRgb{208, 255, 10}));
}
