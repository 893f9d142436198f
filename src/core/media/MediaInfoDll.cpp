#include "MediaInfoDll.h"

#include "core/app/UserMessages.h"
#include "core/lang/ToolMessages.h"
#include "core/binary/ElfFile.h"

#include <QByteArray>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QSet>
#include <cstddef>
#include <vector>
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

namespace {

struct EntryPoints {
    MI_New newObject = nullptr;
    MI_Delete deleteObject = nullptr;
    MI_Open open = nullptr;
    MI_Close close = nullptr;
    MI_Inform inform = nullptr;
    MI_Get get = nullptr;
    MI_Option option = nullptr;

    bool complete() const
    {
        return newObject && deleteObject && open && close && inform && get && option;
    }
};

// Loaded once and kept until the process ends: never unloaded, so no entry point or
// returned text can outlive its library.
QLibrary *g_library = nullptr;
EntryPoints g_entry;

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

template <typename T>
T resolve(const char *name)
{
    return reinterpret_cast<T>(g_library->resolve(name));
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

} // namespace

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
    g_entry.newObject = resolve<MI_New>("MediaInfo_New");
    g_entry.deleteObject = resolve<MI_Delete>("MediaInfo_Delete");
    g_entry.open = resolve<MI_Open>("MediaInfo_Open");
    g_entry.close = resolve<MI_Close>("MediaInfo_Close");
    g_entry.inform = resolve<MI_Inform>("MediaInfo_Inform");
    g_entry.get = resolve<MI_Get>("MediaInfo_Get");
    g_entry.option = resolve<MI_Option>("MediaInfo_Option");
    if (!g_entry.complete())
        noticeUnusable(g_library->fileName(), QStringLiteral("it lacks some of MediaInfo's functions"));
    return true;
}

bool MediaInfoEntryPointsComplete()
{
    return g_library && g_entry.complete();
}

TMediaInfoObject::TMediaInfoObject()
    : m_handle(g_entry.newObject())
{
}

TMediaInfoObject::~TMediaInfoObject()
{
    g_entry.close(m_handle);
    g_entry.deleteObject(m_handle);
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
    const bool opened = g_entry.open(m_handle, toWide(fileName).data()) != 0;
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
    return fromWide(g_entry.option(nullptr, toWide(option).data(), toWide(value).data()));
}

QString TMediaInfoObject::Inform()
{
    return fromWide(g_entry.inform(m_handle, 0));
}

QString TMediaInfoObject::Get(int kind, int number, const QString &parameter)
{
    return fromWide(g_entry.get(m_handle, kind, size_t(number), toWide(parameter).data(), 1, 0));
}
