#pragma once
// A main window over a temporary program directory with the Options window and the other
// auxiliary windows plugged in, a language folder of its own and a desktop folder inside the
// temporary directory.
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
#include "windows/ToolsInfoForm.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

class OptionsPlatform : public IPlatform
{
public:
    QString desktop;
    bool OpenUrl(const QUrl &) override { return false; }
    bool OpenFile(const QString &, const QString &) override { return false; }
    bool ShowInFileManager(const QString &) override { return false; }
    QString DesktopFolder() override { return desktop; }
    bool PowerOff() override { return false; }
};

class QuietMessages : public IUserMessages
{
public:
    void warning(const QString &text) override { shown << text; }
    QStringList shown;
};

// A language whose Auto word differs from English, to see Auto fields follow it.
inline const char TestishIni[] =
    "[INFO]\n"
    "LangName_InEnglish=Testish\n"
    "LangName_Native=Testisch\n"
    "[MAIN]\n"
    "Auto=Automatik\n"
    "Close=Zumachen\n"
    "actConvert=Umwandeln\n"
    "[Options]\n"
    "Caption=Einstellerei\n"
    "FileAnalysis_Full=Ganz\n"
    "FileAnalysis_Quick=Flott\n"
    "FileAnalysis_None=Nix\n";

class OptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        appDir = tmp.filePath(QStringLiteral("app"));
        platform.desktop = tmp.filePath(QStringLiteral("home/Desktop"));
        const QString lang = appDir + QStringLiteral("/lang/");
        QDir().mkpath(lang);
        for (const char *name : {"English.ini", "German.ini"})
            ASSERT_TRUE(QFile::copy(testsupport::sourceDir() + QStringLiteral("/resources/lang/") + QLatin1String(name),
                                    lang + QLatin1String(name)));
        ASSERT_TRUE(testsupport::writeFile(lang + QStringLiteral("Testish.ini"), TestishIni));
        const QDir data(testsupport::sourceDir() + QStringLiteral("/resources/data"));
        QDir().mkpath(appDir + QStringLiteral("/data"));
        for (const QString &f : data.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(data.filePath(f), appDir + QStringLiteral("/data/") + f));
        // A saved language, so the machine's own language plays no part; no analysis of the
        // placeholder files the tests add.
        ASSERT_TRUE(testsupport::writeFile(appDir + QStringLiteral("/tavrin.ini"),
                                           "[MAIN]\nLeft=10\nLanguageIni=English.ini\nFileAnalysis=None\n"));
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

    // A fresh main window through the start-up sequence, with every window we have.
    TFormMain &start(TFormMainExtensions ext = {})
    {
        InstallConversion(ext);
        InstallEncoderPanel(ext);
        InstallOptions(ext);
        ext.CreateWindow[size_t(TAuxWindow::FileInfo)] = [](TFormMain &m) -> QWidget * { return new TFormFileInfo(&m); };
        ext.CreateWindow[size_t(TAuxWindow::ToolsInfo)] = [](TFormMain &m) -> QWidget * { return new TFormToolsInfo(&m); };
        window = std::make_unique<TFormMain>(std::move(ext));
        window->WarningBox = [this](const QString &, const QString &text) { messages.shown << text; };
        window->FormCreate({});
        window->CreateAuxWindows();
        return *window;
    }
    // Closes the main window (which writes the settings file) and starts a new one.
    TFormMain &restart()
    {
        window->close();
        window.reset();
        AppStrings().SetEN();
        return start();
    }
    TFormOptions &options() const
    {
        auto *o = qobject_cast<TFormOptions *>(window->AuxWindow(TAuxWindow::Options));
        EXPECT_NE(o, nullptr);
        return *o;
    }
    QString langFile(const char *name) const { return appDir + QStringLiteral("/lang/") + QLatin1String(name); }
    // A file the grid can take (extension from the supported list).
    QString makeInput(const QString &name)
    {
        const QString p = tmp.filePath(QStringLiteral("in/") + name);
        EXPECT_TRUE(testsupport::writeFile(p, "x"));
        return p;
    }

    QTemporaryDir tmp;
    QString appDir;
    OptionsPlatform platform;
    QuietMessages messages;
    std::unique_ptr<TFormMain> window;
};
