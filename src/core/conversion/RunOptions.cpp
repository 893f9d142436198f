/*
 * Builds a run's options from the user's choices, maps the "If output file exists" policy to and
 * from its names, and checks the output folder before a run. Indexes from the settings file
 * outside a list fall back to its first entry, so later code sees only listed values.
 */
#include "core/conversion/RunOptions.h"

#include "core/app/EnumNames.h"
#include "core/app/SettingsFile.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

constexpr TEnumName<TOutputExistsPolicy> OutputExistsNames[] = {
    {oeRename, "rename"}, {oeOverwrite, "overwrite"}, {oeSkip, "skip"}};

// An index a list does not have selects its first entry.
int entry(int index, int first, int last)
{
    // An OutputExists of 5 against oeRename..oeSkip (0..2) gives 0, rename.
    return index >= first && index <= last ? index : first;
}

}   // namespace

TOutputOptions OutputOptionsFrom(const TMainSettings &s)
{
    return {entry(s.OutputExists, oeRename, oeSkip), entry(s.AfterConversion, acDoNothing, acCloseWindows), s.OutIn,
            s.OutDir};
}

QString OutputExistsName(int policy)
{
    return EnumName(OutputExistsNames, TOutputExistsPolicy(policy));
}

std::optional<int> OutputExistsNamed(const QString &name)
{
    return EnumNamed(OutputExistsNames, name);
}

TConversionOptions MakeRunOptions(const TEncoderSettings &encoder, const TOutputOptions &output,
                                  const TProgramOptionValues &program, TBuildEnvironment env)
{
    TConversionOptions o;
    o.Settings = encoder;
    env.KeepMetadata = program.KeepDates;
    o.Environment = std::move(env);
    // OutDir stays empty while OutIn, which later code reads as outputs beside their inputs.
    if (!output.OutIn)
        o.OutDir = output.OutDir;
    o.KeepTree = program.KeepFolderStructure;
    o.OutputExists = output.OutputExists;
    o.AfterConversion = output.AfterConversion;
    // 0 becomes 1 and 100 becomes MaxRunJobs, 64.
    o.Jobs = std::clamp(program.SimultaneousConversions, 1, MaxRunJobs);
    return o;
}

TEncoderSettings ItemSettings(const TConversionOptions &options, const TRunItem &item)
{
    return RowEncoderSettings(options.Settings, item.Own.get());
}

QString CreateFolderProblem(const QString &dir)
{
    std::error_code error;
    // The UTF-16 path keeps non-ASCII names intact; the error_code form reports failure instead of
    // throwing, and an existing folder is no error.
    std::filesystem::create_directories(std::filesystem::path(dir.toStdU16String()), error);
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

QString WriteFolderProblem(const QString &dir)
{
    // Only writability is checked, and any refusal is worded as EACCES.
    if (QFileInfo(dir).isWritable())
        return QString();
    return QString::fromStdString(std::generic_category().message(EACCES));
}
