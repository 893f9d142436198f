#pragma once
// The names of the machine numbers in executable headers, looked up alike for every format.
#include <QString>
#include <cstddef>

struct TMachineName {
    quint16 Machine;
    const char *Name;
};

// The table's name for machine; "UNKNOWN (n)" for a number it does not hold.
template <std::size_t N>
QString MachineNameIn(const TMachineName (&names)[N], quint16 machine)
{
    for (const TMachineName &m : names) {
        if (m.Machine == machine)
            return QString::fromLatin1(m.Name);
    }
    return QStringLiteral("UNKNOWN (%1)").arg(machine);
}
