#pragma once
// The program options: how the file list looks and behaves, how deep added files are
// analysed, how many files a run encodes at once and whether outputs keep the inputs' dates.
// One object holds them (as TConversionSettings holds what a run converts with); the Options
// window edits it, the file grid, the main window and the run follow it through changed(),
// and the settings file reads and writes it through TMainSettings.
#include "core/app/AppParams.h"

#include <QObject>
#include <QString>

struct TMainSettings;

// The file grid's look and the moves it allows.
struct TGridLook {
    QString ListFontName = QStringLiteral("Segoe UI");
    int ListFontSize = 8;   // points, ListFontSizeMin .. ListFontSizeMax
    int RowHeight = 20;     // RowHeightMin .. RowHeightMax
    bool GridLines = true;
    bool RowIndicator = true;
    bool GridFooter = true;
    bool AllowRowMoving = true;
    bool AllowColumnMoving = true;
    bool operator==(const TGridLook &) const = default;
};

struct TProgramOptionValues {
    TGridLook Grid;
    TFileAnalysis FileAnalysis = faFull;
    int SimultaneousConversions = 1;   // 1 .. MaxSimultaneousConversions()
    bool OpenFileAfterIconClick = true;
    bool DragAcceptDirectories = true;
    bool KeepDates = true;              // outputs keep the input's date and container metadata
    bool ShowThumbnails = true;         // the grid shows each clip's picture
    bool KeepFolderStructure = false;   // with an output folder, files added from a folder keep their subfolders
    bool operator==(const TProgramOptionValues &) const = default;
};

class TProgramOptions : public QObject
{
    Q_OBJECT
public:
    explicit TProgramOptions(QObject *parent = nullptr);

    const TProgramOptionValues &Values() const { return m_values; }
    // Takes the values, sizes and counts clamped to their ranges; changed() only when one of
    // them differs from what the object held.
    void Set(const TProgramOptionValues &values);

    // One option each, as the Options window's controls edit them (same rule as Set).
    void SetGridLook(const TGridLook &look);
    void SetFileAnalysis(TFileAnalysis analysis);
    void SetSimultaneousConversions(int jobs);
    void SetOpenFileAfterIconClick(bool on);
    void SetDragAcceptDirectories(bool on);
    void SetKeepDates(bool on);
    void SetShowThumbnails(bool on);
    void SetKeepFolderStructure(bool on);

    // The settings file: the options' keys of section MAIN, in and out.
    void ReadFrom(const TMainSettings &settings);
    void WriteTo(TMainSettings &settings) const;

signals:
    void changed();

private:
    TProgramOptionValues m_values;
};
