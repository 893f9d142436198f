#pragma once
// What the file information window shows for an analysis record: the texts of its value
// labels, the two stream selectors and the rows of the data streams list. The window only
// copies these into its controls.
#include "core/media/VideoFileInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TStreamSelectorState {
    QStringList Items;    // "1", "2", ...
    int ItemIndex = -1;   // -1: nothing selected
    bool Enabled = false;
};

struct TDataStreamRow {
    QString Stream;
    QString Details;
};

struct TGeneralInfoTexts {
    QString FileName;    // link text and target: the name part
    QString Directory;   // link text and target: the directory part, ending in a separator
    QString FileSize;
    QString Duration;
    QString OverallBitrate;
    QString Format;
    QString EncodedApplication;
    QString NumberOfDataStreams;
    QString NumberOfVideoStreams;
    QString NumberOfAudioStreams;
    QString NumberOfSubtitleStreams;
};

struct TVideoStreamTexts {
    QString Codec;   // with " (ID: ...)" when the stream has an ID
    QString Profile;
    QString Bitrate;
    QString Resolution;
    QString DisplayAspectRatio;
    QString FPS;
    QString ScanType;
    QString PixelFormat;
    QString BitsPerPixel;
    QString Frames;
    QString StreamSize;
    QString EncodedLibrary;
    QString StreamIndex;
};

struct TAudioStreamTexts {
    QString Codec;   // with " (ID: ...)" when the stream has an ID
    QString Profile;
    QString Bitrate;
    QString Channels;
    QString SamplingRate;
    QString BitsPerSample;
    QString Samples;
    QString VideoDelay;
    QString Language;
    QString StreamSize;
    QString EncodedLibrary;
    QString StreamIndex;
};

struct TFileInfoTexts {
    TGeneralInfoTexts General;
    TStreamSelectorState VideoSelector;
    TStreamSelectorState AudioSelector;
    TVideoStreamTexts Video;   // all empty when no described stream is chosen
    TAudioStreamTexts Audio;
    QList<TDataStreamRow> DataStreams;
};

// Everything the window shows for rec with the 1-based stream numbers chosen (a negative
// number counts as 1; a stream beyond those the record describes shows empty values).
TFileInfoTexts FileInfoTexts(const TVideoFileInfo &rec, int audioStreamNo, int videoStreamNo);

TGeneralInfoTexts GeneralInfoTexts(const TVideoFileInfo &rec);
TVideoStreamTexts VideoStreamTexts(const TVideoStreamInfo &v);
TAudioStreamTexts AudioStreamTexts(const TAudioStreamInfo &a);

// "Stream #0:1(eng): Audio: amr_nb" -> "Stream #0:1(eng)" and "Audio: amr_nb": split at the
// second colon; a line with fewer colons goes whole into Details.
TDataStreamRow SplitStreamLine(const QString &line);
QList<TDataStreamRow> DataStreamRows(const TVideoFileInfo &rec);

// The name part and the directory part (separator kept at its end, doubled separators made
// single) of a full file name.
QString FileNamePart(const QString &fullName);
QString DirectoryPart(const QString &fullName);
// The full file name back from the two link texts: the directory without a trailing
// separator or "/.", a separator, the name.
QString FileInfoFullName(const QString &directoryText, const QString &fileNameText);
// The name the save dialog proposes for the report: the full name and "_info.txt".
QString InfoReportFileName(const QString &fullName);
