/*
 * Decides which hardware encoders can be used, in layers: an in-memory memo, then the cache file,
 * then test encodes. KnownHardwareEncoders reads the memo and then the file without testing.
 * CheckHardwareEncoders holds checkMutex, asks the known states again, and otherwise tests each
 * encoder of the table and stores the result on disk and in the memo. AskHardwareEncoders answers
 * at once when the states are known, else runs the check through RunInBackground.
 */
#include "core/encoder/HardwareCheck.h"

#include "core/app/Background.h"
#include "core/encoder/EncoderListCache.h"
#include "core/encoder/EncoderNames.h"
#include "core/encoder/HardwareCache.h"
#include "core/encoder/HardwareEncoders.h"
#include "core/process/ChildProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace {

// A driver that hangs the device must not hold the check for long.
constexpr int TestEncodeTimeoutMs = 20000;
// Both paths are appended to root, so a folder can stand in for "/" when looking for devices.
const QString NvidiaDriverFile = QStringLiteral("/proc/driver/nvidia/version");
const QString RenderNodeDriver = QStringLiteral("/sys/class/drm/renderD128/device/driver");

// Held only around memo lookups and inserts, never during a disk read or a test.
QMutex memoMutex;    // guards memo()
// Held for a whole check, so two askers never test at once; the second finds the memo filled.
QMutex checkMutex;   // one check at a time: a second asker finds the first one's answer

QHash<QString, THardwareStates> &memo()
{
    // Local static: made on first use, shared by every thread under memoMutex.
    static QHash<QString, THardwareStates> states;
    return states;
}

QString nvidiaDriverVersion(const QString &root)
{
    QFile f(root + NvidiaDriverFile);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Only the first line is kept; an unreadable or empty file gives an empty version, read as "no
    // NVIDIA driver".
    return QString::fromUtf8(f.readLine()).trimmed();
}

QString cacheKey(const QString &ffmpegExe, const QString &root)
{
    const QFileInfo fi(ffmpegExe);
    // An empty key means nothing is looked up or stored: checks still run, but their result is not
    // kept.
    if (ffmpegExe.isEmpty() || !fi.isFile())
        return QString();
    // The key changes when the executable's key or the device signature changes, so a new FFmpeg
    // or driver is tested afresh.
    return ExecutableCacheKey(fi) + QLatin1Char('|') + HardwareDeviceSignature(root);
}

THardwareState testEncode(const QString &ffmpegExe, const THardwareEncoder &encoder)
{
    try {
        TChildProcess child;
        child.SetTimeLimit(TestEncodeTimeoutMs);
        child.Start(ffmpegExe, HardwareTestArguments(encoder));
        // Input is closed at once, together with -nostdin in the arguments, so the encode never
        // waits for input.
        child.CloseInput();
        const quint32 code = child.WaitForFinished();
        // A timed-out run fails even when its exit code is 0; the detail is the last words of its
        // output.
        if (code == 0 && !child.TimedOut())
            return {THardwareProblem::None, {}};
        return {THardwareProblem::TestFailed, child.Output().LastWords()};
    } catch (const TConsoleStartError &e) {
        return {THardwareProblem::TestFailed, e.Message()};
    }
}

}   // namespace

QString HardwareDeviceSignature(const QString &root)
{
    QString render = QStringLiteral("none");
    if (QFileInfo::exists(root + RenderNodePath)) {
        const QString driver = QFileInfo(root + RenderNodeDriver).symLinkTarget();
        // When the node's driver link cannot be read, "present" is used; no node gives
        // "render=none".
        render = driver.isEmpty() ? QStringLiteral("present") : QFileInfo(driver).fileName();
    }
    const QString nvidia = nvidiaDriverVersion(root);
    return QStringLiteral("render=%1;nvidia=%2").arg(render, nvidia.isEmpty() ? QStringLiteral("none") : nvidia);
}

THardwareState HardwareDeviceState(const THardwareEncoder &encoder, const QString &root)
{
    // Devices without a case here need nothing and count as usable.
    switch (encoder.Device) {
    case THardwareDevice::RenderNode:
        if (!QFileInfo::exists(root + RenderNodePath))
            return {THardwareProblem::NoRenderDevice, {}};
        break;
    case THardwareDevice::NvidiaDriver:
        if (nvidiaDriverVersion(root).isEmpty())
            return {THardwareProblem::NoNvidiaDriver, {}};
        break;
    }
    return {THardwareProblem::None, {}};
}

QStringList HardwareTestArguments(const THardwareEncoder &encoder)
{
    QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-v"),
                     QStringLiteral("error")};
    // BeforeInput is split at blanks, so none of its words can hold a blank.
    args << encoder.BeforeInput.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
         << QStringLiteral("testsrc2=size=320x240:rate=25:duration=1");
    if (!encoder.FilterTail.isEmpty())
        args << QStringLiteral("-vf") << encoder.FilterTail;
    args << QStringLiteral("-c:v") << encoder.Name;
    if (!encoder.PixelFormat.isEmpty())
        args << QStringLiteral("-pix_fmt") << encoder.PixelFormat;
    // The same quality options the encoder gets in real use.
    args << HardwareQualityArgs(encoder, 23).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The null muxer with "-" throws the encoded output away.
    args << QStringLiteral("-f") << QStringLiteral("null") << QStringLiteral("-");
    return args;
}

THardwareStates TestHardwareEncoders(const QString &ffmpegExe, const TEncoderNames &names, const QString &root)
{
    THardwareStates states;
    for (const THardwareEncoder &encoder : HardwareEncoderTable()) {
        THardwareState state;
        // When the listed encoders are unknown, every encoder is NotListed and no test runs.
        if (!names.Known() || !names.Offers(encoder.Name))
            state = {THardwareProblem::NotListed, {}};
        else
            state = HardwareDeviceState(encoder, root);
        // Only encoders that are listed and have their device get a test encode.
        if (state.Usable())
            state = testEncode(ffmpegExe, encoder);
        states.insert(encoder.Name, state);
    }
    return states;
}

std::optional<THardwareStates> KnownHardwareEncoders(const QString &ffmpegExe, const QString &root)
{
    const QString key = cacheKey(ffmpegExe, root);
    if (key.isEmpty())
        return std::nullopt;
    {
        QMutexLocker lock(&memoMutex);
        const auto it = memo().constFind(key);
        if (it != memo().constEnd())
            return *it;
    }
    std::optional<THardwareStates> stored = CachedHardwareStates(key);
    // Only a found entry goes into the memo, so a miss reads the file again on the next call.
    if (stored) {
        QMutexLocker lock(&memoMutex);
        memo().insert(key, *stored);
    }
    return stored;
}

THardwareStates CheckHardwareEncoders(const QString &ffmpegExe, const QString &root)
{
    QMutexLocker check(&checkMutex);
    // Asked again under checkMutex, so a check that finished while this one waited is reused, not
    // repeated.
    if (std::optional<THardwareStates> known = KnownHardwareEncoders(ffmpegExe, root))
        return *known;
    const QString key = cacheKey(ffmpegExe, root);
    const THardwareStates states = TestHardwareEncoders(ffmpegExe, ListedEncoders(ffmpegExe), root);
    if (key.isEmpty())
        return states;
    // Stored on disk first, then in the memo, where later askers find it without reading the file.
    StoreHardwareStates(key, states);
    QMutexLocker lock(&memoMutex);
    memo().insert(key, states);
    return states;
}

void AskHardwareEncoders(const QString &ffmpegExe, QObject *context,
                         const std::function<void(const THardwareStates &)> &done)
{
    // Known states run done at once in the caller's thread, before returning; otherwise the check
    // runs on a worker.
    if (std::optional<THardwareStates> known = KnownHardwareEncoders(ffmpegExe)) {
        done(*known);
        return;
    }
    RunInBackground(
        context, [ffmpegExe] { return CheckHardwareEncoders(ffmpegExe); },
        [done](const THardwareStates &states) { done(states); });
}
