#pragma once
// The real main window, wired as the program wires it, over a temporary program directory
// with the English and German language files; FFmpeg and the MediaInfo library are the ones
// the program finds on the machine. Two clips are made once for all tests: a 3GP clip and an
// MP4 clip with two audio streams.
#include "app/AppParams.h"
#include "app/UserMessages.h"
#include "conversion/ConversionController.h"
#include "encoder/EncoderInstall.h"
#include "lang/AppStrings.h"
#include "main/FormMain.h"
#include "options/FormOptions.h"
#include "platform/Platform.h"
#include "support/TestSupport.h"
#include "windows/FileInfoForm.h"
#include "windows/InfoWindowsInstall.h"
#include "windows/ToolsInfoForm.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

class InfoPlatform : public IPlatform
{
public:
    bool OpenUrl(const QUrl &) override { return false; }
    bool OpenFile(const QString &, const QString &) override { return false; }
    bool ShowInFileManager(const QString &) override { return false; }
    QString DesktopFolder() override { return {}; }
    bool PowerOff() override { return false; }
};

class InfoMessages : public IUserMessages
{
public:
    void warning(const QString &text) override { shown << text; }
    QStringList shown;
};

class InfoWindowsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        clips = new QTemporaryDir;
        if (testsupport::realFFmpeg().isEmpty())
            return;
        clipOk = testsupport::make3gpClip(clips->filePath(QStringLiteral("clip one.3gp")))
                 && testsupport::makeTwoAudioClip(clips->filePath(QStringLiteral("two audio.mp4")));
    }
    static void TearDownTestSuite()
    {
        delete clips;
        clips = nullptr;
    }

    void SetUp() override
    {
        if (testsupport::realFFmpeg().isEmpty() || testsupport::realMediaInfoLibrary().isEmpty())
            GTEST_SKIP() << "needs FFmpeg and the MediaInfo library";
        ASSERT_TRUE(clipOk) << "the test clips could not be made";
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
        // English whatever the machine's language; the grid does not analyse, so every probe
        // seen comes from the windows.
        ASSERT_TRUE(testsupport::writeFile(appDir + QStringLiteral("/tavrin.ini"),
                                           "[MAIN]\nLanguageIni=English.ini\nFileAnalysis=None\n"));
        SetAppDir(appDir);
        SetPlatform(&platform);
        SetUserMessages(&messages);
    }
    void TearDown() override
    {
        window.reset();
        AppStrings().SetEN();
        SetPlatform(nullptr);
        SetUserMessages(nullptr);
    }

    // The main window through the program's own start-up, with every subsystem plugged in.
    TFormMain &start()
    {
        TFormMainExtensions ext;
        InstallConversion(ext);
        InstallEncoderPanel(ext);
        InstallOptions(ext);
        InstallInfoWindows(ext);
        window = std::make_unique<TFormMain>(std::move(ext));
        window->WarningBox = [this](const QString &, const QString &text) { messages.shown << text; };
        window->FormCreate({});
        window->CreateAuxWindows();
        return *window;
    }
    // start() with both clips in the grid, in this order.
    TFormMain &startWithClips()
    {
        TFormMain &w = start();
        w.AddToList(clipOne());
        w.AddToList(twoAudio());
        return w;
    }
    TFormFileInfo *fileInfo() const { return qobject_cast<TFormFileInfo *>(window->AuxWindow(TAuxWindow::FileInfo)); }
    TFormToolsInfo *toolsInfo() const
    {
        return qobject_cast<TFormToolsInfo *>(window->AuxWindow(TAuxWindow::ToolsInfo));
    }
    static QString clipOne() { return clips->filePath(QStringLiteral("clip one.3gp")); }
    static QString twoAudio() { return clips->filePath(QStringLiteral("two audio.mp4")); }

    static inline QTemporaryDir *clips = nullptr;
    static inline bool clipOk = false;
    QTemporaryDir tmp;
    QString appDir;
    InfoPlatform platform;
    InfoMessages messages;
    std::unique_ptr<TFormMain> window;
};
