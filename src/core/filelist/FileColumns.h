#pragma once
// The 29 columns of the file grid: their identity, cell kind and design-time look.
#include <QString>
#include <array>

// Columns in their initial (design) order; the value is the model's column index.
enum TFileColumn : int {
    colNo,
    colActive,
    colIcon,
    colFileName,
    colDirectory,
    colSize,
    colDuration,
    colVideo,
    colVideoCodec,
    colVideoCodecID,
    colVideoProfile,
    colVideoBitrate,
    colVideoWidth,
    colVideoHeight,
    colVideoResolution,
    colVideoDisplayAspect,
    colVideoFPS,
    colVideoBpp,
    colVideoScanType,
    colVideoStreamSize,
    colAudio,
    colAudioCodec,
    colAudioCodecID,
    colAudioProfile,
    colAudioBitrate,
    colAudioChannels,
    colAudioSampling,
    colAudioStreamSize,
    colStatus
};
constexpr int FileColumnCount = 29;

enum class TCellKind { Number, Text, Check, Image };

struct TFileColumnInfo {
    TFileColumn Column;
    const char *Name;   // "colNo": also the stem of its settings keys
    TCellKind Kind;
    const char *HeaderKey;      // key of its header text in the Main strings; "" for none
    const char *HeaderSuffix;   // unit appended to the header text
    bool VisibleByDefault;
    int DesignWidth;      // 0: the grid's standard width
    bool HasVisibleKey;   // optional column: has a _Visible key and a chooser entry
};

// Indexed by TFileColumn.
const std::array<TFileColumnInfo, FileColumnCount> &FileColumns();
inline const TFileColumnInfo &FileColumnInfo(int column)
{
    return FileColumns()[column];
}

// The order in which the settings file lists the column keys (colStatus comes right after
// colDuration there).
const std::array<TFileColumn, FileColumnCount> &ColumnKeyOrder();

// The optional columns in the column chooser's order; -1 marks a separator.
const std::array<int, 30> &ColumnChooserLayout();

// Header text of a column in the current language: " File", "Video bitrate [kbit/s]", "".
QString FileColumnHeader(int column);
// Caption of the column's chooser entry (the header text without unit or leading blank).
QString FileColumnChooserCaption(int column);

// The grid's standard column width (for columns without a design width).
constexpr int DefaultColumnWidth = 64;
