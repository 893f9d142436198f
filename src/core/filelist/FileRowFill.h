#pragma once
// What a row shows of a file's analysis: the duration and the first video and audio stream.
#include "core/filelist/FileListModel.h"
#include "core/media/VideoFileInfo.h"

// Fills colDuration and, when the record has such a stream, the video and the audio columns.
void FillAnalysisColumns(TFileRow &row, const TVideoFileInfo &rec);
// The size as the output will show it: turned as the file says, and by the row's own turn.
void FillVideoColumns(TFileRow &row, const TVideoStreamInfo &v);
void FillAudioColumns(TFileRow &row, const TAudioStreamInfo &a);

// Gives these rows a turn of their own (0: none) and shows the size their outputs will have.
void TurnRows(TFileListModel &model, const QList<int> &rows, int degrees);
