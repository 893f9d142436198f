#pragma once
// A language change reaches every window through Qt's LanguageChange event: each window and
// panel with texts retranslates itself from the string table (FollowLanguage).
#include <functional>

class QWidget;

// Qt's own texts follow AppParams.LanguageIni, then one LanguageChange goes to the application,
// which hands it to every top-level window, shown or hidden, and each window to its children.
// Delivered before this returns.
void AnnounceLanguageChange();

// Runs setLang (the widget's texts from the string table) whenever widget gets a
// LanguageChange, before the widget's own handling of it: the one place a window or panel
// follows the language, instead of a changeEvent of its own.
void FollowLanguage(QWidget *widget, std::function<void()> setLang);
