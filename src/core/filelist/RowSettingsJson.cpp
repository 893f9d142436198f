/*
 * Converts a row's own settings to and from a JSON object: the encoder settings pass through an
 * IniDocument as profile sections and keys, so the profile writer and reader do the work, while
 * the profile name, cut times and turn are plain fields. Parts that are unset are not written, and
 * on reading, values of the wrong kind or range are dropped.
 */
#include "core/filelist/RowSettingsJson.h"

#include "core/app/IniDocument.h"
#include "core/encoder/EncoderProfile.h"

namespace {

const QLatin1String SettingsKey("settings");
const QLatin1String ProfileKey("profile");
const QLatin1String StartKey("start");
const QLatin1String EndKey("end");
const QLatin1String RotateKey("rotate");

bool isProgramKey(const QString &section, const QString &key)
{
    // Which program wrote a profile says nothing about one row.
    return section.compare(QLatin1String("MAIN"), Qt::CaseInsensitive) == 0
           && (key.compare(QLatin1String("AppName"), Qt::CaseInsensitive) == 0
               || key.compare(QLatin1String("AppVer"), Qt::CaseInsensitive) == 0);
}

}   // namespace

QJsonObject RowSettingsJson(const TRowSettings &row)
{
    QJsonObject o;
    if (row.Own) {
        IniDocument ini;
        WriteProfileKeys(*row.Own, ini);
        QJsonObject sections;
        for (const QString &section : ini.Sections()) {
            QJsonObject keys;
            for (const QString &key : ini.SectionKeys(section)) {
                if (!isProgramKey(section, key))
                    keys.insert(key, ini.ReadString(section, key, QString()));
            }
            sections.insert(section, keys);
        }
        o.insert(SettingsKey, sections);
    }
    if (!row.Profile.isEmpty())
        o.insert(ProfileKey, row.Profile);
    if (row.Edits.Start)
        o.insert(StartKey, *row.Edits.Start);
    if (row.Edits.End)
        o.insert(EndKey, *row.Edits.End);
    if (row.Edits.Rotate != 0)
        o.insert(RotateKey, row.Edits.Rotate);
    return o;
}

std::shared_ptr<const TRowSettings> RowSettingsFromJson(const QJsonObject &o)
{
    TRowSettings row;
    const QJsonValue settings = o.value(SettingsKey);
    if (settings.isObject()) {
        IniDocument ini;
        const QJsonObject sections = settings.toObject();
        for (auto s = sections.begin(); s != sections.end(); ++s) {
            const QJsonObject keys = s.value().toObject();
            for (auto k = keys.begin(); k != keys.end(); ++k)
                ini.WriteString(s.key(), k.key(), k.value().toString());
        }
        // Every key is there, so the base only fills what a later release may add.
        TEncoderSettings own = DefaultEncoderSettings(vcXvid);
        ReadProfileKeys(own, ini, TProfileReadContext{});
        row.Own = own;
        // The profile name is read only together with settings, so a name without them is dropped.
        row.Profile = o.value(ProfileKey).toString();
    }
    auto time = [&o](QLatin1String key) -> std::optional<double> {
        const QJsonValue v = o.value(key);
        // A cut time must be a JSON number and not negative; anything else leaves that end unset.
        if (v.isDouble() && v.toDouble() >= 0)
            return v.toDouble();
        return std::nullopt;
    };
    row.Edits.Start = time(StartKey);
    row.Edits.End = time(EndKey);
    const int rotate = o.value(RotateKey).toInt();
    // Any other value, including a missing key that reads as 0, leaves Rotate untouched.
    if (rotate == 90 || rotate == 180 || rotate == 270)
        row.Edits.Rotate = rotate;
    // When nothing usable was read, the result is null rather than an empty settings object.
    if (row.IsEmpty())
        return nullptr;
    return std::make_shared<const TRowSettings>(std::move(row));
}
