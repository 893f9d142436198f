#pragma once
// convert --jobs-file FILE: a JSON array with one object per input, each with settings of its
// own over the command line's: "file", and optionally "profile" (as --profile takes it),
// "options" (the global setting options, read by the same parser) and "start" / "end".
// docs/jobs-file.schema.json describes it.
#include "core/encoder/RowSettings.h"

#include <QList>
#include <QString>
#include <memory>

struct CliJob {
    QString file;                              // as the entry names it, relative to the jobs file's folder
    std::shared_ptr<const TRowSettings> own;   // null: the command line's settings as they are
};

// What an entry's settings are read over: the command line's settings and their context.
struct CliJobBase {
    TEncoderSettings settings;
    int defaultVideoCodec = 0;
    int resolutionCount = 0;
};

// The jobs of the file; on a fault, empty with the reason, naming the entry ("entry 2
// (b.mp4): ...") when one is at fault.
QList<CliJob> readJobsFile(const QString &path, const CliJobBase &base, QString *error);
