/*
 * Turns the setting table from SettingOptions into QCommandLineParser options, collects the
 * choices a parser found in command-line order, and lays out their help in 80 columns, with
 * descriptions starting at column 28. applySettingChoices applies the collected choices over a
 * setup's settings. parseError words parser failures for stderr.
 */
#include "cli/CliSettingOptions.h"

#include <QSet>

namespace {

constexpr int Width = 80;
constexpr int DescriptionColumn = 28;

}   // namespace

QString wrapText(const QString &text, int indent)
{
    QString out;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word starts a new line when it and its space would pass column 80, counting the
        // indent: with indent 28, a 48-letter line and a 4-letter word, 28+48+1+4=81, so it wraps.
        // A line never breaks before its first word, so a longer word runs past the edge.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > Width) {
            // Continuation lines start with indent spaces; the caller places the first line.
            out += line + QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return out + line + QLatin1Char('\n');
}

namespace {

QString optionLine(const QStringList &names, const QString &valueName, const QString &description)
{
    QStringList written;
    for (const QString &name : names)
        written << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString head = QStringLiteral("  ") + written.join(QStringLiteral(", "));
    if (!valueName.isEmpty())
        head += QLatin1Char(' ') + valueName;
    // A head that reaches column 28 puts the description on a line of its own, indented to that
    // column; a shorter head is padded to 28.
    if (head.size() >= DescriptionColumn)
        return head + QLatin1Char('\n') + QString(DescriptionColumn, QLatin1Char(' '))
               + wrapText(description, DescriptionColumn);
    return head.leftJustified(DescriptionColumn) + wrapText(description, DescriptionColumn);
}

}   // namespace

QList<QCommandLineOption> cliSettingOptions(const QList<QCommandLineOption> &taken)
{
    QSet<QString> takenNames;
    for (const QCommandLineOption &o : taken) {
        for (const QString &name : o.names())
            takenNames.insert(name);
    }
    QList<QCommandLineOption> options;
    for (const TSettingOption &s : SettingOptions()) {
        // When a command has an option of the same name, the setting option is left out.
        if (takenNames.contains(s.Name))
            continue;
        // An option without a value name is a switch; with a value name it takes a value.
        options << (s.ValueName.isEmpty() ? QCommandLineOption(s.Name, s.Help)
                                          : QCommandLineOption(s.Name, s.Help, s.ValueName));
    }
    return options;
}

void takeSettingChoices(const QCommandLineParser &parser, QList<TSettingChoice> &choices)
{
    // optionNames() lists each occurrence in order; values() holds an option's values in order.
    QHash<QString, int> used;
    for (const QString &name : parser.optionNames()) {
        const TSettingOption *o = FindSettingOption(name);
        // Names that are not setting options, such as a command's own options, are skipped.
        if (!o)
            continue;
        // n counts earlier occurrences of this name, so the nth "--set" pairs with its nth value:
        // "--set a --quality x --set b" yields a, then x, then b.
        const int n = used[name]++;
        choices << TSettingChoice{name, o->ValueName.isEmpty() ? QString() : parser.values(name).value(n)};
    }
}

QString settingOptionsHelp()
{
    QString text = QStringLiteral("Encoder settings (before or after the command name; over --profile, in the order\n"
                                  "given; a profile file's keys, so \"profile --out FILE\" saves them):\n");
    // The groups are listed in this fixed order, each with its options in table order.
    for (const TSettingGroup group : {TSettingGroup::Output, TSettingGroup::Video, TSettingGroup::Picture,
                                      TSettingGroup::Audio, TSettingGroup::Advanced}) {
        text += QStringLiteral(" %1:\n").arg(SettingGroupTitle(group));
        for (const TSettingOption &s : SettingOptions()) {
            if (s.Group == group)
                text += optionLine({s.Name}, s.ValueName, s.Help);
        }
    }
    return text;
}

QString formatOptionLines(const QList<QCommandLineOption> &options)
{
    QString text;
    for (const QCommandLineOption &o : options)
        text += optionLine(o.names(), o.valueName(), o.description());
    return text;
}

QString parseError(const QCommandLineParser &parser)
{
    // Unknown options are named with the dashes they were written with; other faults keep the
    // parser's text.
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty())
        return parser.errorText();
    const QString &name = unknown.first();
    return QStringLiteral("unknown option %1%2")
        .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
}

int applySettingChoices(const QList<TSettingChoice> &choices, const QString &command, CliSetup &setup)
{
    // The context comes from the setup as it stands before any of the choices are applied.
    const TProfileReadContext ctx{setup.Settings.Avi.VideoCodec, int(setup.Resolutions.size())};
    const QString error = ApplySettingOptions(setup.Settings, choices, ctx);
    if (error.isEmpty())
        return CliOk;
    // The message carries the command's name, and the return is the usage exit status.
    cliErr(QStringLiteral("tavrin-cli %1: %2\n").arg(command, error));
    return CliUsage;
}
