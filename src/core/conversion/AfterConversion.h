#pragma once
// The "Close Windows" action: switch the computer off through the platform layer.

// True when the system accepted the request.
bool ShutdownWindows();
