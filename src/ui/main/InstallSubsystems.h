#pragma once
// Every subsystem's windows and command handlers plugged into the main window, one call
// each, as the desktop program starts: also for the benchmarks and tests that need the whole
// program.
struct TFormMainExtensions;
void InstallAllSubsystems(TFormMainExtensions &ext);
