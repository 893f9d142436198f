#pragma once
// A QCoreApplication for a core test whose code queues events or waits on the event loop.
#include <QCoreApplication>

namespace testsupport {

// Made once, never deleted: the test program's last act is its end.
inline void ensureCoreApp()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "tavrin_test";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

}   // namespace testsupport
