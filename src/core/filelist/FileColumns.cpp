/*
 * Holds the fixed description of every grid column and the orders in which the settings file and
 * the column chooser list them. Header and chooser texts are looked up by key in the Main section
 * of AppStrings each time they are asked for, so they follow the language in use. FileColumnInfo
 * indexes the table directly by column, so every lookup depends on the table's order.
 */
#include "core/filelist/FileColumns.h"

#include "core/lang/AppStrings.h"

namespace {

using K = TCellKind;

// Entries must stay in TFileColumn order, because FileColumnInfo reads columns[column]; each
// entry's Column field equals its index. DesignWidth 0 goes with VisibleByDefault false here, and
// those columns take DefaultColumnWidth. Only colActive and colFileName have HasVisibleKey false.
const std::array<TFileColumnInfo, FileColumnCount> columns = {{
    {colNo, "colNo", K::Number, "lvColumn_No", "", true, 40, true},
    {colActive, "colActive", K::Check, "", "", true, 34, false},
    {colIcon, "colIcon", K::Image, "lvColumn_Icon", "", true, 24, true},
    {colFileName, "colFileName", K::Text, "lvColumn_File", "", true, 220, false},
    {colDirectory, "colDirectory", K::Text, "lvColumn_Directory", "", true, 120, true},
    {colSize, "colSize", K::Number, "lvColumn_Size", "", true, 70, true},
    {colDuration, "colDuration", K::Number, "lvColumn_Duration", "", true, 70, true},
    {colVideo, "colVideo", K::Text, "lvColumn_Video", "", true, 120, true},
    {colVideoCodec, "colVideoCodec", K::Text, "lvColumn_VideoCodec", "", false, 0, true},
    {colVideoCodecID, "colVideoCodecID", K::Text, "lvColumn_VideoCodecID", "", false, 0, true},
    {colVideoProfile, "colVideoProfile", K::Text, "lvColumn_VideoProfile", "", false, 0, true},
    {colVideoBitrate, "colVideoBitrate", K::Number, "lvColumn_VideoBitrate", " [kbit/s]", false, 0, true},
    {colVideoWidth, "colVideoWidth", K::Number, "lvColumn_VideoWidth", "", false, 0, true},
    {colVideoHeight, "colVideoHeight", K::Number, "lvColumn_VideoHeight", "", false, 0, true},
    {colVideoResolution, "colVideoResolution", K::Text, "lvColumn_VideoResolution", "", false, 0, true},
    {colVideoDisplayAspect, "colVideoDisplayAspect", K::Text, "lvColumn_VideoDisplayAspect", "", false, 0, true},
    {colVideoFPS, "colVideoFPS", K::Number, "lvColumn_VideoFPS", "", false, 0, true},
    {colVideoBpp, "colVideoBpp", K::Number, "lvColumn_VideoBpp", "", false, 0, true},
    {colVideoScanType, "colVideoScanType", K::Text, "lvColumn_VideoScanType", "", false, 0, true},
    {colVideoStreamSize, "colVideoStreamSize", K::Number, "lvColumn_VideoStreamSize", "", false, 0, true},
    {colAudio, "colAudio", K::Text, "lvColumn_Audio", "", true, 120, true},
    {colAudioCodec, "colAudioCodec", K::Text, "lvColumn_AudioCodec", "", false, 0, true},
    {colAudioCodecID, "colAudioCodecID", K::Text, "lvColumn_AudioCodecID", "", false, 0, true},
    {colAudioProfile, "colAudioProfile", K::Text, "lvColumn_AudioProfile", "", false, 0, true},
    {colAudioBitrate, "colAudioBitrate", K::Number, "lvColumn_AudioBitrate", " [kbit/s]", false, 0, true},
    {colAudioChannels, "colAudioChannels", K::Number, "lvColumn_AudioChannels", "", false, 0, true},
    {colAudioSampling, "colAudioSampling", K::Number, "lvColumn_AudioSampling", " [Hz]", false, 0, true},
    {colAudioStreamSize, "colAudioStreamSize", K::Number, "lvColumn_AudioStreamSize", "", false, 0, true},
    {colStatus, "colStatus", K::Text, "lvColumn_Status", "", true, 90, true},
}};

// An empty key, such as colActive's, returns an empty text without a lookup. A key the strings
// lack also gives an empty text rather than the key itself.
QString mainText(const char *key)
{
    if (!*key)
        return {};
    const QString *s = AppStrings().Find(u"Main", QString::fromLatin1(key));
    return s ? *s : QString();
}

}   // namespace

const std::array<TFileColumnInfo, FileColumnCount> &FileColumns()
{
    return columns;
}

const std::array<TFileColumn, FileColumnCount> &ColumnKeyOrder()
{
    // This holds the same 29 columns as the enum, in a different order. colStatus follows
    // colDuration, and colVideoScanType comes before colVideoBpp, while the enum has them the
    // other way round. Code that reads or writes the settings keys must walk this array, not the
    // enum.
    static const std::array<TFileColumn, FileColumnCount> order = {colNo,
                                                                   colActive,
                                                                   colIcon,
                                                                   colFileName,
                                                                   colDirectory,
                                                                   colSize,
                                                                   colDuration,
                                                                   colStatus,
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
                                                                   colVideoScanType,
                                                                   colVideoBpp,
                                                                   colVideoStreamSize,
                                                                   colAudio,
                                                                   colAudioCodec,
                                                                   colAudioCodecID,
                                                                   colAudioProfile,
                                                                   colAudioBitrate,
                                                                   colAudioChannels,
                                                                   colAudioSampling,
                                                                   colAudioStreamSize};
    return order;
}

const std::array<int, 30> &ColumnChooserLayout()
{
    // It holds 30 entries: the 26 columns whose HasVisibleKey is true, plus 3 separators, so
    // colActive and colFileName never get a chooser entry. As in the settings order,
    // colVideoScanType comes before colVideoBpp. Callers must test for -1 before they treat an
    // entry as a column.
    static const std::array<int, 30> layout = {colNo,
                                               colIcon,
                                               colDirectory,
                                               colSize,
                                               colDuration,
                                               -1,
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
                                               colVideoScanType,
                                               colVideoBpp,
                                               colVideoStreamSize,
                                               -1,
                                               colAudio,
                                               colAudioCodec,
                                               colAudioCodecID,
                                               colAudioProfile,
                                               colAudioBitrate,
                                               colAudioChannels,
                                               colAudioSampling,
                                               colAudioStreamSize,
                                               -1,
                                               colStatus};
    return layout;
}

QString FileColumnHeader(int column)
{
    // column must be a valid TFileColumn (0 to 28), because the array read is not bounds-checked.
    const TFileColumnInfo &c = FileColumnInfo(column);
    // colIcon has a HeaderKey but shows no header. Its chooser caption, below, still uses the
    // key's text.
    if (column == colIcon)
        return {};
    QString text = mainText(c.HeaderKey);
    // Only File and Directory get the leading blank. The unit goes after the text, so
    // colVideoBitrate gives "Video bitrate" + " [kbit/s]".
    if (column == colFileName || column == colDirectory)
        text.prepend(QLatin1Char(' '));
    return text + QLatin1String(c.HeaderSuffix);
}

QString FileColumnChooserCaption(int column)
{
    // Unlike the header, this gives colIcon its text and adds neither the unit nor the leading
    // blank.
    return mainText(FileColumnInfo(column).HeaderKey);
}
