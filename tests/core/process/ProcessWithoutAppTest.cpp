// A program that forgot its QCoreApplication gets an error at once instead of a run whose wait
// spins forever. Checked in a fresh process: the other tests of this binary create the object.
#include "process/ChildProcess.h"
#include "support/TestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

[[noreturn]] void runWithoutApplicationObject()
{
    if (QCoreApplication::instance())
        std::_Exit(2);
    alarm(20);   // a wait that spins ends the process with a signal, not the test run
    TOutputLines out;
    try {
        RunChildProcess(testsupport::fakeFFmpegPath(), {}, &out);
    } catch (const TConsoleStartError &e) {
        fprintf(stderr, "%s\n", e.what());
        std::_Exit(out.IsEmpty() ? 0 : 3);
    }
    std::_Exit(4);
}

} // namespace

TEST(ChildProcessDeathTest, WithoutApplicationObjectFailsAtOnce)
{
    // "threadsafe" starts this binary afresh for the check, so no application object exists there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runWithoutApplicationObject(), ::testing::ExitedWithCode(0),
                "an application object \\(QCoreApplication\\) is required");
}
