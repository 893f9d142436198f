#pragma once
// One table of names per enum, read both ways: the name stored or typed for a value, and the
// value a name stands for (any case).
#include <QString>
#include <optional>

template <typename E>
struct TEnumName {
    E value;
    const char *name;
};

template <typename E, std::size_t N>
QString EnumName(const TEnumName<E> (&names)[N], E value)
{
    for (const auto &n : names) {
        if (n.value == value)
            return QLatin1String(n.name);
    }
    return QLatin1String(names[0].name);
}

template <typename E, std::size_t N>
std::optional<E> EnumNamed(const TEnumName<E> (&names)[N], const QString &name)
{
    for (const auto &n : names) {
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.value;
    }
    return std::nullopt;
}
