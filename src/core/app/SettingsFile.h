#pragma once
// The settings file (AppParams.IniName): window, grid, output options and a few application
// options of section MAIN, and the progress window's section PROGRESS.
//
// Reading takes the current state as the default of every key (a few keys have fixed
// defaults) and returns the state the file asks for, clamped; writing replaces the file
// atomically, keeping lines it does not own.
#include "core/app/AppParams.h"
#include "core/app/IniDocument.h"
#include "core/app/OutputFormat.h"

#include <QString>
#include <QVector>
#include <optional>

struct TColumnSettings {
    QString Name;   // "colNo": stem of the three keys
    bool HasVisibleKey = true;
    int Width = 0;
    int Position = 0;   // 0 = leftmost
    bool Visible = true;
};

struct TMainSettings {
    QString LanguageIni;
    bool Maximized = false;
    int Left = 256;
    int Top = 115;
    int Width = 870;
    int Height = 700;
    int OutputExists = 0;      // cbOutputExists index
    int AfterConversion = 0;   // cbAfterConversion index
    bool OutIn = true;         // output beside each input
    QString OutDir;
    bool GridLines = true;
    bool RowIndicator = true;
    bool GridFooter = true;
    int RowHeight = 20;
    bool AllowRowMoving = true;
    bool AllowColumnMoving = true;
    QString ListFontName = QStringLiteral("Segoe UI");
    int ListFontSize = 8;
    TFileAnalysis FileAnalysis = faFull;
    int SimultaneousConversions = 1;   // 1 .. MaxSimultaneousConversions()
    bool ConversionSettingsExpanded = true;
    bool OpenFileAfterIconClick = true;
    QString DefaultVideoCodec = QStringLiteral("Xvid");   // as written; the encoder reads it
    TOutputFormat OutputFormat = ofAVI;                   // the active page of the output formats
    QString LastDir;                                      // empty: none (only an existing directory is taken)
    bool DragAcceptDirectories = true;
    bool ShowThumbnails = true;         // the grid's icon column shows the clips' pictures
    bool KeepDates = true;              // outputs keep the input's date and container metadata
    bool KeepFolderStructure = false;   // outputs keep the subfolders of the folder added
    QVector<TColumnSettings> Columns;   // in the settings file's key order
    bool EscExit = false;               // read only
};

struct TProgressSettings {
    bool DontShowEncoderOutput = false;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool CloseAfterConversion = false;
};

struct TScreenSize {
    int Width = 1920;
    int Height = 1080;
};

inline constexpr int RowHeightMin = 12, RowHeightMax = 50;
inline constexpr int ListFontSizeMin = 6, ListFontSizeMax = 20;

// Section MAIN over current (the defaults). Tool keys are applied to params on the way
// (ApplyToolSettings); LanguageIni is returned, loading it is the caller's.
TMainSettings ReadMainSettings(const IniDocument &ini, const TMainSettings &current, const TScreenSize &screen,
                               TAppParams &params);
// Section PROGRESS: the box states and the size; the stored place is not used.
TProgressSettings ReadProgressSettings(const IniDocument &ini, const TProgressSettings &current);

// Writes MAIN in its order (geometry only when not maximized), then PROGRESS when given.
void WriteMainSettings(IniDocument &ini, const TMainSettings &s);
void WriteProgressSettings(IniDocument &ini, const TProgressSettings &p);

// Reads the settings file; nullopt when it does not exist.
std::optional<TMainSettings> LoadSettingsFile(const QString &iniName, const TMainSettings &current,
                                              const TScreenSize &screen, TAppParams &params);
// Writes both sections to the file in one atomic replacement. False on failure.
bool SaveSettingsFile(const QString &iniName, const TMainSettings &s, const std::optional<TProgressSettings> &progress);

// Texts of the option keys.
// The most files a run may encode at once: one per processor core.
int MaxSimultaneousConversions();
QString FileAnalysisText(TFileAnalysis a);              // "None", "Quick", "Full"
TFileAnalysis ParseFileAnalysis(const QString &text);   // anything unknown: faFull
