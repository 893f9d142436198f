#pragma once
// Switching the computer off. Replaceable, so that tests and other front ends never act on
// the machine.
class IPowerControl
{
public:
    virtual ~IPowerControl() = default;
    // Asks the system to power off; false when the request was refused.
    virtual bool PowerOff() = 0;
};

// The system's own control (systemctl poweroff) until another one is installed; nullptr
// restores it. The object is not owned.
void SetPowerControl(IPowerControl *control);
IPowerControl &PowerControl();
