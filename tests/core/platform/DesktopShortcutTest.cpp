#include "core/platform/DesktopShortcut.h"

#include "core/app/AppText.h"
#include "core/platform/Platform.h"

#include "support/FakePlatform.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class DesktopShortcutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        SetPlatform(&platform);
    }
    void TearDown() override { SetPlatform(nullptr); }

    QTemporaryDir tmp;
    testsupport::FakePlatform platform;   // its desktop is a folder each test chooses
};

QString line(const QByteArray &text, const char *key)
{
    for (const QByteArray &l : text.split('\n'))
        if (l.startsWith(QByteArray(key) + '='))
            return QString::fromUtf8(l.mid(qsizetype(qstrlen(key)) + 1));
    return {};
}

}   // namespace

TEST_F(DesktopShortcutTest, CreatedOnceInAFolderMadeForIt)
{
    platform.desktop = tmp.filePath(QStringLiteral("home/Desktop"));   // not there yet
    const QString target = tmp.filePath(QStringLiteral("app/tavrin"));
    const QString lnk = platform.desktop + QStringLiteral("/Tavrin.desktop");

    EXPECT_FALSE(ShortcutExists(platform.desktop, DesktopShortcutName()));
    EXPECT_TRUE(CreateDesktopShortcut(target));
    ASSERT_TRUE(QFile::exists(lnk));
    EXPECT_TRUE(ShortcutExists(platform.desktop, DesktopShortcutName()));
    EXPECT_TRUE(QFile::permissions(lnk) & QFileDevice::ExeOwner);

    const QByteArray text = testsupport::readFile(lnk);
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_EQ(line(text, "Type"), QStringLiteral("Application"));
    EXPECT_EQ(line(text, "Name"), QStringLiteral("Tavrin"));
    EXPECT_EQ(line(text, "Comment"), QLatin1String(ProductCaption));
    EXPECT_EQ(line(text, "Exec"), QLatin1Char('"') + target + QStringLiteral("\" %F"));
    EXPECT_EQ(line(text, "Icon"), QStringLiteral(TAVRIN_APP_ID));   // no icon file beside the target
    EXPECT_EQ(line(text, "Path"), tmp.filePath(QStringLiteral("app")) + QLatin1Char('/'));

    // A portable folder's own icon file wins over the theme's.
    ASSERT_TRUE(testsupport::writeFile(tmp.filePath(QStringLiteral("app/tavrin.svg")), "<svg/>"));
    EXPECT_EQ(LauncherIcon(target), tmp.filePath(QStringLiteral("app/tavrin.svg")));

    // A launcher already there (even one the user edited) is left alone.
    ASSERT_TRUE(testsupport::writeFile(lnk, "mine"));
    EXPECT_FALSE(CreateDesktopShortcut(target));
    EXPECT_EQ(testsupport::readFile(lnk), QByteArray("mine"));
    EXPECT_EQ(QDir(platform.desktop).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(DesktopShortcutTest, FailuresAreQuiet)
{
    // No desktop named: nothing is written anywhere.
    platform.desktop.clear();
    EXPECT_FALSE(CreateDesktopShortcut(tmp.filePath(QStringLiteral("tavrin"))));

    // The desktop path is a file: no folder can be made there.
    platform.desktop = tmp.filePath(QStringLiteral("file"));
    ASSERT_TRUE(testsupport::writeFile(platform.desktop, "x"));
    EXPECT_FALSE(CreateDesktopShortcut(tmp.filePath(QStringLiteral("tavrin"))));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("file")});
}

// Program paths with blanks, quotes, "$", "%", backslashes and a leading blank must reach the
// desktop unchanged: quoted for Exec, then escaped as a string value.
TEST(DesktopEntryText, EscapesAwkwardPaths)
{
    const struct {
        QString target, exec;
    } cases[] = {
        {QStringLiteral("/opt/Tavrin/tavrin"), QStringLiteral("\"/opt/Tavrin/tavrin\" %F")},
        {QStringLiteral("/opt/My Apps/tavrin"), QStringLiteral("\"/opt/My Apps/tavrin\" %F")},
        {QStringLiteral("/opt/a\"b/t"), QStringLiteral("\"/opt/a\\\\\"b/t\" %F")},
        {QStringLiteral("/opt/$HOME/`x`/t"), QStringLiteral("\"/opt/\\\\$HOME/\\\\`x\\\\`/t\" %F")},
        {QStringLiteral("/opt/100%/t"), QStringLiteral("\"/opt/100%%/t\" %F")},
        {QStringLiteral("/opt/a\\b/t"), QStringLiteral("\"/opt/a\\\\\\\\b/t\" %F")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(line(DesktopEntryText(c.target, QStringLiteral("/opt/"), QStringLiteral("d")), "Exec"), c.exec)
            << c.target.toStdString();

    const QByteArray text = DesktopEntryText(QStringLiteral("/t"), QStringLiteral(" /odd\nname/"), QStringLiteral("d"));
    EXPECT_EQ(line(text, "Path"), QStringLiteral("\\s/odd\\nname/"));
    EXPECT_EQ(text.count('\n'), 8);   // the newline did not make a line of its own
    EXPECT_EQ(line(DesktopEntryText(QStringLiteral("/t"), QStringLiteral("/"), QStringLiteral("d"),
                                    QStringLiteral("/i\\x.svg")),
                   "Icon"),
              QStringLiteral("/i\\\\x.svg"));
}
