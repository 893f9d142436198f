#pragma once
// A language switch reaches every window, in one fixed order.
#include <QString>

class TFormMain;

// Every existing window takes the current texts: the Options window, the main window (then
// its footer is recomputed), the progress window, the About box, the error log, the file
// information window, the command-line window and the tools window.
void SetLangAllWindows(TFormMain &main);

// The Options window's language choice: the listed language whose native name is nativeName
// becomes the language and every window follows. False, changing nothing, when no listed
// language has that name.
bool SwitchLanguageTo(TFormMain &main, const QString &nativeName);
