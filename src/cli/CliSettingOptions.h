#pragma once
// The encoder settings as command-line options (core/encoder/SettingOptions.h holds what each
// means): the parser's options, the choices in the order given, and their help.
#include "cli/CliSetup.h"
#include "core/encoder/SettingOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

// One option per setting, leaving out the names in taken (a command's own options win).
QList<QCommandLineOption> cliSettingOptions(const QList<QCommandLineOption> &taken = {});
// Appends the setting options the parser found, in the order they were written.
void takeSettingChoices(const QCommandLineParser &parser, QList<TSettingChoice> &choices);
// The options grouped under their headings, within 80 columns.
QString settingOptionsHelp();
// The text's words in lines within 80 columns, every line after the first indented.
QString wrapText(const QString &text, int indent);
// Option lines as "  --name VALUE   description", the description wrapped to 80 columns.
QString formatOptionLines(const QList<QCommandLineOption> &options);

// The parser's complaint, naming the option as it was written ("unknown option --x").
QString parseError(const QCommandLineParser &parser);

// The choices over setup.Settings; CliOk, or CliUsage after "tavrin-cli COMMAND: --NAME takes
// ..." on stderr.
int applySettingChoices(const QList<TSettingChoice> &choices, const QString &command, CliSetup &setup);
