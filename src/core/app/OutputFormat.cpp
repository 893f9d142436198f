/*
 * Maps each TOutputFormat to its settings name through one table used both ways, falling back to
 * AVI where a name must give a format.
 */
#include "core/app/OutputFormat.h"

#include "core/app/EnumNames.h"

namespace {
constexpr TEnumName<TOutputFormat> Names[] = {{ofAVI, "AVI"}, {ofMPG, "MPG"}, {ofMP4, "MP4"}};
}

QString OutputFormatName(TOutputFormat format)
{
    return EnumName(Names, format);
}

std::optional<TOutputFormat> OutputFormatNamed(const QString &name)
{
    return EnumNamed(Names, name);
}

TOutputFormat OutputFormatFromName(const QString &name)
{
    return OutputFormatNamed(name).value_or(ofAVI);
}
