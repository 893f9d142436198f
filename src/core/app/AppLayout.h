#pragma once
// Where the program's files are, decided once from the program directory.
//
// A portable program folder keeps everything beside the binary: the shipped data (lang/,
// data/, profiles/) and everything the program writes. An installed program (bin/ with the
// data under ../share/tavrin) reads the shipped data there and writes per user, following
// the XDG base directories.
#include <QString>

// The directory of the running program, without a trailing separator. Until SetAppDir is
// called it is the directory of the executable (QCoreApplication::applicationDirPath()).
QString AppDir();
// Overrides AppDir (tests, or a program laid out elsewhere); a trailing separator or "/."
// is removed. InitAppParams keeps an overridden directory.
void SetAppDir(const QString &dir);

struct TAppLayout {
    bool Installed = false;
    QString ProgramDir;   // the directory of the binary (AppDir)
    QString DataDir;      // shipped data: lang/, data/, profiles/
    QString ConfigDir;    // tavrin.ini, the last-session profile, the user's profiles/
    QString StateDir;     // reports, logs, the audio bitrate information
    QString DocDir;       // the user guide
    QString DialogDir;    // where file dialogs start when nothing else is known
};

// The layout of a program whose binary lies in programDir. Portable when lang/, data/ or
// profiles/ lies beside the binary, or when no installed data is found either; installed
// when ../share/tavrin exists. The per-user folders come from $XDG_CONFIG_HOME (else
// ~/.config) and $XDG_STATE_HOME (else ~/.local/state).
TAppLayout AppLayoutFor(const QString &programDir);
// The layout of the running program (AppDir()).
TAppLayout AppLayout();

// The user's cache folder for Tavrin, whatever the layout: $XDG_CACHE_HOME/tavrin, else
// ~/.cache/tavrin. What is kept there can be made again.
QString UserCacheDir();

// The user guide's page (e.g. "index.html") of the running program; empty when the guide
// is not there.
QString UserGuidePage(const QString &page);
