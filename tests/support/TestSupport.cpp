/*
 * Helpers shared by the tests: running a program and collecting its output, making short clips
 * with the FFmpeg found on PATH, inspecting files through FFmpeg, ffprobe or their raw bytes, and
 * making odd files such as fifos, device nodes and names given as raw bytes. Each clip helper goes
 * through makeClip, which goes through runProgram; redSide and probeEntries call runProgram
 * directly. The PrintTo overloads let googletest show Qt strings and lists in its failure
 * messages.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
// Caches the program keeps between runs go to the temporary folder, for this process and the
// programs it starts.
const bool cacheInTemp = [] {
    qputenv("XDG_CACHE_HOME", QFile::encodeName(QDir::tempPath() + QStringLiteral("/tavrin-test-cache")));
    return true;
}();
}   // namespace

// googletest prints the values of a failed comparison through a PrintTo overload for their type;
// this one shows the text quoted, as UTF-8.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{';
    // A separator goes before every item but the first, so {"a", "b"} prints as {"a", "b"} and an
    // empty list prints as {}.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i)
            *os << ", ";
        PrintTo(list.at(i), os);
    }
    *os << '}';
}

void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toStdString() << '"';
}

namespace testsupport {

// Only PATH is searched; an empty result is what the tests check before skipping.
QString realFFmpeg()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

QString realMediaInfoLibrary()
{
    // The first folder holding libmediainfo.so.0 wins; an empty result means none of them has it.
    const QStringList dirs = {QStringLiteral("/usr/lib/x86_64-linux-gnu"), QStringLiteral("/usr/lib/aarch64-linux-gnu"),
                              QStringLiteral("/usr/lib64"), QStringLiteral("/usr/lib"),
                              QStringLiteral("/usr/local/lib")};
    for (const QString &d : dirs) {
        const QString p = d + QStringLiteral("/libmediainfo.so.0");
        if (QFileInfo::exists(p))
            return p;
    }
    return {};
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first; if that fails, the open below fails and false is returned.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // True only when every byte is written; an empty array writes 0 bytes and counts as success.
    return f.write(bytes) == bytes.size();
}

// A file that cannot be opened and an empty file both give an empty array.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool makeClip(const QString &output, const QStringList &args, QString *log)
{
    const QString ffmpeg = realFFmpeg();
    if (ffmpeg.isEmpty()) {
        if (log)
            *log = QStringLiteral("ffmpeg not found");
        return false;
    }
    // -y overwrites an existing output and -nostdin keeps FFmpeg from reading its input stream;
    // the output path always goes last.
    QStringList all = {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-y")};
    all += args;
    all << output;
    const ProcessResult r = runProgram(ffmpeg, all);
    if (log)
        *log = QString::fromUtf8(r.out + r.err);
    // Success needs exit code 0, no crash or timeout, and an output that exists and is not empty.
    return r.exitCode == 0 && !r.crashed && QFileInfo(output).size() > 0;
}

bool make3gpClip(const QString &output, int seconds)
{
    // With seconds = 1, both generated sources last 1 second; -shortest ends the clip with the
    // shorter one.
    const QString d = QString::number(seconds);
    return makeClip(output,
                    {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc=size=176x144:rate=15:duration=") + d, QStringLiteral("-f"),
                     QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("sine=frequency=440:sample_rate=8000:duration=") + d, QStringLiteral("-c:v"),
                     QStringLiteral("h263"), QStringLiteral("-b:v"), QStringLiteral("128k"), QStringLiteral("-c:a"),
                     QStringLiteral("aac"), QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-b:a"),
                     QStringLiteral("32k"), QStringLiteral("-shortest")});
}

bool makeRedTopClip(const QString &output, int rotateTag, QString *log)
{
    // A tagged clip is first made under a second name beside the output; for example, "a.mp4" with
    // tag 90 goes through "a.mp4.plain.mp4".
    const QString plain = rotateTag == 0 ? output : output + QStringLiteral(".plain.mp4");
    // A blue 320x240 picture whose top 60 rows, a quarter of its height, are filled red.
    const bool made = makeClip(
        plain,
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("color=blue:size=320x240:rate=10:duration=1,drawbox=x=0:y=0:w=320:h=60:color=red:t=fill"),
         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("sine=frequency=440:sample_rate=44100:duration=1"), QStringLiteral("-c:v"),
         QStringLiteral("libx264"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
         QStringLiteral("aac"), QStringLiteral("-shortest")},
        log);
    if (!made || rotateTag == 0)
        return made;
    const bool turned = makeClip(output,
                                 {QStringLiteral("-i"), plain, QStringLiteral("-c"), QStringLiteral("copy"),
                                  QStringLiteral("-metadata:s:v:0"), QStringLiteral("rotate=%1").arg(rotateTag)},
                                 log);
    // The intermediate file is removed whether or not the copy with the rotate tag succeeded.
    QFile::remove(plain);
    return turned;
}

QString redSide(const QString &file)
{
    // Four by four pixels are enough to find a band a quarter of the picture wide.
    const ProcessResult r =
        runProgram(realFFmpeg(), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file,
                                  QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-vf"),
                                  QStringLiteral("scale=4:4"), QStringLiteral("-f"), QStringLiteral("rawvideo"),
                                  QStringLiteral("-pix_fmt"), QStringLiteral("rgb24"), QStringLiteral("-")});
    // The first frame is scaled to 4x4 rgb24, so exactly 48 bytes are expected; anything else, or
    // a failing FFmpeg, gives an empty result.
    if (r.exitCode != 0 || r.out.size() != 4 * 4 * 3)
        return {};
    const auto redness = [&](int x, int y) {
        // Pixels are row-major with 3 bytes each: x = 3, y = 1 starts at byte (1 * 4 + 3) * 3 =
        // 21. Redness is red minus blue.
        const auto *p = reinterpret_cast<const unsigned char *>(r.out.constData()) + (y * 4 + x) * 3;
        return int(p[0]) - int(p[2]);
    };
    // Each corner pixel counts toward two sides.
    int sides[4] = {};   // top, right, bottom, left
    for (int i = 0; i < 4; ++i) {
        sides[0] += redness(i, 0);
        sides[1] += redness(3, i);
        sides[2] += redness(i, 3);
        sides[3] += redness(0, i);
    }
    static const char *const names[] = {"top", "right", "bottom", "left"};
    // max_element returns the first of equal maxima, so a tie goes to the side earlier in top,
    // right, bottom, left order.
    return QString::fromLatin1(names[std::max_element(sides, sides + 4) - sides]);
}

QString probeEntries(const QString &file, const QString &entries, const QString &select)
{
    // ffprobe is looked for in the folder where ffmpeg was found.
    const QString ffprobe = QFileInfo(realFFmpeg()).dir().filePath(QStringLiteral("ffprobe"));
    QStringList args{QStringLiteral("-v"), QStringLiteral("error")};
    if (!select.isEmpty())
        args << QStringLiteral("-select_streams") << select;
    // default=nw=1 gives bare key=value lines, for example
    // "codec_name=mp3\nsample_rate=22050\nchannels=1" once trimmed of the final newline.
    args << QStringLiteral("-show_entries") << entries << QStringLiteral("-of") << QStringLiteral("default=nw=1")
         << file;
    return QString::fromUtf8(runProgram(ffprobe, args).out).trimmed();
}

QStringList mp4TopLevelBoxes(const QString &file)
{
    QFile f(file);
    QStringList boxes;
    if (!f.open(QIODevice::ReadOnly))
        return boxes;
    while (!f.atEnd()) {
        const QByteArray head = f.read(8);
        if (head.size() < 8)
            break;
        // Each box begins with a 32-bit big-endian size, which counts the header, followed by a
        // 4-character type.
        quint64 size = qFromBigEndian<quint32>(head.constData());
        qint64 headSize = 8;
        // A size of 1 means that a 64-bit size follows the type, making the header 16 bytes long.
        if (size == 1) {
            const QByteArray large = f.read(8);
            if (large.size() < 8)
                break;
            size = qFromBigEndian<quint64>(large.constData());
            headSize = 16;
        }
        boxes << QString::fromLatin1(head.mid(4, 4));
        // A size of 0, or any size smaller than the header, ends the walk after that box is named,
        // so the position never moves backwards.
        if (size < quint64(headSize))
            break;
        // Skips the body: a box of size 24 with an 8-byte header skips 16 bytes. A seek past the
        // end makes atEnd true.
        f.seek(f.pos() + qint64(size) - headSize);
    }
    return boxes;
}

bool makeTwoAudioClip(const QString &output, QString *log)
{
    // Maps the video and two sine tracks, each mono AAC, and tags the second audio stream with
    // language ger.
    return makeClip(output,
                    {QStringLiteral("-f"),
                     QStringLiteral("lavfi"),
                     QStringLiteral("-i"),
                     QStringLiteral("testsrc=size=176x144:rate=15:duration=2"),
                     QStringLiteral("-f"),
                     QStringLiteral("lavfi"),
                     QStringLiteral("-i"),
                     QStringLiteral("sine=frequency=440:sample_rate=8000:duration=2"),
                     QStringLiteral("-f"),
                     QStringLiteral("lavfi"),
                     QStringLiteral("-i"),
                     QStringLiteral("sine=frequency=880:sample_rate=16000:duration=2"),
                     QStringLiteral("-map"),
                     QStringLiteral("0"),
                     QStringLiteral("-map"),
                     QStringLiteral("1"),
                     QStringLiteral("-map"),
                     QStringLiteral("2"),
                     QStringLiteral("-c:v"),
                     QStringLiteral("mpeg4"),
                     QStringLiteral("-c:a"),
                     QStringLiteral("aac"),
                     QStringLiteral("-ac"),
                     QStringLiteral("1"),
                     QStringLiteral("-metadata:s:a:1"),
                     QStringLiteral("language=ger"),
                     QStringLiteral("-shortest")},
                    log);
}

QByteArray loggingProbeScript(const QString &log)
{
    // The backslash-r backslash-n sequences are written into the text itself, not as line-end
    // bytes; each line of the script ends with a real newline.
    return ("logargs " + log
            + "\n"
              "err Input #0, avi, from 'x':\\r\\n\n"
              "err   Duration: 00:00:10.00, start: 0.000000, bitrate: 800 kb/s\\r\\n\n"
              "err     Stream #0:0: Video: mpeg4, yuv420p, 320x240, 700 kb/s, 25 fps\\r\\n\n"
              "err     Stream #0:1: Audio: mp3, 44100 Hz, stereo, fltp, 96 kb/s\\r\\n\n"
              "exit 1\n")
        .toUtf8();
}

QList<QStringList> loggedFFmpegCalls(const QString &log)
{
    // Each call: the argument count, then the arguments, every field ended by a NUL byte.
    const QList<QByteArray> fields = readFile(log).split('\0');
    QList<QStringList> calls;
    // Splitting on NUL leaves an empty last field after the final terminator, hence the i + 1
    // bound. "2\0-i\0x\0" splits to {"2","-i","x",""}: the count 2 takes {-i, x}, then i = 3 and 3
    // + 1 < 4 fails.
    for (qsizetype i = 0; i + 1 < fields.size();) {
        const int count = fields[i++].toInt();
        QStringList args;
        // A log cut short inside a call keeps the arguments read so far.
        for (int k = 0; k < count && i < fields.size(); ++k)
            args << QString::fromUtf8(fields[i++]);
        calls << args;
    }
    return calls;
}

bool makeFifo(const QString &path)
{
    // The 0666 mode is reduced by the process umask.
    return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
}

bool makeUnusableMediaInfoLibraries(const QString &dir, QString *cut, QString *fifo)
{
    const QString library = realMediaInfoLibrary();
    *cut = QDir(dir).filePath(QStringLiteral("cut.so"));
    *fifo = QDir(dir).filePath(QStringLiteral("fifo.so"));
    // cut.so holds only the first 1,000,000 bytes of the real library and fifo.so is a named pipe;
    // false when no library is found.
    return !library.isEmpty() && writeFile(*cut, readFile(library).left(1000000)) && makeFifo(*fifo);
}

bool makeNullDeviceNode(const QString &path)
{
    // Creating a character device normally needs privilege, so for an ordinary user this returns
    // false.
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

QString fileKind(const QString &path)
{
    struct stat st {};
    // lstat does not follow links, so a link reports "other", even when its target is missing.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    if (S_ISREG(st.st_mode))
        return QStringLiteral("file");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("dir");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    if (S_ISCHR(st.st_mode))
        return QStringLiteral("chardev");
    return QStringLiteral("other");
}

ProcessResult runProgram(const QString &program, const QStringList &args, int timeoutMs, const QString &workDir)
{
    ProcessResult r;
    QProcess p;
    // An empty workDir keeps the caller's working directory.
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(program, args);
    // When the start fails, the default result is returned without waiting.
    if (!p.waitForStarted(10000))
        return r;
    // Standard input is closed at once, so a program that reads it sees end of input instead of
    // waiting.
    p.closeWriteChannel();
    // On a timeout, the program is killed and reported as crashed.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        r.crashed = true;
    }
    r.exitCode = p.exitCode();
    // Crashed covers both a timeout and an abnormal exit.
    r.crashed = r.crashed || p.exitStatus() == QProcess::CrashExit;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

bool renameToRawName(const QString &file, const QByteArray &name)
{
    // The new name is appended as raw bytes without decoding, so it may hold bytes the local
    // encoding cannot represent; the file stays in its folder.
    const QByteArray to = QFile::encodeName(QFileInfo(file).absolutePath()) + '/' + name;
    return ::rename(QFile::encodeName(file).constData(), to.constData()) == 0;
}

bool removeRawName(const QString &dir, const QByteArray &name)
{
    // The name is joined as raw bytes, so a file made by renameToRawName can be removed without
    // being decoded.
    return ::remove((QFile::encodeName(dir) + '/' + name).constData()) == 0;
}

}   // namespace testsupport
