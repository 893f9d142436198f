#pragma once
// Run-time binding of the MediaInfo shared library: loaded once from a path, never unloaded,
// entry points resolved by name. Knows nothing of the analysis record.
#include <QString>

// The library's stream kinds, as MediaInfo numbers them.
enum TMediaInfoStreamKind { miGeneral = 0, miVideo = 1, miAudio = 2, miText = 3, miOther = 4, miImage = 5, miMenu = 6 };

// Why the file at path cannot be loaded as the MediaInfo library, found without loading or
// opening anything but a regular file: empty when it is a regular, readable ELF file whose
// headers fit its size. A library cut short would load and then fault (SIGBUS) on first use;
// a FIFO would block the loader forever.
QString MediaInfoLibraryProblem(const QString &path);

// Loads the library from path unless one is loaded already (a later path is ignored), then
// resolves the entry points. True when a library is loaded. A library that cannot be used
// (see MediaInfoLibraryProblem, a failed load, missing entry points) is named once per path
// through UserMessages(), with the reason.
bool LoadMediaInfoLibrary(const QString &path);
// True when the loaded library offers all seven entry points.
bool MediaInfoEntryPointsComplete();

struct TMediaInfoEntries;

// The calling thread analyses with a private copy of the loaded library while this lives: the
// library lets one analysis at a time run in a copy, so workers analysing side by side each
// take one (Linux: a copy in a namespace of its own). Copies pass from thread to thread; where
// none can be had, the shared one is used. Use after LoadMediaInfoLibrary returned true.
class TMediaInfoThreadCopy
{
public:
    TMediaInfoThreadCopy();
    ~TMediaInfoThreadCopy();
    TMediaInfoThreadCopy(const TMediaInfoThreadCopy &) = delete;
    TMediaInfoThreadCopy &operator=(const TMediaInfoThreadCopy &) = delete;

private:
    const TMediaInfoEntries *m_previous;
    TMediaInfoEntries *m_copy;
};

// One MediaInfo object for one file. Every text the library returns is copied at once.
// Use only after LoadMediaInfoLibrary returned true and MediaInfoEntryPointsComplete().
class TMediaInfoObject
{
public:
    TMediaInfoObject();    // MediaInfo_New
    ~TMediaInfoObject();   // MediaInfo_Close + MediaInfo_Delete
    TMediaInfoObject(const TMediaInfoObject &) = delete;
    TMediaInfoObject &operator=(const TMediaInfoObject &) = delete;

    bool Open(const QString &fileName);   // MediaInfo_Open != 0
    static void SetGlobalOption(const QString &option, const QString &value);
    // MediaInfo_Option without an object: the library's answer ("Info_Version" gives
    // "MediaInfoLib - v23.04").
    static QString GlobalOption(const QString &option, const QString &value = {});
    QString Inform();   // MediaInfo_Inform(h, 0)
    // MediaInfo_Get with info kind 1 (text) and search kind 0 (by name).
    QString Get(int kind, int number, const QString &parameter);

private:
    const TMediaInfoEntries *m_entries;   // of the copy it was made with, to the end
    void *m_handle = nullptr;
};
