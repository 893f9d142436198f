// One version wherever a user or a package manager reads it: both programs' --version, the
// metainfo release with its date, the Debian changelog, the package and both manual pages.
#include "core/app/AppText.h"

#include "support/TestSupport.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString buildFile(const QString &name)
{
    return testsupport::appDir() + QStringLiteral("/../") + name;
}

// The first capture of pattern in the file; empty when it does not match.
QString firstMatch(const QString &file, const QString &pattern)
{
    const QString text = QString::fromUtf8(testsupport::readFile(file));
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).captured(1);
}

}   // namespace

TEST(VersionAgreement, EveryPlaceNamesTheProjectVersion)
{
    const QString version = QStringLiteral(TAVRIN_VERSION_STRING);
    const QString date = QStringLiteral(TAVRIN_RELEASE_DATE);
    // The described captions say "Tavrin 1.9": the version is a release of that series.
    EXPECT_TRUE(version.startsWith(QLatin1String(ProductVersion) + QLatin1Char('.'))) << version.toStdString();
    ASSERT_TRUE(QDate::fromString(date, Qt::ISODate).isValid()) << date.toStdString();

    const QString changelog = testsupport::sourceDir() + QStringLiteral("/packaging/changelog");
    const QString changelogDate = firstMatch(changelog, QStringLiteral("^ -- .*>  (.*)$"));
    const struct {
        const char *Where;
        QString Found;
        QString Expected;
    } places[] = {
        {"metainfo release",
         firstMatch(buildFile("packaging/io.github.tavrin.Tavrin.metainfo.xml"),
                    QStringLiteral("<release version=\"([^\"]*)\"")),
         version},
        {"metainfo date",
         firstMatch(buildFile("packaging/io.github.tavrin.Tavrin.metainfo.xml"),
                    QStringLiteral("<release [^>]*date=\"([^\"]*)\"")),
         date},
        // The changelog names releases; a build between them carries the release's version.
        {"Debian changelog", firstMatch(changelog, QStringLiteral("^tavrin \\(([^)]*)\\)")),
         version.section(QLatin1Char('+'), 0, 0)},
        {"Debian changelog date", QDateTime::fromString(changelogDate, Qt::RFC2822Date).date().toString(Qt::ISODate),
         date},
        {"package",
         firstMatch(buildFile("CPackConfig.cmake"), QStringLiteral("^set\\(CPACK_PACKAGE_VERSION \"([^\"]*)\"")),
         version},
        {"tavrin.1", firstMatch(buildFile("packaging/tavrin.1"), QStringLiteral("^\\.TH TAVRIN 1 (.*)$")),
         QStringLiteral("\"%1\" \"Tavrin %2\" \"User Commands\"").arg(date, version)},
        {"tavrin-cli.1", firstMatch(buildFile("packaging/tavrin-cli.1"), QStringLiteral("^\\.TH TAVRIN-CLI 1 (.*)$")),
         QStringLiteral("\"%1\" \"Tavrin %2\" \"User Commands\"").arg(date, version)},
        {"tavrin-cli --version", QString::fromUtf8(testsupport::runProgram(testsupport::cliPath(), {"--version"}).out),
         QStringLiteral("Tavrin %1 (tavrin-cli)\n").arg(version)},
    };
    for (const auto &p : places)
        EXPECT_EQ(p.Found, p.Expected) << p.Where;

    const QString desktop = testsupport::appDir() + QStringLiteral("/tavrin");
    if (!QFileInfo(desktop).isExecutable())
        GTEST_SKIP() << "built without the desktop program";
    EXPECT_EQ(QString::fromUtf8(testsupport::runProgram(desktop, {"--version"}).out),
              QStringLiteral("tavrin %1\n").arg(version));
}
