#pragma once
// A row's own settings in the kept file list: the encoder settings as a profile's keys (so a
// key means there what it means in a profile file, and lists written by an older release
// read as that release wrote them), the profile's name, and the row's cut and turn.
#include "core/encoder/RowSettings.h"

#include <QJsonObject>
#include <memory>

QJsonObject RowSettingsJson(const TRowSettings &row);
// Null when the object holds nothing of the row's own.
std::shared_ptr<const TRowSettings> RowSettingsFromJson(const QJsonObject &o);
