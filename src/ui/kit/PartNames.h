#pragma once
// A window keeps its controls and commands private; they carry object names, by which tests
// (tests/support/gui/WindowParts.h) reach them as a user would.
#include <QObject>
#include <initializer_list>
#include <utility>

inline void NameParts(std::initializer_list<std::pair<QObject *, const char *>> parts)
{
    for (const auto &[part, name] : parts)
        part->setObjectName(QLatin1String(name));
}
