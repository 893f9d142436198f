#include "core/platform/ThreadPriority.h"

#include <QThread>
#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

void LowerCurrentThreadPriority()
{
#ifdef Q_OS_LINUX
    // Qt's priorities do nothing under the normal Linux scheduler; nice applies per thread.
    constexpr int backgroundNice = 5;
    const auto tid = id_t(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, tid, std::max(getpriority(PRIO_PROCESS, tid), backgroundNice));
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}
