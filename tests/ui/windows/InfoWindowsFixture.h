#pragma once
// The real main window, wired as the program wires it, over a temporary program directory
// with the English and German language files; FFmpeg and the MediaInfo library are the ones
// the program finds on the machine. Two clips are made once for all tests: a 3GP clip and an
// MP4 clip with two audio streams.
#include "ui/windows/FormFileInfo.h"
#include "ui/windows/FormToolsInfo.h"

#include "support/gui/ProgramDirFixture.h"

#include <QTest>

class InfoWindowsTest : public ProgramDirTest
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
        // English whatever the machine's language; the grid does not analyse, so every probe
        // seen comes from the windows.
        makeProgramDir("[MAIN]\nLanguageIni=English.ini\nFileAnalysis=None\n");
    }

    // The main window through the program's own start-up.
    TFormMain &start() { return launch(); }
    // start() with both clips in the grid, in this order.
    TFormMain &startWithClips()
    {
        TFormMain &w = start();
        w.AddToList(clipOne());
        w.AddToList(twoAudio());
        return w;
    }
    // Runs the event loop until the selected row's analysis has reached the windows.
    void waitForAnalysis() const
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->SelectedAnalysis() != nullptr; }));
    }
    TFormFileInfo *fileInfo() const { return window->FileInfo(); }
    TFormToolsInfo *toolsInfo() const { return window->ToolsInfo(); }
    static QString clipOne() { return clips->filePath(QStringLiteral("clip one.3gp")); }
    static QString twoAudio() { return clips->filePath(QStringLiteral("two audio.mp4")); }

    static inline QTemporaryDir *clips = nullptr;
    static inline bool clipOk = false;
};
