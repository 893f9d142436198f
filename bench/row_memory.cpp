// What a row of the file list costs: COUNT names of one 2-second 3GP clip (hard links, made in
// DIR when missing) added to a list without analysis, then to another analysed Quick by the
// intake pool (MediaInfo on every core, pictures off), as the window does. Prints the heap in
// use (glibc's mallinfo2) each list adds, per row and in MiB, and the difference.
//   bench_row_memory DIR [count]
// Exits non-zero when a clip was left unanalysed.
#include "core/app/AppParams.h"
#include "core/app/ToolLocator.h"
#include "core/filelist/FileIntake.h"
#include "core/filelist/IntakePool.h"

#include "PhoneClips.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// The clip once, then hard links to it: ten thousand clips cost one clip's room.
QStringList linkedClips(const QString &ffmpeg, const QString &dir, int count)
{
    const QStringList first = PhoneClipCopies(ffmpeg, dir, 1);
    if (first.isEmpty())
        return {};
    QStringList names = first;
    for (int i = 1; i < count; ++i) {
        names << dir + QStringLiteral("/link%1.3gp").arg(i, 5, 10, QLatin1Char('0'));
        if (!QFile::exists(names.last()))
            ::link(QFile::encodeName(first[0]).constData(), QFile::encodeName(names.last()).constData());
    }
    return names;
}

}   // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [count]\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int count = argc > 2 ? std::atoi(argv[2]) : 10000;
    InitAppParams(AppParams);
    const QString ffmpeg = GetFFmpegExe(AppParams);
    const QString library = GetMediaInfoDll(AppParams);
    const QStringList clips = ffmpeg.isEmpty() || library.isEmpty() ? QStringList() : linkedClips(ffmpeg, dir, count);
    if (clips.size() != count) {
        std::fprintf(stderr, "FFmpeg or the MediaInfo library not found, or the clips not made\n");
        return 2;
    }

    TAnalysisTools none;
    none.Depth = faNone;
    const size_t before = heapInUse();
    auto plain = std::make_unique<TFileListModel>();
    AddFiles(*plain, clips, none);
    const size_t unanalysed = heapInUse() - before;

    TAnalysisTools quick;
    quick.Depth = faQuick;
    quick.MediaInfoDll = [&] { return library; };
    TFileListModel analysed;
    {
        TIntakePool pool(analysed);
        const auto addAll = [&pool](const QStringList &names, const TAnalysisTools &tools) {
            QEventLoop loop;
            QObject::connect(&pool, &TIntakePool::settled, &loop, &QEventLoop::quit);
            pool.Add(names, tools);
            if (!pool.Settled())
                loop.exec();
        };
        // The library's copies, one per worker, are loaded once and not what a row costs.
        addAll(clips.mid(0, 16), quick);
        analysed.Clear();
        const size_t start = heapInUse();
        addAll(clips, quick);
        const size_t withAnalysis = heapInUse() - start;
        int done = 0;
        for (int i = 0; i < analysed.rowCount(); ++i)
            done += analysed.Row(i).Num[colDuration] > 0 && analysed.Row(i).Analysis ? 1 : 0;
        // For comparison, what the rows held before they kept the compact form: the whole
        // record with the library's text report, one copy a row.
        const QString text = MediaInfoText(clips[0], library);
        const size_t startWhole = heapInUse();
        std::vector<std::shared_ptr<const TVideoFileInfo>> whole;
        whole.reserve(size_t(analysed.rowCount()));
        for (int i = 0; i < analysed.rowCount(); ++i) {
            QString own = text;
            own.detach();   // each row's report was a text of its own
            whole.push_back(
                std::make_shared<const TVideoFileInfo>(FullFileInfo(analysed.Row(i).Analysis->Compact, own)));
        }
        const size_t wholeRecords = heapInUse() - startWhole;
        const double mib = 1024.0 * 1024.0;
        std::printf("%d rows: unanalysed %.1f MiB (%.0f bytes a row), analysed Quick %.1f MiB (%.0f bytes a row), "
                    "analysis %.1f MiB above\n",
                    count, unanalysed / mib, double(unanalysed) / count, withAnalysis / mib,
                    double(withAnalysis) / count, (double(withAnalysis) - double(unanalysed)) / mib);
        std::printf("whole records with the text report instead (as rows kept them before): %.1f MiB more "
                    "(%.0f bytes a row)\n",
                    wholeRecords / mib, double(wholeRecords) / count);
        return done == count ? 0 : 1;
    }
}
