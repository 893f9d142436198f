#pragma once
// Whether a finished output's container is whole, read from its own structure: FFmpeg exits 0
// after it failed to write an index ("Error writing trailer ...: No space left on device"), and
// such a file looks fine until a player rejects it. Only the top-level structure is read (a
// few headers), so the check costs next to nothing beside the encoding.
#include "core/app/OutputFormat.h"

#include <QString>

// MP4: boxes that fill the file exactly, one of them the index ("moov"). AVI: RIFF chunks that
// fill the file exactly, the first an "AVI " form holding its header and data lists. MPEG
// program streams have no index to check: true.
bool ContainerComplete(const QString &fileName, TOutputFormat format);
