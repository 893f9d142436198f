#pragma once
// For the picture-taking tests, which only run when TAVRIN_SCREENSHOT_DIR names a folder.
#include <QApplication>
#include <QString>
#include <QThread>

namespace testsupport {

// The folder the pictures go to; empty when none should be taken.
inline QString screenshotDir()
{
    return qEnvironmentVariable("TAVRIN_SCREENSHOT_DIR");
}

// Lets the windows lay themselves out and paint before they are grabbed.
inline void settle()
{
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(50);
    }
}

}   // namespace testsupport
