/*
 * Runs the built tavrin-cli as a child process and checks three basics: --version and --help
 * answer on stdout with exit 0, and bad usage exits 2 with its message on stderr and nothing on
 * stdout.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::runProgram;

TEST(CliBasics, VersionNamesTheProduct)
{
    const auto r = runProgram(testsupport::cliPath(), {QStringLiteral("--version")});
    EXPECT_EQ(r.exitCode, 0);
    // This is an exact match, trailing newline included; the version macro is joined to the
    // literals around it.
    EXPECT_EQ(r.out, QByteArray("Tavrin " TAVRIN_VERSION_STRING " (tavrin-cli)\n"));
    EXPECT_TRUE(r.err.isEmpty());
}

TEST(CliBasics, HelpListsUsage)
{
    const auto r = runProgram(testsupport::cliPath(), {QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith("Usage: tavrin-cli ")) << r.out.constData();
    EXPECT_TRUE(r.out.contains("Commands:"));
}

TEST(CliBasics, BadUsageExitsWithTwo)
{
    struct Case {
        QStringList args;
        QByteArray errContains;
    };
    const Case cases[] = {
        {{QStringLiteral("no-such-command")}, "unknown command \"no-such-command\""},
        {{}, "Usage: tavrin-cli"},
        {{QStringLiteral("--no-such-option"), QStringLiteral("probe")}, "unknown option --no-such-option"},
        {{QStringLiteral("--ffmpeg")}, "Missing value after '--ffmpeg'"},
    };
    for (const Case &c : cases) {
        const auto r = runProgram(testsupport::cliPath(), c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(u' ').toStdString();
        // Checked beside the exit code, so that a crash is reported as one.
        EXPECT_FALSE(r.crashed);
        EXPECT_TRUE(r.err.contains(c.errContains)) << r.err.constData();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

}   // namespace
