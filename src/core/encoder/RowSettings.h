#pragma once
// What one row of the list converts with when it differs from the batch: its own encoder
// settings (a profile chosen for it, or the settings in use when it was set) and its own cut
// and turn. A row without any converts with the batch's settings.
#include "core/encoder/ClipEdits.h"
#include "core/encoder/EncoderSettings.h"

#include <QString>
#include <optional>

struct TRowSettings {
    std::optional<TEncoderSettings> Own;   // none: the batch's settings
    QString Profile;                       // the profile Own was taken from; empty: none named
    TClipEdits Edits;                      // set fields replace the batch's
    bool IsEmpty() const { return !Own && Edits.IsEmpty(); }
    bool operator==(const TRowSettings &) const = default;
};

// The settings a row converts with: its own or the batch's, with the row's cut and turn over
// the batch's (a command line's --start/--end hold for every file a row does not cut itself).
// row may be null.
TEncoderSettings RowEncoderSettings(const TEncoderSettings &batch, const TRowSettings *row);
