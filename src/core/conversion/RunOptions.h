#pragma once
// A run's options, made in one place from what the user chose: the encoder settings, the
// output options (the main window's strip, or the settings file's) and the program options.
// The desktop program and tavrin-cli both make them here; tavrin-cli's own options then
// replace single fields.
#include "core/app/ProgramOptions.h"
#include "core/conversion/ConversionTypes.h"

#include <QString>
#include <optional>

struct TMainSettings;

// The main window's output options strip.
struct TOutputOptions {
    int OutputExists = oeRename;
    int AfterConversion = acDoNothing;
    bool OutIn = true;   // each output beside its input
    QString OutDir;      // the chosen folder; kept while OutIn
    bool operator==(const TOutputOptions &) const = default;
};

// Files encoded at once, at most, whichever front end asks. The Options window (and so the
// settings file) offers up to the processor count (MaxSimultaneousConversions), which is what
// pays on one machine; more may be asked for (tavrin-cli --jobs) where files wait on a slow
// disk or a network share rather than on the processors.
constexpr int MaxRunJobs = 64;

// The settings file's output options; an index a list does not have selects its first entry.
TOutputOptions OutputOptionsFrom(const TMainSettings &settings);

// The "If output file exists" entries by name (rename, overwrite, skip; any case).
QString OutputExistsName(int policy);
std::optional<int> OutputExistsNamed(const QString &name);

// What a run converts with. env: the resolutions, the encoders and the reporter; whether the
// outputs keep the inputs' dates comes from the program options.
TConversionOptions MakeRunOptions(const TEncoderSettings &encoder, const TOutputOptions &output,
                                  const TProgramOptionValues &program, TBuildEnvironment env);

// The settings one item of the run converts with: its row's own over the run's.
TEncoderSettings ItemSettings(const TConversionOptions &options, const TRunItem &item);

// The output folder checks made before a run; empty when all is well, else the system's reason.
// Makes the folder and its parents.
QString CreateFolderProblem(const QString &dir);
// Whether new files can be made in the folder.
QString WriteFolderProblem(const QString &dir);
