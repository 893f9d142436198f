#pragma once
// A main window over a temporary program directory with the Options window and the other
// auxiliary windows, a language folder of its own and a desktop folder inside the
// temporary directory.
#include "ui/conversion/ConversionController.h"
#include "ui/options/FormOptions.h"
#include "ui/windows/FormFileInfo.h"
#include "ui/windows/FormToolsInfo.h"

#include "support/gui/ProgramDirFixture.h"

// A language whose Auto word differs from English, to see Auto fields follow it.
inline const char TestishIni[] = "[INFO]\n"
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

class OptionsTest : public ProgramDirTest
{
protected:
    void SetUp() override
    {
        // A saved language, so the machine's own language plays no part; no analysis of the
        // placeholder files the tests add.
        ASSERT_NO_FATAL_FAILURE(makeProgramDir("[MAIN]\nLeft=10\nLanguageIni=English.ini\nFileAnalysis=None\n"));
        ASSERT_TRUE(testsupport::writeFile(langFile("Testish.ini"), TestishIni));
        platform.desktop = tmp.filePath(QStringLiteral("home/Desktop"));
    }

    // A fresh main window through the start-up sequence, with every window it owns.
    TFormMain &start() { return launch(); }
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
        auto *o = window->Options();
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
};
