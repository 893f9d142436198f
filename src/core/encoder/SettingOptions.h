#pragma once
// Encoder settings by name, for the command line and anything else that sets them from text:
// every option stands for keys of the profile file and is applied by writing those keys over
// the settings in use and reading them back, so an option, a profile file and the settings
// panel always mean the same. Each key's value is checked as the panel checks it.
#include "core/encoder/EncoderProfile.h"
#include "core/encoder/EncoderSettings.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

// Clip: the cut of every input, held beside the settings (TEncoderSettings::Edits) and never
// in a profile.
enum class TSettingGroup { Output, Video, Picture, Audio, Advanced, Clip };
QString SettingGroupTitle(TSettingGroup group);

// The keys an option sets, each "SECTION.Key" with the value in the file's form.
using TSettingKeyValues = QList<QPair<QString, QString>>;

struct TSettingOption {
    QString Name;        // as written after "--"
    QString ValueName;   // what the help shows for the value; empty: a switch that takes none
    TSettingGroup Group = TSettingGroup::Video;
    QString Help;   // one sentence
    // The keys for a value (switches get an empty one), given the settings it applies to; an
    // error text that completes "--NAME ..." ("takes WxH") when the value does not fit.
    std::function<QString(const QString &value, const TEncoderSettings &s, TSettingKeyValues &keys)> Keys;
    bool First = false;   // applied before the others, whatever the order given
    // Instead of Keys, for what no profile holds: sets the clip's edits from the value, or
    // gives the error text.
    std::function<QString(const QString &value, TClipEdits &edits)> Edit;
};

// Every option, in the order the help lists them within each group.
const QList<TSettingOption> &SettingOptions();
const TSettingOption *FindSettingOption(const QString &name);

// Every key of the profile file, "SECTION.Key", as SaveProfile writes them.
QStringList SettingKeys();
// Checks a value for a key ("MP4.VideoQuality"; section and key in any letter case) and gives
// it in the file's form; an error completing the key's name ("takes a whole number from 0 to
// 51", "is not a key of a profile file") when it does not fit.
QString CheckSettingKey(const QString &key, const QString &value, const TProfileReadContext &ctx, QString &canonicalKey,
                        QString &fileValue);

struct TSettingChoice {
    QString Option;   // an option name of SettingOptions()
    QString Value;
};

// Applies the options over s in the order given (those marked First before the rest), as a
// profile holding their keys would be read over s. Returns an empty text, or the error naming
// the option and what it takes ("--quality takes auto or a whole number from 0 to 51") for the
// first that does not fit, s then unchanged.
QString ApplySettingOptions(TEncoderSettings &s, const QList<TSettingChoice> &choices, const TProfileReadContext &ctx);
