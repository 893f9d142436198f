#pragma once
// A language change reaches every window through Qt's LanguageChange event: each window and
// panel with texts retranslates itself from the string table in its changeEvent.

// Qt's own texts follow AppParams.LanguageIni, then one LanguageChange goes to the application,
// which hands it to every top-level window, shown or hidden, and each window to its children.
// Delivered before this returns.
void AnnounceLanguageChange();
