#pragma once
// Background work that must not slow the window down on a busy machine.

// Makes the calling thread give way to the program's other threads when the processors are
// busy (analyses on a pool while the window runs). Linux: a higher nice value for this thread
// alone; elsewhere Qt's low priority.
void LowerCurrentThreadPriority();
