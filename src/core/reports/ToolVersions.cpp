#include "core/reports/ToolVersions.h"

#include "core/encoder/EncoderListCache.h"
#include "core/media/MediaInfoDll.h"
#include "core/process/ChildProcess.h"

#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace {

constexpr int VersionTimeoutMs = 10000;

// Asked from one thread only: the desktop program's main thread, or tavrin-cli's.
QHash<QString, QString> &versionCache()
{
    static QHash<QString, QString> cache;
    return cache;
}

}   // namespace

QString FFmpegVersionFromOutput(const QByteArray &output)
{
    const QString first = QString::fromLocal8Bit(output.left(output.indexOf('\n'))).trimmed();
    if (!first.startsWith(QLatin1String("ffmpeg version ")))
        return {};
    const qsizetype copyright = first.indexOf(QLatin1String(" Copyright"));
    return copyright > 0 ? first.left(copyright) : first;
}

void AskFFmpegVersion(const QString &ffmpegExe, QObject *context, const std::function<void(const QString &)> &done)
{
    const QFileInfo fi(ffmpegExe);
    if (ffmpegExe.isEmpty() || !fi.isFile()) {
        done({});
        return;
    }
    const QString key = ExecutableCacheKey(fi);
    const auto cached = versionCache().constFind(key);
    if (cached != versionCache().constEnd()) {
        done(*cached);
        return;
    }
    // Not the context's child: a window deletes its children before its QObject part drops the
    // connections below, so a child finishing then answered a half-destroyed window. The
    // context's end takes the question away, unanswered, instead.
    auto *p = new QProcess;
    QObject::connect(context, &QObject::destroyed, [question = QPointer<QProcess>(p)] {
        if (!question)
            return;
        question->disconnect();
        delete question.data();
    });
    p->setProcessChannelMode(QProcess::MergedChannels);
    auto *limit = new QTimer(p);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, p, &QProcess::kill);
    QObject::connect(p, &QProcess::finished, context, [p, key, done] {
        const QString version = FFmpegVersionFromOutput(p->readAll());
        if (p->exitStatus() == QProcess::NormalExit)
            versionCache().insert(key, version);
        p->deleteLater();
        done(version);
    });
    QObject::connect(p, &QProcess::errorOccurred, context, [p, done](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;   // the finished signal follows the others
        p->deleteLater();
        done({});
    });
    p->start(fi.absoluteFilePath(), {QStringLiteral("-version")});
    p->closeWriteChannel();
    limit->start(VersionTimeoutMs);
}

QString FFmpegVersion(const QString &ffmpegExe)
{
    const QFileInfo fi(ffmpegExe);
    if (ffmpegExe.isEmpty() || !fi.isFile())
        return {};
    const QString key = ExecutableCacheKey(fi);
    const auto cached = versionCache().constFind(key);
    if (cached != versionCache().constEnd())
        return *cached;
    QString version;
    try {
        TChildProcess child;
        child.SetTimeLimit(VersionTimeoutMs);
        child.Start(fi.absoluteFilePath(), {QStringLiteral("-version")});
        child.CloseInput();
        child.WaitForFinished();
        if (child.TimedOut())
            return {};
        version = FFmpegVersionFromOutput(child.Output().Lines().join(QLatin1Char('\n')).toLocal8Bit());
    } catch (const TConsoleStartError &) {
        return {};
    }
    versionCache().insert(key, version);
    return version;
}

QString KnownFFmpegVersion(const QString &ffmpegExe)
{
    const QFileInfo fi(ffmpegExe);
    return ffmpegExe.isEmpty() || !fi.isFile() ? QString() : versionCache().value(ExecutableCacheKey(fi));
}

QString MediaInfoLibraryVersion(const QString &libraryPath)
{
    if (!LoadMediaInfoLibrary(libraryPath) || !MediaInfoEntryPointsComplete())
        return {};
    return TMediaInfoObject::GlobalOption(QStringLiteral("Info_Version")).trimmed();
}
