#pragma once
// SIGTERM, SIGINT and SIGHUP (logout, `kill`, Ctrl+C in a terminal) close the window as the
// user would: its settings and last session are saved, not lost.
class QWidget;

// Installs the handlers once; the signal's arrival closes window on the event loop.
void CloseOnTerminationSignals(QWidget *window);
