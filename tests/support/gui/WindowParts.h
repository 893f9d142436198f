#pragma once
// What a user reaches in a window that the window does not publish: its commands and
// controls, found by their object names. A name that is not there stops the test at once.
#include <QAction>
#include <QObject>
#include <QtGlobal>

namespace testsupport {

template <typename T>
T *part(const QObject &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(window.objectName()), T::staticMetaObject.className(), name);
    return found;
}

inline QAction *command(const QObject &window, const char *name)
{
    return part<QAction>(window, name);
}

}   // namespace testsupport
