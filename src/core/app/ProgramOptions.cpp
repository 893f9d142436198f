/*
 * Holds the program options and sends every change through Set, which clamps sizes and counts,
 * compares the result with the held values and emits changed() only when they differ. Each
 * single-option setter copies the current values, replaces one member and passes the copy to Set,
 * so all setters clamp and signal alike. ReadFrom and WriteTo move the values between this object
 * and TMainSettings.
 */
#include "core/app/ProgramOptions.h"

#include "core/app/SettingsFile.h"

#include <algorithm>

TProgramOptions::TProgramOptions(QObject *parent) : QObject(parent) {}

void TProgramOptions::Set(const TProgramOptionValues &values)
{
    TProgramOptionValues v = values;
    // Example: font size 30 becomes 20, row height 5 becomes 12, and 0 simultaneous conversions
    // becomes 1.
    v.Grid.ListFontSize = std::clamp(v.Grid.ListFontSize, ListFontSizeMin, ListFontSizeMax);
    v.Grid.RowHeight = std::clamp(v.Grid.RowHeight, RowHeightMin, RowHeightMax);
    v.SimultaneousConversions = std::clamp(v.SimultaneousConversions, 1, MaxSimultaneousConversions());
    // The comparison follows the clamping, so a value that clamps to the held one emits nothing.
    if (v == m_values)
        return;
    m_values = v;
    emit changed();
}

namespace {

template <typename T>
TProgramOptionValues with(TProgramOptionValues v, T TProgramOptionValues::*field, const T &value)
{
    v.*field = value;
    return v;
}

}   // namespace

void TProgramOptions::SetGridLook(const TGridLook &look)
{
    Set(with(m_values, &TProgramOptionValues::Grid, look));
}

void TProgramOptions::SetFileAnalysis(TFileAnalysis analysis)
{
    Set(with(m_values, &TProgramOptionValues::FileAnalysis, analysis));
}

void TProgramOptions::SetSimultaneousConversions(int jobs)
{
    Set(with(m_values, &TProgramOptionValues::SimultaneousConversions, jobs));
}

void TProgramOptions::SetOpenFileAfterIconClick(bool on)
{
    Set(with(m_values, &TProgramOptionValues::OpenFileAfterIconClick, on));
}

void TProgramOptions::SetDragAcceptDirectories(bool on)
{
    Set(with(m_values, &TProgramOptionValues::DragAcceptDirectories, on));
}

void TProgramOptions::SetKeepDates(bool on)
{
    Set(with(m_values, &TProgramOptionValues::KeepDates, on));
}

void TProgramOptions::SetShowThumbnails(bool on)
{
    Set(with(m_values, &TProgramOptionValues::ShowThumbnails, on));
}

void TProgramOptions::SetKeepFolderStructure(bool on)
{
    Set(with(m_values, &TProgramOptionValues::KeepFolderStructure, on));
}

void TProgramOptions::ReadFrom(const TMainSettings &s)
{
    TProgramOptionValues v;
    // The brace order follows TGridLook's members: font name, font size, row height, then the five
    // switches.
    v.Grid = {s.ListFontName, s.ListFontSize, s.RowHeight,      s.GridLines,
              s.RowIndicator, s.GridFooter,   s.AllowRowMoving, s.AllowColumnMoving};
    v.FileAnalysis = s.FileAnalysis;
    v.SimultaneousConversions = s.SimultaneousConversions;
    v.OpenFileAfterIconClick = s.OpenFileAfterIconClick;
    v.DragAcceptDirectories = s.DragAcceptDirectories;
    v.KeepDates = s.KeepDates;
    v.ShowThumbnails = s.ShowThumbnails;
    v.KeepFolderStructure = s.KeepFolderStructure;
    // Through Set, so values from the file are clamped and changed() fires only when they differ
    // from the held ones.
    Set(v);
}

void TProgramOptions::WriteTo(TMainSettings &s) const
{
    // Copies without clamping again; Set clamped the values on the way in.
    const TProgramOptionValues &v = m_values;
    s.ListFontName = v.Grid.ListFontName;
    s.ListFontSize = v.Grid.ListFontSize;
    s.RowHeight = v.Grid.RowHeight;
    s.GridLines = v.Grid.GridLines;
    s.RowIndicator = v.Grid.RowIndicator;
    s.GridFooter = v.Grid.GridFooter;
    s.AllowRowMoving = v.Grid.AllowRowMoving;
    s.AllowColumnMoving = v.Grid.AllowColumnMoving;
    s.FileAnalysis = v.FileAnalysis;
    s.SimultaneousConversions = v.SimultaneousConversions;
    s.OpenFileAfterIconClick = v.OpenFileAfterIconClick;
    s.DragAcceptDirectories = v.DragAcceptDirectories;
    s.KeepDates = v.KeepDates;
    s.ShowThumbnails = v.ShowThumbnails;
    s.KeepFolderStructure = v.KeepFolderStructure;
}
