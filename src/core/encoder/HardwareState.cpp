/*
 * Turns a hardware encoder's checked state into text in the current language. HardwareReasonText
 * maps each problem code to its message, filling in the encoder name or the render node path.
 * HardwareStateText wraps that reason in the usable, checking or not-usable line.
 */
#include "core/encoder/HardwareState.h"

#include "core/app/AppText.h"
#include "core/encoder/HardwareEncoders.h"
#include "core/lang/AppStrings.h"

QString HardwareReasonText(const QString &encoder, const THardwareState &state)
{
    const auto &t = AppStrings().ToolsInfo;
    switch (state.Problem) {
    case THardwareProblem::None: return QString();
    case THardwareProblem::NotChecked: return t.HwChecking;
    case THardwareProblem::NotListed: return FormatMessageText(t.HwNotListed, encoder);
    case THardwareProblem::NoRenderDevice: return FormatMessageText(t.HwNoRenderDevice, RenderNodePath);
    case THardwareProblem::NoNvidiaDriver: return t.HwNoNvidiaDriver;
    // A failed test shows the test encode's own error line when one was kept, and the general
    // failure text otherwise.
    case THardwareProblem::TestFailed: return state.Detail.isEmpty() ? t.HwTestFailed : state.Detail;
    }
    return QString();
}

QString HardwareStateText(const QString &encoder, const THardwareState &state)
{
    const auto &t = AppStrings().ToolsInfo;
    if (state.Usable())
        return t.HwUsable;
    // NotChecked gets the checking text on its own rather than being wrapped as a reason after
    // "not usable".
    if (state.Problem == THardwareProblem::NotChecked)
        return t.HwChecking;
    return FormatMessageText(t.HwNotUsable, HardwareReasonText(encoder, state));
}
