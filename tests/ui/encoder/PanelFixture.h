#pragma once
// A program directory of its own for each test (data files, profiles), the real FFmpeg and
// MediaInfo, and recorders in place of message boxes and of the desktop.
#include "core/app/AppParams.h"
#include "core/platform/Platform.h"

#include "support/FakePlatform.h"
#include "support/RecordingMessages.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace paneltest {

class PanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        appDir = tmp.path() + QStringLiteral("/app");
        QDir().mkpath(appDir + QStringLiteral("/data"));
        QDir().mkpath(appDir + QStringLiteral("/profiles"));
        SetAppDir(appDir);
        InitAppParams(AppParams);
        AppParams.ffmpeg = testsupport::realFFmpeg();
        AppParams.MediaInfoDll = testsupport::realMediaInfoLibrary();
        platform.opensSucceed = true;
        SetPlatform(&platform);
    }
    void TearDown() override { SetPlatform(nullptr); }
    // The shipped profiles, copied into this program directory.
    void copyShippedProfiles()
    {
        const QDir shipped(testsupport::sourceDir() + QStringLiteral("/resources/profiles"));
        for (const QString &f : shipped.entryList({QStringLiteral("*.ini")}, QDir::Files))
            QFile::copy(shipped.filePath(f), AppParams.ProfilesDir + QLatin1Char('/') + f);
    }
    QString dataFile(const QString &name) const { return tmp.path() + QLatin1Char('/') + name; }

    QTemporaryDir tmp;
    QString appDir;
    testsupport::RecordingMessages messages;
    testsupport::FakePlatform platform;
};

}   // namespace paneltest

using paneltest::PanelTest;
