/*
 * Reads a JSON jobs file into one job per entry, each with settings of its own over a base taken
 * from the command line. readJobsFile opens and parses the document, then calls readEntry on each
 * element in order. It stops at the first fault and returns no jobs at all, with a message naming
 * the file and the entry. readEntry validates the members, loads a profile over a copy of the base
 * and applies the "options" array through the same parser as the global setting options. It then
 * moves any cut into the row's own edits, reads the start and end times, and attaches settings
 * only to entries that change something.
 */
#include "cli/CliJobsFile.h"

#include "cli/CliSettingOptions.h"
#include "core/app/AppParams.h"
#include "core/encoder/EncoderProfile.h"
#include "core/encoder/ProfileList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// These are the only member names an entry may have; readEntry refuses any other.
const QLatin1String FileKey("file");
const QLatin1String ProfileKey("profile");
const QLatin1String OptionsKey("options");
const QLatin1String StartKey("start");
const QLatin1String EndKey("end");

// A time as a number of seconds or as the user types it; a message when it is neither.
QString readTime(const QJsonObject &o, QLatin1String key, std::optional<double> &time)
{
    // When the key is absent there is no message and time is left as it was.
    const QJsonValue v = o.value(key);
    if (v.isUndefined())
        return QString();
    // A number must not be negative; a string goes to ParseClipTime, and its result replaces time.
    if (v.isDouble() && v.toDouble() >= 0)
        time = v.toDouble();
    else if (v.isString())
        time = ParseClipTime(v.toString());
    if (time)
        return QString();
    return QStringLiteral("\"%1\" takes seconds (a number or a string) or [hh:]mm:ss[.f]").arg(key);
}

// The entry's settings over the base; a message when they cannot be had.
QString readEntry(const QJsonObject &o, const CliJobBase &base, CliJob &job)
{
    // The file member is read before the unknown-member check, so any later message can name the
    // entry's file.
    const QJsonValue file = o.value(FileKey);
    if (!file.isString() || file.toString().isEmpty())
        return QStringLiteral("\"file\" is required: the input's name");
    job.file = file.toString();
    // A misspelt member would otherwise be dropped without a word.
    static const QSet<QString> known{FileKey, ProfileKey, OptionsKey, StartKey, EndKey};
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!known.contains(it.key()))
            return QStringLiteral("unknown member \"%1\"").arg(it.key());
    }

    // row collects only what the entry itself sets; s starts as a copy of the base, so a profile
    // and then the options are applied over the command line's settings.
    TRowSettings row;
    TEncoderSettings s = base.settings;
    const TProfileReadContext ctx{base.defaultVideoCodec, base.resolutionCount};
    const QJsonValue profile = o.value(ProfileKey);
    if (!profile.isUndefined()) {
        const QString name = profile.toString();
        // The profile is looked up in the user's and the shipped profiles folders; an empty name,
        // a missing file and a failed load all give the same message.
        const QString presetFile = FindProfileFile(name, AppParams.ProfilesDir, AppParams.ShippedProfilesDir);
        if (name.isEmpty() || !QFileInfo(presetFile).isFile() || !LoadProfile(s, presetFile, ctx))
            return QStringLiteral("cannot read profile %1").arg(name.isEmpty() ? QStringLiteral("\"\"") : name);
        row.Profile = name;
        // Once a profile is read, the row holds a complete copy of the settings, not just the
        // difference.
        row.Own = s;
    }
    const QJsonValue options = o.value(OptionsKey);
    if (!options.isUndefined()) {
        if (!options.isArray())
            return QStringLiteral("\"options\" takes an array of strings");
        // QCommandLineParser takes the first element as the program's name, so one is put first to
        // keep the first option from being dropped.
        QStringList args{QStringLiteral("tavrin-cli")};
        for (const QJsonValue &v : options.toArray()) {
            if (!v.isString())
                return QStringLiteral("\"options\" takes an array of strings");
            args << v.toString();
        }
        // The same options, read by the same parser, as before the command name.
        QCommandLineParser parser;
        parser.addOptions(cliSettingOptions());
        if (!parser.parse(args))
            return parseError(parser);
        // The array may hold only options and their values; the first stray word is named.
        if (!parser.positionalArguments().isEmpty())
            return QStringLiteral("\"options\" holds %1, which is no option").arg(parser.positionalArguments().first());
        QList<TSettingChoice> choices;
        takeSettingChoices(parser, choices);
        if (const QString error = ApplySettingOptions(s, choices, ctx); !error.isEmpty())
            return error;
        row.Own = s;
    }
    // A cut or turn the options gave is the row's, as a row's own cut in the window is.
    if (row.Own) {
        // A cut from the options is moved into the row's Edits and cleared from Own, so the row
        // holds it in one place only.
        row.Edits = row.Own->Edits;
        row.Own->Edits = {};
    }
    // The start and end members are read after the options, so they replace any cut the options
    // gave.
    if (QString error = readTime(o, StartKey, row.Edits.Start); !error.isEmpty())
        return error;
    if (QString error = readTime(o, EndKey, row.Edits.End); !error.isEmpty())
        return error;
    // The order check takes the entry's time where it has one, else the base's: an entry end of 5
    // under a command-line start of 10 is refused.
    const std::optional<double> start = row.Edits.Start ? row.Edits.Start : base.settings.Edits.Start;
    const std::optional<double> end = row.Edits.End ? row.Edits.End : base.settings.Edits.End;
    if (start && end && *end <= *start)
        return QStringLiteral("the end (%1 s) is not after the start (%2 s)").arg(*end).arg(*start);
    // An entry that sets nothing keeps own null, which means the command line's settings as they
    // are.
    if (!row.IsEmpty())
        job.own = std::make_shared<const TRowSettings>(std::move(row));
    return QString();
}

}   // namespace

QList<CliJob> readJobsFile(const QString &path, const CliJobBase &base, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1: %2 at byte %3").arg(path, parseError.errorString()).arg(parseError.offset);
        return {};
    }
    if (!doc.isArray()) {
        *error = QStringLiteral("%1: a JSON array of entries expected").arg(path);
        return {};
    }
    // Entry names are resolved against the jobs file's folder, not the current folder; absolute
    // names stay as they are.
    const QDir folder = QFileInfo(path).absoluteDir();
    QList<CliJob> jobs;
    const QJsonArray entries = doc.array();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        CliJob job;
        const QString why =
            entries[i].isObject() ? readEntry(entries[i].toObject(), base, job) : QStringLiteral("an object expected");
        if (!why.isEmpty()) {
            // When the entry named its file, the message shows it in brackets; entries are counted
            // from 1.
            const QString named = job.file.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(job.file);
            *error = QStringLiteral("%1: entry %2%3: %4").arg(path).arg(i + 1).arg(named, why);
            return {};
        }
        // The name is resolved only after its entry has been read without a fault.
        job.file = QDir::cleanPath(folder.absoluteFilePath(job.file));
        jobs << job;
    }
    return jobs;
}
