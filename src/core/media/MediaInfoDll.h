#pragma once
// Run-time binding of the MediaInfo shared library: loaded once from a path, never unloaded,
// entry points resolved by name. Knows nothing of the analysis record.
#include <QString>

// The library's stream kinds, as MediaInfo numbers them.
enum TMediaInfoStreamKind {
    miGeneral = 0, miVideo = 1, miAudio = 2, miText = 3, miOther = 4, miImage = 5, miMenu = 6
};

// Loads the library from path unless one is loaded already (a later path is ignored), then
// resolves the entry points. True when a library is loaded.
bool LoadMediaInfoLibrary(const QString &path);
// True when the loaded library offers all seven entry points.
bool MediaInfoEntryPointsComplete();

// One MediaInfo object for one file. Every text the library returns is copied at once.
// Use only after LoadMediaInfoLibrary returned true and MediaInfoEntryPointsComplete().
class TMediaInfoObject
{
public:
    TMediaInfoObject();    // MediaInfo_New
    ~TMediaInfoObject();   // MediaInfo_Close + MediaInfo_Delete
    TMediaInfoObject(const TMediaInfoObject &) = delete;
    TMediaInfoObject &operator=(const TMediaInfoObject &) = delete;

    bool Open(const QString &fileName);                          // MediaInfo_Open != 0
    static void SetGlobalOption(const QString &option, const QString &value);
    QString Inform();                                            // MediaInfo_Inform(h, 0)
    // MediaInfo_Get with info kind 1 (text) and search kind 0 (by name).
    QString Get(int kind, int number, const QString &parameter);

private:
    void *m_handle = nullptr;
};
