/*
 * Reads and writes the MAIN and PROGRESS sections of the settings file through IniDocument.
 * Reading starts from the caller's current state, looks each key up with that state as its default
 * and clamps places, sizes and counts; writing sets each key through WriteString or its typed
 * forms, so lines this code does not own stay in the file. SaveSettingsFile opens the file as an
 * IniFile, so the update starts from the lines already there before the atomic replacement.
 */
#include "core/app/SettingsFile.h"

#include "core/app/EnumNames.h"
#include "core/app/IniFile.h"
#include "core/app/ToolLocator.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

namespace {

const QString Main = QStringLiteral("MAIN");
const QString Progress = QStringLiteral("PROGRESS");

// Builds a column's key from its name and a suffix: "colNo" and "_Width" give "colNo_Width".
QString key(const TColumnSettings &c, const char *suffix)
{
    return c.Name + QLatin1String(suffix);
}

}   // namespace

int MaxSimultaneousConversions()
{
    // Never below 1, so every clamp to 1 .. this value has a valid range.
    return std::max(1, QThread::idealThreadCount());
}

namespace {
// One table serves both FileAnalysisText and ParseFileAnalysis.
constexpr TEnumName<TFileAnalysis> FileAnalysisNames[] = {{faFull, "Full"}, {faNone, "None"}, {faQuick, "Quick"}};
}

QString FileAnalysisText(TFileAnalysis a)
{
    return EnumName(FileAnalysisNames, a);
}

TFileAnalysis ParseFileAnalysis(const QString &text)
{
    return EnumNamed(FileAnalysisNames, text).value_or(faFull);
}

TMainSettings ReadMainSettings(const IniDocument &ini, const TMainSettings &current, const TScreenSize &screen,
                               TAppParams &params)
{
    TMainSettings s = current;
    // EscExit defaults to false, not to the current value, and WriteMainSettings never writes it.
    s.EscExit = ini.ReadBool(Main, QStringLiteral("EscExit"), false);
    ApplyToolSettings(params, ini);
    s.LanguageIni = ini.ReadString(Main, QStringLiteral("LanguageIni"), current.LanguageIni);
    // A missing or unknown name gives AVI.
    s.OutputFormat = OutputFormatFromName(ini.ReadString(Main, QStringLiteral("OutputFormat"), QStringLiteral("AVI")));

    s.Left = ini.ReadInteger(Main, QStringLiteral("Left"), current.Left);
    // Left may reach up to one screen width off either edge; with a 1920 wide screen, 2500 or
    // -2000 become 0 while -500 is kept.
    if (s.Left > screen.Width || s.Left < -screen.Width)
        s.Left = 0;
    s.Top = ini.ReadInteger(Main, QStringLiteral("Top"), current.Top);
    // Top must lie within 0 .. screen height; Width and Height are taken as stored.
    if (s.Top < 0 || s.Top > screen.Height)
        s.Top = 0;
    s.Width = ini.ReadInteger(Main, QStringLiteral("Width"), current.Width);
    s.Height = ini.ReadInteger(Main, QStringLiteral("Height"), current.Height);
    s.Maximized = ini.ReadBool(Main, QStringLiteral("Maximized"), current.Maximized);

    s.OutputExists = ini.ReadInteger(Main, QStringLiteral("cbOutputExists"), current.OutputExists);
    s.AfterConversion = ini.ReadInteger(Main, QStringLiteral("cbAfterConversion"), current.AfterConversion);
    s.OutIn = ini.ReadBool(Main, QStringLiteral("OutIn"), current.OutIn);
    s.OutDir = ini.ReadString(Main, QStringLiteral("OutDir"), current.OutDir);
    // Missing or unknown text parses as faFull.
    s.FileAnalysis = ParseFileAnalysis(ini.ReadString(Main, QStringLiteral("FileAnalysis"), QStringLiteral("FULL")));
    s.SimultaneousConversions =
        std::clamp(ini.ReadInteger(Main, QStringLiteral("SimultaneousConversions"), current.SimultaneousConversions), 1,
                   MaxSimultaneousConversions());

    // The highest position is the column count minus one, and 0 with no columns; with five columns
    // a stored 9 becomes 4.
    const int lastPlace = std::max(0, int(s.Columns.size()) - 1);
    for (TColumnSettings &c : s.Columns)
        c.Width = ini.ReadInteger(Main, key(c, "_Width"), c.Width);
    for (TColumnSettings &c : s.Columns)
        c.Position = std::clamp(ini.ReadInteger(Main, key(c, "_Position"), c.Position), 0, lastPlace);
    // Columns without a visible key keep their current visibility.
    for (TColumnSettings &c : s.Columns)
        if (c.HasVisibleKey)
            c.Visible = ini.ReadBool(Main, key(c, "_Visible"), c.Visible);

    s.RowHeight =
        std::clamp(ini.ReadInteger(Main, QStringLiteral("RowHeight"), current.RowHeight), RowHeightMin, RowHeightMax);
    s.ListFontName = ini.ReadString(Main, QStringLiteral("ListFontName"), current.ListFontName);
    s.ListFontSize = std::clamp(ini.ReadInteger(Main, QStringLiteral("ListFontSize"), current.ListFontSize),
                                ListFontSizeMin, ListFontSizeMax);
    // GridLines, pnConversionSettingsExpanded and DefaultVideoCodec take fixed defaults rather
    // than the current values.
    s.GridLines = ini.ReadBool(Main, QStringLiteral("GridLines"), true);
    s.RowIndicator = ini.ReadBool(Main, QStringLiteral("RowIndicator"), current.RowIndicator);
    s.GridFooter = ini.ReadBool(Main, QStringLiteral("GridFooter"), current.GridFooter);
    s.AllowRowMoving = ini.ReadBool(Main, QStringLiteral("AllowRowMoving"), current.AllowRowMoving);
    s.AllowColumnMoving = ini.ReadBool(Main, QStringLiteral("AllowColumnMoving"), current.AllowColumnMoving);

    const QString lastDir = ini.ReadString(Main, QStringLiteral("LastDir"), QString());
    // A stored directory that no longer exists leaves the current LastDir.
    s.LastDir = !lastDir.isEmpty() && QFileInfo(lastDir).isDir() ? lastDir : current.LastDir;
    s.ConversionSettingsExpanded = ini.ReadBool(Main, QStringLiteral("pnConversionSettingsExpanded"), true);
    s.OpenFileAfterIconClick =
        ini.ReadBool(Main, QStringLiteral("OpenFileAfterIconClick"), current.OpenFileAfterIconClick);
    s.DefaultVideoCodec = ini.ReadString(Main, QStringLiteral("DefaultVideoCodec"), QStringLiteral("Xvid"));
    s.DragAcceptDirectories =
        ini.ReadBool(Main, QStringLiteral("DragAcceptDirectories"), current.DragAcceptDirectories);
    s.ShowThumbnails = ini.ReadBool(Main, QStringLiteral("ShowThumbnails"), current.ShowThumbnails);
    s.KeepDates = ini.ReadBool(Main, QStringLiteral("KeepDates"), current.KeepDates);
    s.KeepFolderStructure = ini.ReadBool(Main, QStringLiteral("KeepFolderStructure"), current.KeepFolderStructure);
    return s;
}

TProgressSettings ReadProgressSettings(const IniDocument &ini, const TProgressSettings &current)
{
    TProgressSettings p = current;
    // Left and Top of PROGRESS are not read, though WriteProgressSettings writes them.
    p.DontShowEncoderOutput =
        ini.ReadBool(Progress, QStringLiteral("DontShowEncoderOutput"), current.DontShowEncoderOutput);
    p.Width = ini.ReadInteger(Progress, QStringLiteral("Width"), current.Width);
    p.Height = ini.ReadInteger(Progress, QStringLiteral("Height"), current.Height);
    p.CloseAfterConversion =
        ini.ReadBool(Progress, QStringLiteral("CloseAfterConversion"), current.CloseAfterConversion);
    return p;
}

void WriteMainSettings(IniDocument &ini, const TMainSettings &s)
{
    // A missing key is added after the section's last key, so in a new file the keys appear in
    // this order.
    ini.WriteString(Main, QStringLiteral("LanguageIni"), s.LanguageIni);
    ini.WriteBool(Main, QStringLiteral("Maximized"), s.Maximized);
    // While maximized the geometry keys are left alone, so the file keeps the last normal place
    // and size.
    if (!s.Maximized) {
        ini.WriteInteger(Main, QStringLiteral("Left"), s.Left);
        ini.WriteInteger(Main, QStringLiteral("Top"), s.Top);
        ini.WriteInteger(Main, QStringLiteral("Width"), s.Width);
        ini.WriteInteger(Main, QStringLiteral("Height"), s.Height);
    }
    ini.WriteInteger(Main, QStringLiteral("cbOutputExists"), s.OutputExists);
    ini.WriteInteger(Main, QStringLiteral("cbAfterConversion"), s.AfterConversion);
    ini.WriteBool(Main, QStringLiteral("OutIn"), s.OutIn);
    ini.WriteString(Main, QStringLiteral("OutDir"), s.OutDir);
    ini.WriteBool(Main, QStringLiteral("GridLines"), s.GridLines);
    ini.WriteBool(Main, QStringLiteral("RowIndicator"), s.RowIndicator);
    ini.WriteBool(Main, QStringLiteral("GridFooter"), s.GridFooter);
    ini.WriteInteger(Main, QStringLiteral("RowHeight"), s.RowHeight);
    ini.WriteBool(Main, QStringLiteral("AllowRowMoving"), s.AllowRowMoving);
    ini.WriteBool(Main, QStringLiteral("AllowColumnMoving"), s.AllowColumnMoving);
    ini.WriteString(Main, QStringLiteral("ListFontName"), s.ListFontName);
    ini.WriteInteger(Main, QStringLiteral("ListFontSize"), s.ListFontSize);
    ini.WriteString(Main, QStringLiteral("FileAnalysis"), FileAnalysisText(s.FileAnalysis));
    ini.WriteInteger(Main, QStringLiteral("SimultaneousConversions"), s.SimultaneousConversions);
    ini.WriteBool(Main, QStringLiteral("pnConversionSettingsExpanded"), s.ConversionSettingsExpanded);
    ini.WriteBool(Main, QStringLiteral("OpenFileAfterIconClick"), s.OpenFileAfterIconClick);
    ini.WriteString(Main, QStringLiteral("DefaultVideoCodec"), s.DefaultVideoCodec);
    ini.WriteString(Main, QStringLiteral("OutputFormat"), OutputFormatName(s.OutputFormat));
    ini.WriteString(Main, QStringLiteral("LastDir"), s.LastDir);
    ini.WriteBool(Main, QStringLiteral("DragAcceptDirectories"), s.DragAcceptDirectories);
    ini.WriteBool(Main, QStringLiteral("ShowThumbnails"), s.ShowThumbnails);
    ini.WriteBool(Main, QStringLiteral("KeepDates"), s.KeepDates);
    ini.WriteBool(Main, QStringLiteral("KeepFolderStructure"), s.KeepFolderStructure);
    // Column keys come last: all widths, then all positions, then the visibility keys of the
    // columns that have one.
    for (const TColumnSettings &c : s.Columns)
        ini.WriteInteger(Main, key(c, "_Width"), c.Width);
    for (const TColumnSettings &c : s.Columns)
        ini.WriteInteger(Main, key(c, "_Position"), c.Position);
    for (const TColumnSettings &c : s.Columns)
        if (c.HasVisibleKey)
            ini.WriteBool(Main, key(c, "_Visible"), c.Visible);
}

void WriteProgressSettings(IniDocument &ini, const TProgressSettings &p)
{
    ini.WriteBool(Progress, QStringLiteral("DontShowEncoderOutput"), p.DontShowEncoderOutput);
    ini.WriteInteger(Progress, QStringLiteral("Left"), p.Left);
    ini.WriteInteger(Progress, QStringLiteral("Top"), p.Top);
    ini.WriteInteger(Progress, QStringLiteral("Width"), p.Width);
    ini.WriteInteger(Progress, QStringLiteral("Height"), p.Height);
    ini.WriteBool(Progress, QStringLiteral("CloseAfterConversion"), p.CloseAfterConversion);
}

std::optional<TMainSettings> LoadSettingsFile(const QString &iniName, const TMainSettings &current,
                                              const TScreenSize &screen, TAppParams &params)
{
    // isFile is false for a missing path and for a directory, and both give nullopt.
    if (!QFileInfo(iniName).isFile())
        return std::nullopt;
    return ReadMainSettings(IniDocument::fromFile(iniName), current, screen, params);
}

bool SaveSettingsFile(const QString &iniName, const TMainSettings &s, const std::optional<TProgressSettings> &progress)
{
    // Loading the file first keeps comments and other keys through the save; UpdateFile returns
    // false when the existing file could not be read or the write fails.
    IniFile ini(iniName);
    WriteMainSettings(ini, s);
    if (progress)
        WriteProgressSettings(ini, *progress);
    return ini.UpdateFile();
}
