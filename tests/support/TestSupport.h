#pragma once
// Shared by every test: readable QString failures, temporary folders, paths of the
// programs and fakes the build made.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

void PrintTo(const QString &s, std::ostream *os);
void PrintTo(const QStringList &list, std::ostream *os);
void PrintTo(const QByteArray &bytes, std::ostream *os);

namespace testsupport {

inline QString sourceDir()
{
    return QStringLiteral(TAVRIN_SOURCE_DIR);
}
inline QString appDir()
{
    return QStringLiteral(TAVRIN_APPDIR);
}
inline QString cliPath()
{
    return QStringLiteral(TAVRIN_CLI);
}
inline QString fakeFFmpegPath()
{
    return QStringLiteral(FAKE_FFMPEG);
}
// A MediaInfo library answering from FAKE_MEDIAINFO_TABLE (tests/fakes/fake_mediainfo.cpp),
// and one built without MediaInfo_Delete.
inline QString fakeMediaInfoPath()
{
    return QStringLiteral(FAKE_MEDIAINFO);
}
inline QString fakeMediaInfoPartialPath()
{
    return QStringLiteral(FAKE_MEDIAINFO_PARTIAL);
}

// The real FFmpeg on PATH (empty when missing).
QString realFFmpeg();
// The real MediaInfo library in the system's library directories (empty when missing).
QString realMediaInfoLibrary();

// Writes bytes to a file, creating folders; returns false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);
// Renames file, within its folder, to raw bytes that need not be UTF-8 (Qt encodes every
// name it writes as UTF-8).
bool renameToRawName(const QString &file, const QByteArray &name);
// Removes such a file: Qt's listing does not see it, so QTemporaryDir cannot.
bool removeRawName(const QString &dir, const QByteArray &name);

// Makes a clip with the real FFmpeg: args go between "-y" and the output name, e.g.
// {"-f","lavfi","-i","testsrc=size=176x144:rate=15:duration=2", "-c:v","h263"}.
// Returns false (with FFmpeg's output in *log) when FFmpeg fails.
bool makeClip(const QString &output, const QStringList &args, QString *log = nullptr);

// A 3GP clip with H.263 video (176x144, 15 fps) and AAC mono audio, `seconds` long.
bool make3gpClip(const QString &output, int seconds = 2);

// An MPEG-4 video (176x144, 15 fps, 2 s) with two AAC mono audio streams: the first at
// 8000 Hz, the second at 16000 Hz and marked German. The container follows the extension.
bool makeTwoAudioClip(const QString &output, QString *log = nullptr);

// A 1 s MP4 (H.264 320 x 240 with AAC) whose picture is blue with a red band along its top,
// so a test can tell which way it is shown; rotateTag other than 0 gives it FFmpeg's
// "-metadata:s:v:0 rotate=" note, which FFmpeg 5.1 writes as a display matrix.
bool makeRedTopClip(const QString &output, int rotateTag = 0, QString *log = nullptr);
// Where the red band of such a picture is when FFmpeg decodes the first frame of file (turned
// as the file says): "top", "right", "bottom" or "left"; empty when nothing decodes.
QString redSide(const QString &file);

// What ffprobe (beside the real FFmpeg) says of file for -show_entries entries, e.g.
// "stream=codec_name", of the streams select picks ("a:0"; all when empty): one "key=value"
// per line, in the order ffprobe gives them.
QString probeEntries(const QString &file, const QString &entries, const QString &select = QString());

// The top-level boxes of an MP4 file in file order ("ftyp", "moov", "mdat", ...).
QStringList mp4TopLevelBoxes(const QString &file);

// Special files in a test's own folder: a FIFO, and a character device with the numbers of
// the system's null device (false when this user may not make device nodes).
bool makeFifo(const QString &path);
bool makeNullDeviceNode(const QString &path);
// Files named as MediaInfo libraries that cannot be loaded, made in dir: "cut.so", the real
// library cut short, and "fifo.so", a FIFO. False when the real library is missing.
bool makeUnusableMediaInfoLibraries(const QString &dir, QString *cut, QString *fifo);
// What kind of file path is now, links not followed: "file", "dir", "fifo", "chardev",
// "other", or "missing".
QString fileKind(const QString &path);

// A fake FFmpeg script (FAKE_FFMPEG_SCRIPT) that logs each call to log, then reports a 10 s
// AVI input with MPEG-4 video (320x240, 25 fps) and stereo MP3 audio, as a probe sees it.
QByteArray loggingProbeScript(const QString &log);
// The calls a fake FFmpeg's "logargs" wrote to log, each as its argument list, in order.
QList<QStringList> loggedFFmpegCalls(const QString &log);

struct ProcessResult {
    int exitCode = -1;
    bool crashed = false;
    QByteArray out;
    QByteArray err;
};
// Runs a program to its end (timeout in ms) and collects both channels.
ProcessResult runProgram(const QString &program, const QStringList &args, int timeoutMs = 120000,
                         const QString &workDir = QString());

}   // namespace testsupport
