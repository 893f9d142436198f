#include "CliCommand.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

std::vector<CliCommand> &cliCommands()
{
    static std::vector<CliCommand> commands;
    return commands;
}

CliCommandRegistrar::CliCommandRegistrar(const QString &name, const QString &usage, CliHandler run)
{
    cliCommands().push_back({name, usage, std::move(run)});
}

void cliOut(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    fflush(stdout);
}

void cliErr(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    fflush(stderr);
}

static QString usageText()
{
    QString text = QStringLiteral(
        "Usage: tavrin-cli [--ffmpeg PATH] [--mediainfo PATH|none] [--profile FILE.ini] [--lang FILE.ini] COMMAND ...\n"
        "       tavrin-cli --help | --version\n\nCommands:\n");
    for (const CliCommand &c : cliCommands())
        text += QStringLiteral("  ") + c.usage + QLatin1Char('\n');
    return text;
}

static QString versionText()
{
    return QStringLiteral("Tavrin " TAVRIN_VERSION_STRING " (tavrin-cli)\n");
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION_STRING));

    QStringList args = app.arguments().mid(1);
    CliGlobalOptions options;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString opt = args.takeFirst();
        if (opt == QLatin1String("--help")) {
            cliOut(usageText());
            return CliOk;
        }
        if (opt == QLatin1String("--version")) {
            cliOut(versionText());
            return CliOk;
        }
        QString *target = nullptr;
        if (opt == QLatin1String("--ffmpeg")) target = &options.ffmpeg;
        else if (opt == QLatin1String("--mediainfo")) target = &options.mediainfo;
        else if (opt == QLatin1String("--profile")) target = &options.profile;
        else if (opt == QLatin1String("--lang")) target = &options.lang;
        if (!target || args.isEmpty()) {
            cliErr(QStringLiteral("tavrin-cli: bad option %1\n").arg(opt) + usageText());
            return CliUsage;
        }
        *target = args.takeFirst();
    }
    if (args.isEmpty()) {
        cliErr(usageText());
        return CliUsage;
    }
    const QString name = args.takeFirst();
    for (const CliCommand &c : cliCommands()) {
        if (c.name == name)
            return c.run(options, args);
    }
    cliErr(QStringLiteral("tavrin-cli: unknown command \"%1\"\n").arg(name) + usageText());
    return CliUsage;
}
