#pragma once
// What the analysis takes from the MediaInfo library's answers, apart from the library
// itself: the answers come through a function, so a table can stand in for the library.
#include "core/media/VideoFileInfo.h"

#include <functional>

// MediaInfo_Get's text for a stream kind (TMediaInfoStreamKind), stream number and
// parameter name; empty when the library knows nothing.
using TMediaInfoGet = std::function<QString(int kind, int number, const QString &parameter)>;

// Adds the stream counts and the general, video and audio fields the answers give to info
// (everything ReadMediaInfo takes from an opened file except the full text report).
void ReadMediaInfoAnswers(const TMediaInfoGet &get, TVideoFileInfo &info);
