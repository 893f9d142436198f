// Texts the windows and the core show come from the string table: a scan of the sources for
// user-visible texts written as literals. Pragmatic: a call that shows text with a literal
// argument, or a literal that reads like a sentence ("Cannot open file ...").
#include "core/app/AppParams.h"
#include "core/lang/AppStrings.h"
#include "core/lang/ToolMessages.h"

#include "support/TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Literals that stay as they are, by file and the literal's beginning.
struct Allowed {
    const char *file;
    const char *literal;
};
const Allowed Exceptions[] = {
    {"src/ui/options/FormOptions.cpp", "English"},                    // the built-in language, named in English
    {"src/ui/encoder/AudioSection.cpp", "Info"},                      // a fixed button word
    {"src/ui/main/FormMainCommands.cpp", "Directory \\\""},           // the fixed, not localised warning
    {"src/ui/main/FormMainCommands.cpp", "Warning"},                  // and its caption
    {"src/ui/kit/LinkLabel.cpp", "<a href"},                          // markup around a table text
    {"src/ui/conversion/FormErrors.cpp", "Main"},                     // a string-table group's name
    {"src/core/conversion/ResultCheck.cpp", ""},                      // FFmpeg's own messages it recognises
    {"src/core/conversion/FailureReason.cpp", ""},                    // the same, and FFmpeg's lines it passes over
    {"src/core/encoder/SettingOptions.cpp", ""},                      // option help, English as all tavrin-cli help
    {"src/core/encoder/AudioBitrateLimits.cpp", "Sampling rate: "},   // the English bitrate report file
    {"src/core/reports/ToolsInfo.cpp", "Cannot be used:"},            // the English tools report
    // Below the string table (core/app links nothing above it): reasons in the system's style.
    {"src/core/app/RegularFile.cpp", "Not a regular file"},
    {"src/core/app/WriteFailure.cpp", "Cannot write \\\""},
    {"src/core/app/HiddenFile.cpp", "Would replace an input file"},
};

bool allowed(const QString &file, const QString &literal)
{
    for (const Allowed &a : Exceptions) {
        if (file == QLatin1String(a.file) && literal.startsWith(QString::fromUtf8(a.literal)))
            return true;
    }
    return false;
}

QStringList literalTextsShown()
{
    static const QRegularExpression shownCall(QStringLiteral(
        "\\b(ShowWarning|ShowError|AskYesNo|ReportWriteFailure|setText|setWindowTitle|setToolTip|setStatusTip|"
        "setPlaceholderText|setTitle|showMessage|addItem|QPushButton|QLabel|QCheckBox|QGroupBox|QAction)\\s*\\("
        "[^;]*?\\b(?:QStringLiteral|QLatin1String|tr)\\(\"((?:[^\"\\\\]|\\\\.)*)\""));
    static const QRegularExpression sentence(
        QStringLiteral("\\b(?:QStringLiteral|QLatin1String)\\(\"([A-Z][a-z']+,? [a-z]+(?:[^\"\\\\]|\\\\.)*)\""));
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]{2}"));
    const QString root = testsupport::sourceDir();
    QStringList found;
    for (const char *dir : {"src/ui", "src/core"}) {
        QDirIterator it(root + u'/' + QLatin1String(dir), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString file = path.mid(root.size() + 1);
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
            for (int i = 0; i < lines.size(); ++i) {
                const QString line = lines[i].trimmed();
                if (line.startsWith(QLatin1String("//")))
                    continue;
                for (const QRegularExpression *re : {&shownCall, &sentence}) {
                    auto m = re->globalMatch(line);
                    while (m.hasNext()) {
                        const QString literal = m.next().captured(re == &shownCall ? 2 : 1);
                        if (literal.contains(letters) && !allowed(file, literal))
                            found << QStringLiteral("%1:%2: %3").arg(file).arg(i + 1).arg(literal);
                    }
                }
            }
        }
    }
    found.removeDuplicates();
    return found;
}

TEST(ShownTexts, ComeFromTheStringTable)
{
    EXPECT_EQ(literalTextsShown(), QStringList())
        << "give these texts a key in src/core/lang/AppStringList.h and every "
           "language file, or name them in Exceptions";
}

#ifndef Q_OS_WIN
TEST(ShownTexts, MissingToolsAreToldInLinuxWords)
{
    const QString ini = AppParams.IniName;
    AppParams.IniName = QStringLiteral("/home/u/.config/tavrin/tavrin.ini");
    const QString ffmpeg = FFmpegNotExistsText();
    AppParams.IniName = ini;
    EXPECT_TRUE(ffmpeg.contains(QStringLiteral("Install the ffmpeg package"))) << ffmpeg.toStdString();
    EXPECT_TRUE(ffmpeg.contains(QStringLiteral("/home/u/.config/tavrin/tavrin.ini"))) << ffmpeg.toStdString();
    EXPECT_FALSE(ffmpeg.contains(QStringLiteral("ZIP"))) << ffmpeg.toStdString();
    const QString mediaInfo =
        MediaInfoUnusableText(QStringLiteral("/x/libmediainfo.so.0"), QStringLiteral("cut short"));
    EXPECT_TRUE(
        mediaInfo.startsWith(QStringLiteral("The MediaInfo library /x/libmediainfo.so.0 cannot be used: cut short.")))
        << mediaInfo.toStdString();
    EXPECT_TRUE(mediaInfo.contains(QStringLiteral("libmediainfo0v5"))) << mediaInfo.toStdString();
    // The described Windows text is still there, unchanged.
    EXPECT_TRUE(AppStrings().Main.FFmpegNotExists.contains(QStringLiteral("extract ALL files")));
}
#endif

}   // namespace
