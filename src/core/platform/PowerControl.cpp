/*
 * Routes power-off requests to the installed control or, when none is set, to a built-in one that
 * runs systemctl poweroff and succeeds only on exit status zero.
 */
#include "platform/PowerControl.h"

#include <QProcess>
#include <QStringList>

namespace {

class TSystemPowerControl : public IPowerControl
{
public:
    bool PowerOff() override
    {
        return QProcess::execute(QStringLiteral("systemctl"), {QStringLiteral("poweroff")}) == 0;
    }
};

TSystemPowerControl g_system;
IPowerControl *g_control = nullptr;

} // namespace

void SetPowerControl(IPowerControl *control)
{
    g_control = control;
}

IPowerControl &PowerControl()
{
    return g_control ? *g_control : g_system;
}
