#pragma once
// What other subsystems plug into the main window: their windows, created once at start in a
// fixed order, and the handlers behind the commands they own. Every entry is optional; a
// command whose handler is missing does nothing.
#include "core/app/SettingsFile.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

class QWidget;
class TFormMain;

// The auxiliary windows in the order start-up creates them.
enum class TAuxWindow { About, Progress, Options, FileInfo, Errors, CmdLine, ToolsInfo };
inline constexpr int AuxWindowCount = 7;

struct TFormMainExtensions {
    // Creates an auxiliary window (About has a built-in one). The window is only ever shown
    // and hidden; the main window never deletes it before the end.
    std::array<std::function<QWidget *(TFormMain &)>, AuxWindowCount> CreateWindow;

    // Start-up, in this order inside the main window's creation (see TFormMain::FormCreate).
    std::function<void(TFormMain &)> PrepareEncoderControls;   // lists and default settings
    std::function<void(TFormMain &)> LoadLastProfile;          // only called when the file exists
    std::function<void(TFormMain &)> FillProfileList;
    // Closing: saves the encoder settings in use; failures are the handler's to ignore.
    std::function<bool(TFormMain &)> SaveLastProfile;   // false: it could not be written

    // Settings keys held by the encoder panel (the main window keeps its own copy when unset).
    std::function<int()> GetDefaultVideoCodecIndex;
    std::function<void(int)> SetDefaultVideoCodecIndex;
    std::function<TOutputFormat()> GetOutputFormat;
    std::function<void(TOutputFormat)> SetOutputFormat;
    // The progress window's section of the settings file; nullopt: not written.
    std::function<std::optional<TProgressSettings>()> GetProgressSettings;

    // Called by InitControls and SetLang for the encoder controls.
    std::function<void(TFormMain &)> InitEncoderControls;
    std::function<void(TFormMain &)> SetLangEncoder;

    // Commands.
    std::function<bool()> IsConverting;
    // The main window is closed during a run: true lets it close now (see
    // TConversionController::CloseDuringRun).
    std::function<bool()> CloseDuringRun;
    std::function<void(TFormMain &)> Convert;
    std::function<void(TFormMain &, const QString &batFile)> SaveBat;
    std::function<void(TFormMain &)> LoadProfile;
    std::function<void(TFormMain &)> SaveProfile;
    std::function<void(TFormMain &)> SetDefaultEncoderSettings;
    std::function<void(TFormMain &)> LoadSelectedProfile;
    std::function<void(TFormMain &)> ShowHideCmdLine;
    std::function<void(TFormMain &)> ShowToolsInfo;

    // The grid's selected row changed (audio track list, command-line preview).
    std::function<void(TFormMain &, int row)> RowSelected;
    // The file information window shows the analysis of a row (probe + its list).
    std::function<void(TFormMain &, int row)> ShowFileInfo;
    // The column chooser changed a column while the Options window is visible.
    std::function<void(TFormMain &)> OptionsReread;
};
