#pragma once
// A main window over a temporary program directory, with the platform and the message boxes
// replaced by recorders.
#include "core/app/AppParams.h"
#include "core/filelist/IntakePool.h"
#include "core/platform/Platform.h"
#include "ui/main/FormMain.h"

#include "support/FakePlatform.h"
#include "support/RecordingMessages.h"
#include "support/TestSupport.h"

#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(appDir.isValid());
        SetAppDir(appDir.path());
        platform.desktop = QStringLiteral("/desktop");
        platform.opensSucceed = true;
        platform.powerOffSucceeds = true;
        SetPlatform(&platform);
    }
    void TearDown() override
    {
        window.reset();
        SetPlatform(nullptr);
    }
    // A fresh main window through the whole start-up sequence.
    TFormMain &start(const QStringList &args = {})
    {
        window.reset();
        window = std::make_unique<TFormMain>();
        window->FormCreate(args);
        window->CreateAuxWindows();
        // No clip pictures unless a test asks: they would run FFmpeg beside what it checks.
        window->ProgramOptions().SetShowThumbnails(false);
        window->ProgramOptions().SetFileAnalysis(faNone);
        return *window;
    }
    // Runs the event loop until every add and every analysis of the intake has landed (at
    // most 120 s).
    static void waitForIntake(TFormMain &w)
    {
        if (w.Intake().Settled())
            return;
        QEventLoop loop;
        QObject::connect(&w.Intake(), &TIntakePool::settled, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_TRUE(w.Intake().Settled());
    }
    QString iniName() const { return appDir.filePath("tavrin.ini"); }
    QString makeFile(const QString &rel, const QByteArray &bytes = "x")
    {
        const QString p = files.filePath(rel);
        EXPECT_TRUE(testsupport::writeFile(p, bytes));
        return p;
    }

    QTemporaryDir appDir;
    QTemporaryDir files;
    testsupport::FakePlatform platform;
    testsupport::RecordingMessages messages;
    QStringList &warnings = messages.captioned;
    std::unique_ptr<TFormMain> window;
};
