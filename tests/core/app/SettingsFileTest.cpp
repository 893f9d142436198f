// The settings file: writing order, round trip, clamps and hand-edited values.
#include "core/app/SettingsFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds the state that reads start from: an output folder and three columns, each 40 wide, at
// positions 0, 1 and 2. colActive has no Visible key.
TMainSettings defaults()
{
    TMainSettings s;
    s.OutDir = "/home/u/Desktop";
    for (const char *n : {"colNo", "colActive", "colStatus"}) {
        TColumnSettings c;
        c.Name = n;
        c.HasVisibleKey = QString(n) != "colActive";
        c.Width = 40;
        // Position is the column's index in the list, so the columns start in list order.
        c.Position = int(s.Columns.size());
        s.Columns << c;
    }
    return s;
}

// Parses text as a settings file without touching the disk, against a 1920 by 1080 bound. Keys the
// text lacks keep the values from current or the reader's fallbacks.
TMainSettings readText(const QByteArray &text, const TMainSettings &current = defaults())
{
    TAppParams params;
    return ReadMainSettings(IniDocument::fromText(QString::fromUtf8(text)), current, {1920, 1080}, params);
}

}   // namespace

TEST(SettingsFile, RoundTrip)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("tavrin.ini");
    TMainSettings s = defaults();
    s.LanguageIni = "German.ini";
    // -1000 lies within the range the hand-edited cases allow, while -5000 does not, so this value
    // survives the round trip.
    s.Left = -1000;
    s.Top = 5;
    s.Width = 900;
    s.Height = 650;
    s.OutputExists = 2;
    s.AfterConversion = 1;
    s.OutIn = false;
    // A non-ASCII folder name checks that the text survives writing and reading back.
    s.OutDir = "/out dir/ä";
    s.GridLines = false;
    s.RowHeight = 30;
    s.ListFontName = "DejaVu Sans";
    s.ListFontSize = 13;
    s.FileAnalysis = faQuick;
    s.ConversionSettingsExpanded = false;
    s.DefaultVideoCodec = "H.264";
    s.OutputFormat = ofMP4;
    // A LastDir that does not exist is read back empty, so an existing directory is used here.
    s.LastDir = dir.path();
    s.DragAcceptDirectories = false;
    s.Columns[2].Position = 0;
    s.Columns[2].Visible = false;
    s.Columns[0].Width = 77;
    TProgressSettings p{true, 10, 20, 500, 400, true};
    ASSERT_TRUE(SaveSettingsFile(ini, s, p));

    TAppParams params;
    const auto back = LoadSettingsFile(ini, defaults(), {1920, 1080}, params);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->LanguageIni, "German.ini");
    EXPECT_EQ(back->Left, -1000);
    EXPECT_EQ(back->Top, 5);
    EXPECT_EQ(back->Width, 900);
    EXPECT_EQ(back->OutputExists, 2);
    EXPECT_EQ(back->AfterConversion, 1);
    EXPECT_FALSE(back->OutIn);
    EXPECT_EQ(back->OutDir, "/out dir/ä");
    EXPECT_FALSE(back->GridLines);
    EXPECT_EQ(back->RowHeight, 30);
    EXPECT_EQ(back->ListFontName, "DejaVu Sans");
    EXPECT_EQ(back->ListFontSize, 13);
    EXPECT_EQ(back->FileAnalysis, faQuick);
    EXPECT_FALSE(back->ConversionSettingsExpanded);
    EXPECT_EQ(back->DefaultVideoCodec, "H.264");
    EXPECT_EQ(back->OutputFormat, ofMP4);
    EXPECT_EQ(back->LastDir, dir.path());
    EXPECT_FALSE(back->DragAcceptDirectories);
    EXPECT_EQ(back->Columns[2].Position, 0);
    EXPECT_FALSE(back->Columns[2].Visible);
    EXPECT_EQ(back->Columns[0].Width, 77);
    // SaveSettingsFile does not write EscExit, so it comes back false.
    EXPECT_FALSE(back->EscExit);

    // The progress settings are read from the same file, against an empty base.
    const TProgressSettings pb = ReadProgressSettings(IniDocument::fromFile(ini), {});
    EXPECT_TRUE(pb.DontShowEncoderOutput);
    EXPECT_EQ(pb.Left, 0);   // the stored place is not used
    EXPECT_EQ(pb.Width, 500);
    EXPECT_TRUE(pb.CloseAfterConversion);
}

TEST(SettingsFile, WritingOrderAndMaximizedKeepsGeometry)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("tavrin.ini");
    TMainSettings s = defaults();
    s.Left = 11;
    ASSERT_TRUE(SaveSettingsFile(ini, s, std::nullopt));
    const QString text = QString::fromUtf8(testsupport::readFile(ini));
    const QStringList order = {"[MAIN]",
                               "LanguageIni=",
                               "Maximized=0",
                               "Left=11",
                               "Top=",
                               "Width=",
                               "Height=",
                               "cbOutputExists=",
                               "cbAfterConversion=",
                               "OutIn=",
                               "OutDir=",
                               "GridLines=",
                               "RowIndicator=",
                               "GridFooter=",
                               "RowHeight=",
                               "AllowRowMoving=",
                               "AllowColumnMoving=",
                               "ListFontName=",
                               "ListFontSize=",
                               "FileAnalysis=Full",
                               "pnConversionSettingsExpanded=",
                               "OpenFileAfterIconClick=",
                               "DefaultVideoCodec=Xvid",
                               "OutputFormat=AVI",
                               "LastDir=",
                               "DragAcceptDirectories=",
                               "colNo_Width=",
                               "colActive_Width=",
                               "colStatus_Width=",
                               "colNo_Position=",
                               "colActive_Position=",
                               "colStatus_Position=",
                               "colNo_Visible=",
                               "colStatus_Visible="};
    // Each key is searched for from where the previous one was found, so the check fails if any
    // key is missing or comes before the one listed ahead of it.
    qsizetype at = 0;
    for (const QString &k : order) {
        const qsizetype next = text.indexOf(k, at);
        ASSERT_GE(next, at) << k.toStdString();
        at = next;
    }
    // colActive has no Visible key, so no line is written for it. With nullopt no progress section
    // is written, and EscExit is never written.
    EXPECT_FALSE(text.contains("colActive_Visible"));
    EXPECT_FALSE(text.contains("PROGRESS"));
    EXPECT_FALSE(text.contains("EscExit"));

    // While maximized, Left is not stored again: the file keeps 11 from the first save, so that
    // geometry is what is restored.
    s.Maximized = true;
    s.Left = 999;
    // An empty progress record is enough to write the PROGRESS section.
    ASSERT_TRUE(SaveSettingsFile(ini, s, TProgressSettings{}));
    TAppParams params;
    const auto back = LoadSettingsFile(ini, defaults(), {1920, 1080}, params);
    EXPECT_TRUE(back->Maximized);
    EXPECT_EQ(back->Left, 11);
    EXPECT_TRUE(QString::fromUtf8(testsupport::readFile(ini)).contains("[PROGRESS]"));
}

TEST(SettingsFile, HandEditedValuesAreClampedOrDefaulted)
{
    struct Case {
        QByteArray line;
        std::function<bool(const TMainSettings &)> check;
    };
    // Left -5000 and 1921 fall outside the bound and become 0, while -1000 is kept. Hex in either
    // prefix is accepted. Out-of-range sizes and column positions end inside their limits, with 77
    // becoming the last index, 2. Unknown format names give AVI and Full. EscExit follows the
    // integer rule, so yes is false. GridLines=true is on only because a non-integer falls back to
    // its default. The control bytes and the Left line without '=' are skipped, so Left takes its
    // fallback of 256.
    const Case cases[] = {
        {"Left=-5000", [](auto &s) { return s.Left == 0; }},
        {"Left=-1000", [](auto &s) { return s.Left == -1000; }},
        {"Left=1921", [](auto &s) { return s.Left == 0; }},
        {"Top=-1", [](auto &s) { return s.Top == 0; }},
        {"Top=0x10", [](auto &s) { return s.Top == 16; }},
        {"Top=$20", [](auto &s) { return s.Top == 32; }},
        {"Top=abc", [](auto &s) { return s.Top == 115; }},
        {"RowHeight=5", [](auto &s) { return s.RowHeight == 12; }},
        {"RowHeight=99", [](auto &s) { return s.RowHeight == 50; }},
        {"ListFontSize=30", [](auto &s) { return s.ListFontSize == 20; }},
        {"ListFontSize=-3", [](auto &s) { return s.ListFontSize == 6; }},
        {"colStatus_Position=77", [](auto &s) { return s.Columns[2].Position == 2; }},
        {"colNo_Position=-4", [](auto &s) { return s.Columns[0].Position == 0; }},
        {"OutputFormat=mpg", [](auto &s) { return s.OutputFormat == ofMPG; }},
        {"OutputFormat=Mp4", [](auto &s) { return s.OutputFormat == ofMP4; }},
        {"OutputFormat=wmv", [](auto &s) { return s.OutputFormat == ofAVI; }},
        {"FileAnalysis=quick", [](auto &s) { return s.FileAnalysis == faQuick; }},
        {"FileAnalysis=none", [](auto &s) { return s.FileAnalysis == faNone; }},
        {"FileAnalysis=deep", [](auto &s) { return s.FileAnalysis == faFull; }},
        {"DefaultVideoCodec= h.264 ", [](auto &s) { return s.DefaultVideoCodec == "h.264"; }},
        {"EscExit=yes", [](auto &s) { return !s.EscExit; }},
        {"EscExit=1", [](auto &s) { return s.EscExit; }},
        {"GridLines=true", [](auto &s) { return s.GridLines; }},
        {"OutIn=0", [](auto &s) { return !s.OutIn; }},
        {"LastDir=/no/such/dir", [](auto &s) { return s.LastDir.isEmpty(); }},
        {"\x01\x02garbage\xff\nLeft", [](auto &s) { return s.Left == 256; }},
    };
    // Each line is read alone under MAIN, so every other key comes from defaults().
    for (const Case &c : cases)
        EXPECT_TRUE(c.check(readText("[MAIN]\n" + c.line + "\n"))) << c.line.toStdString();

    // A missing GridLines means grid lines on even when the current state is off.
    TMainSettings off = defaults();
    off.GridLines = false;
    off.RowIndicator = false;
    const TMainSettings s = readText("[MAIN]\nLanguageIni=German.ini\n", off);
    EXPECT_TRUE(s.GridLines);
    // RowIndicator, by contrast, keeps the current off state, and OutDir keeps the current folder.
    EXPECT_FALSE(s.RowIndicator);
    EXPECT_EQ(s.LanguageIni, "German.ini");
    EXPECT_EQ(s.OutDir, "/home/u/Desktop");
}

TEST(SettingsFile, MissingAndBinaryFiles)
{
    QTemporaryDir dir;
    TAppParams params;
    // A missing file gives no record at all, whereas a damaged file still gives one.
    EXPECT_FALSE(LoadSettingsFile(dir.filePath("none.ini"), defaults(), {}, params));
    const QString junk = dir.filePath("junk.ini");
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += char((i * 7919) & 0xff);
    testsupport::writeFile(junk, bytes);
    const auto s = LoadSettingsFile(junk, defaults(), {1920, 1080}, params);
    ASSERT_TRUE(s);
    // Width comes out as 870, the value used when none is read from the file.
    EXPECT_EQ(s->Width, 870);
    // Saving over garbage keeps a readable file.
    ASSERT_TRUE(SaveSettingsFile(junk, defaults(), std::nullopt));
    EXPECT_EQ(LoadSettingsFile(junk, defaults(), {1920, 1080}, params)->Width, 870);
}
