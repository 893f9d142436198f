#pragma once
// The real main window over a temporary program directory of its own: the English and German
// language files, the shipped data files and a settings file the test chooses, with the
// platform and the message boxes replaced by recorders.
#include "core/app/AppParams.h"
#include "core/lang/AppStrings.h"
#include "core/platform/Platform.h"
#include "ui/main/FormMain.h"

#include "support/FakePlatform.h"
#include "support/RecordingMessages.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class ProgramDirTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        window.reset();
        AppStrings().SetEN();
        SetPlatform(nullptr);
    }

    // Lays out appDir with settings as its tavrin.ini and installs it and the recorders.
    void makeProgramDir(const char *settings)
    {
        ASSERT_TRUE(tmp.isValid());
        appDir = tmp.filePath(QStringLiteral("app"));
        const QString lang = appDir + QStringLiteral("/lang/");
        QDir().mkpath(lang);
        for (const char *name : {"English.ini", "German.ini"})
            ASSERT_TRUE(QFile::copy(testsupport::sourceDir() + QStringLiteral("/resources/lang/") + QLatin1String(name),
                                    lang + QLatin1String(name)));
        const QDir data(testsupport::sourceDir() + QStringLiteral("/resources/data"));
        QDir().mkpath(appDir + QStringLiteral("/data"));
        for (const QString &f : data.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(data.filePath(f), appDir + QStringLiteral("/data/") + f));
        ASSERT_TRUE(testsupport::writeFile(appDir + QStringLiteral("/tavrin.ini"), settings));
        SetAppDir(appDir);
        SetPlatform(&platform);
    }

    // A fresh main window through the whole start-up sequence.
    TFormMain &launch()
    {
        window = std::make_unique<TFormMain>();
        window->FormCreate({});
        window->CreateAuxWindows();
        // No clip pictures: they would run FFmpeg beside what the tests check.
        window->ProgramOptions().SetShowThumbnails(false);
        return *window;
    }

    QTemporaryDir tmp;
    QString appDir;
    testsupport::FakePlatform platform;
    testsupport::RecordingMessages messages;
    std::unique_ptr<TFormMain> window;
};
