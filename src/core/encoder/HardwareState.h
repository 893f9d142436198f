#pragma once
// Whether a hardware encoder can run on this machine, and why not, as a code and a detail so
// the reason is told in the language shown, not the one it was found in.
#include <QHash>
#include <QString>

enum class THardwareProblem {
    None,         // usable
    NotChecked,   // the check has not answered yet
    NotListed,    // the FFmpeg in use lacks the encoder
    NoRenderDevice,
    NoNvidiaDriver,
    TestFailed,   // Detail: the test encode's last error line
};

struct THardwareState {
    THardwareProblem Problem = THardwareProblem::NotChecked;
    QString Detail;
    bool Usable() const { return Problem == THardwareProblem::None; }
    bool operator==(const THardwareState &) const = default;
};

// By encoder name; a name not held is not checked.
using THardwareStates = QHash<QString, THardwareState>;

// Why the encoder cannot be used, in the current language; empty when it can.
QString HardwareReasonText(const QString &encoder, const THardwareState &state);
// "usable", "checking…" or "not usable: REASON".
QString HardwareStateText(const QString &encoder, const THardwareState &state);
