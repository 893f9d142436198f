#include "core/media/MediaInfoDll.h"

#include "core/app/UserMessages.h"
#include "core/binary/ElfFile.h"
#include "core/lang/ToolMessages.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QSet>
#include <cstddef>
#include <memory>
#include <vector>
#ifdef Q_OS_LINUX
#include <dlfcn.h>
#endif
#ifdef Q_OS_UNIX
#include <langinfo.h>
#include <locale.h>
#endif

// The library's wide-character interface: wchar_t strings (32 bits on Linux, 16 on Windows).
using MI_New = void *(*)();
using MI_Delete = void (*)(void *);
using MI_Open = size_t (*)(void *, const wchar_t *);
using MI_Close = void (*)(void *);
using MI_Inform = const wchar_t *(*)(void *, size_t);
using MI_Get = const wchar_t *(*)(void *, int, size_t, const wchar_t *, int, int);
using MI_Option = const wchar_t *(*)(void *, const wchar_t *, const wchar_t *);

struct TMediaInfoEntries {
    MI_New newObject = nullptr;
    MI_Delete deleteObject = nullptr;
    MI_Open open = nullptr;
    MI_Close close = nullptr;
    MI_Inform inform = nullptr;
    MI_Get get = nullptr;
    MI_Option option = nullptr;

    bool complete() const { return newObject && deleteObject && open && close && inform && get && option; }
    template <typename Resolve>
    void resolveAll(Resolve &&resolve)
    {
        newObject = reinterpret_cast<MI_New>(resolve("MediaInfo_New"));
        deleteObject = reinterpret_cast<MI_Delete>(resolve("MediaInfo_Delete"));
        open = reinterpret_cast<MI_Open>(resolve("MediaInfo_Open"));
        close = reinterpret_cast<MI_Close>(resolve("MediaInfo_Close"));
        inform = reinterpret_cast<MI_Inform>(resolve("MediaInfo_Inform"));
        get = reinterpret_cast<MI_Get>(resolve("MediaInfo_Get"));
        option = reinterpret_cast<MI_Option>(resolve("MediaInfo_Option"));
    }
};

namespace {

// Loaded once and kept until the process ends: never unloaded, so no entry point or
// returned text can outlive its library.
QLibrary *g_library = nullptr;
TMediaInfoEntries g_entry;
// The copy the calling thread analyses with (TMediaInfoThreadCopy); none: the shared one.
thread_local const TMediaInfoEntries *t_entry = nullptr;

const TMediaInfoEntries &currentEntries()
{
    return t_entry ? *t_entry : g_entry;
}

// Private copies of the library, loaded on demand and handed from thread to thread. glibc
// gives a process 16 link-map namespaces: a few copies are enough for one per processor.
constexpr int MaxLibraryCopies = 8;
QMutex g_copiesLock;
std::vector<TMediaInfoEntries *> g_freeCopies;
int g_copiesMade = 0;

#ifdef Q_OS_LINUX
// A namespace has a C library of its own, whose locale nobody set ("C"): the library's
// conversion of a wide name into bytes would fail for every name beyond ASCII. File names are
// UTF-8, as Qt encodes them, whatever the user's locale says. Runs before the copy is used.
void giveUtf8Names(void *handle)
{
    // Found through the copy's own dependencies: the namespace's C library.
    using SetLocale = char *(*)(int, const char *);
    const auto set = reinterpret_cast<SetLocale>(dlsym(handle, "setlocale"));
    if (!set)
        return;
    for (const char *name : {"C.UTF-8", "C.utf8", ""})
        if (set(LC_CTYPE, name))
            return;
}
#endif

TMediaInfoEntries *takeCopy()
{
#ifdef Q_OS_LINUX
    const QMutexLocker lock(&g_copiesLock);
    if (!g_freeCopies.empty()) {
        TMediaInfoEntries *copy = g_freeCopies.back();
        g_freeCopies.pop_back();
        return copy;
    }
    // A library the shared copy found wanting is never loaded again.
    if (!g_library || !g_entry.complete() || g_copiesMade >= MaxLibraryCopies)
        return nullptr;
    // Never closed, as the shared copy: nothing it returned can outlive it.
    void *handle = dlmopen(LM_ID_NEWLM, QFile::encodeName(g_library->fileName()).constData(), RTLD_NOW | RTLD_LOCAL);
    auto copy = std::make_unique<TMediaInfoEntries>();
    if (handle)
        copy->resolveAll([handle](const char *name) { return dlsym(handle, name); });
    if (!handle || !copy->complete()) {
        g_copiesMade = MaxLibraryCopies;   // this library will not load twice: stop trying
        return nullptr;
    }
    giveUtf8Names(handle);
    ++g_copiesMade;
    // Kept for the process's life like the library itself, and reachable to the end.
    static auto *const made = new std::vector<TMediaInfoEntries *>;
    made->push_back(copy.release());
    return made->back();
#else
    return nullptr;
#endif
}

// Null-terminated wide text for the library.
std::vector<wchar_t> toWide(const QString &text)
{
    std::vector<wchar_t> buffer(size_t(text.size()) + 1, 0);
    const int n = text.toWCharArray(buffer.data());
    buffer.resize(size_t(n) + 1);
    buffer[size_t(n)] = 0;
    return buffer;
}

// The library owns what it returns until its next call: copy at once.
QString fromWide(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

// Once per path and process: analyses call this for every file.
void noticeUnusable(const QString &path, const QString &reason)
{
    static QSet<QString> noticed;
    if (noticed.contains(path))
        return;
    noticed.insert(path);
    ShowWarning(MediaInfoUnusableText(path, reason));
}

}   // namespace

QString MediaInfoLibraryProblem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("the file does not exist");
    if (!info.isFile())
        return QStringLiteral("it is not a regular file");
    if (!info.isReadable())
        return QStringLiteral("it cannot be read");
#ifndef Q_OS_WIN
    TElfFile elf(path);
    elf.GetFileInfo();
    if (!elf.IsValidElfFile())
        return QStringLiteral("it is not an ELF library");
    if (!elf.HeadersFitFile())
        return QStringLiteral("the file is cut short (its headers reach past its end)");
#endif
    return {};
}

bool LoadMediaInfoLibrary(const QString &path)
{
    // Analyses also run on a worker thread while files encode.
    static QMutex loading;
    const QMutexLocker lock(&loading);
    if (g_library)
        return true;
    const QString problem = MediaInfoLibraryProblem(path);
    if (!problem.isEmpty()) {
        noticeUnusable(path, problem);
        return false;
    }
    auto *library = new QLibrary(path);
    if (!library->load()) {
        noticeUnusable(path, library->errorString());
        delete library;   // nothing loaded: a later call may succeed
        return false;
    }
    g_library = library;
    g_entry.resolveAll([library](const char *name) { return library->resolve(name); });
    if (!g_entry.complete())
        noticeUnusable(g_library->fileName(), QStringLiteral("it lacks some of MediaInfo's functions"));
    return true;
}

bool MediaInfoEntryPointsComplete()
{
    return g_library && g_entry.complete();
}

TMediaInfoThreadCopy::TMediaInfoThreadCopy() : m_previous(t_entry), m_copy(takeCopy())
{
    if (m_copy)
        t_entry = m_copy;
}

TMediaInfoThreadCopy::~TMediaInfoThreadCopy()
{
    t_entry = m_previous;
    if (!m_copy)
        return;
    const QMutexLocker lock(&g_copiesLock);
    g_freeCopies.push_back(m_copy);
}

TMediaInfoObject::TMediaInfoObject() : m_entries(&currentEntries()), m_handle(m_entries->newObject()) {}

TMediaInfoObject::~TMediaInfoObject()
{
    m_entries->close(m_handle);
    m_entries->deleteObject(m_handle);
}

bool TMediaInfoObject::Open(const QString &fileName)
{
#ifdef Q_OS_UNIX
    // The library turns the wide name into bytes with the C library's multibyte conversion;
    // under a "C" locale every non-ASCII name would fail. File names are UTF-8, as Qt assumes.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    const bool switchLocale = utf8 && QByteArray(nl_langinfo(CODESET)) != "UTF-8";
    const locale_t previous = switchLocale ? uselocale(utf8) : nullptr;
#endif
    const bool opened = m_entries->open(m_handle, toWide(fileName).data()) != 0;
#ifdef Q_OS_UNIX
    if (switchLocale)
        uselocale(previous);
#endif
    return opened;
}

void TMediaInfoObject::SetGlobalOption(const QString &option, const QString &value)
{
    GlobalOption(option, value);
}

QString TMediaInfoObject::GlobalOption(const QString &option, const QString &value)
{
    // The library keeps the answer to an object-less call in one buffer per copy, which two
    // threads asking at once free twice: one at a time, copied before the next may ask.
    static QMutex asking;
    const QMutexLocker lock(&asking);
    return fromWide(currentEntries().option(nullptr, toWide(option).data(), toWide(value).data()));
}

QString TMediaInfoObject::Inform()
{
    return fromWide(m_entries->inform(m_handle, 0));
}

QString TMediaInfoObject::Get(int kind, int number, const QString &parameter)
{
    return fromWide(m_entries->get(m_handle, kind, size_t(number), toWide(parameter).data(), 1, 0));
}
