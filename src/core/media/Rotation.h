#pragma once
// Phones store a picture as the sensor saw it and note how to turn it for showing (a display
// matrix, or a "rotate" tag in older files). FFmpeg turns the picture when it decodes, so every
// size a command works with is the size as shown; a row may add a turn of its own for a clip
// recorded sideways without a note.
#include "core/media/VideoFileInfo.h"

#include <QString>

// The nearest quarter turn, clockwise: 0, 90, 180 or 270 (-90 is 270, 450 is 90).
int QuarterTurn(double clockwiseDegrees);
// A turn of a, then one of b.
int AddTurns(int a, int b);
// The picture's width and height trade places.
bool TurnsSideways(int degrees);

// The stream as shown after its own rotation and then extra degrees more: width, height and
// display aspect traded for a quarter turn. Rotation keeps the file's own.
TVideoStreamInfo UprightStream(const TVideoStreamInfo &v, int extra = 0);
// The record with its first video stream upright (the one a command converts).
TVideoFileInfo UprightFileInfo(const TVideoFileInfo &info, int extra = 0);

// "rotated 90°" in the language in use; empty for 0.
QString RotationNote(int degrees);

// FFmpeg's video filter turning a picture clockwise by degrees; empty for none.
QString TurnFilter(int degrees);
