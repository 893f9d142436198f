// A stand-in for the FFmpeg program whose behaviour a test chooses with a small script.
//
// Script location: the file named by the environment variable FAKE_FFMPEG_SCRIPT; when that is
// unset, "<executable path>.script" beside the executable (so a test can copy this program into
// a folder as "ffmpeg" with "ffmpeg.script" next to it). No script: message on stderr, exit 2.
//
// One command per line; blank lines and lines starting with '#' are skipped. TEXT is the rest
// of the line after one space, with the escapes \r \n \t \\ and \xNN (two hex digits).
//   out TEXT            write TEXT to standard output (unbuffered)
//   err TEXT            write TEXT to standard error (unbuffered)
//   repeat N TEXT       write TEXT N times to standard output, in large blocks
//   sleep MS            sleep MS milliseconds
//   waitq               read standard input until a "q" byte arrives (or it ends), then go on
//   ignoreq             hang without ever reading standard input, until killed
//   closeout            close standard output and error (both now lead to /dev/null), keep running
//   echoargs            write each argument on its own line (LF-terminated) to standard output
//   pwd                 write the working directory and LF to standard output
//   logargs FILE        append this call to FILE: the argument count, then every argument, each
//                       followed by a NUL byte
//   touch-last-arg [TEXT]  create the file named by the last argument holding TEXT (may be empty)
//   write-avi           create the file named by the last argument holding the smallest whole
//                       AVI (a RIFF "AVI " form with empty header and data lists)
//   copyfile K          copy the file named by the K-th argument from the end (1 = last) to the
//                       file named by the last argument
//   spawn               start a child of its own that holds our output open and waits forever;
//                       write "child PID" and LF to standard output
//   crash               die by SIGABRT
//   exit CODE           end with CODE; the end of the script ends with 0
//   ifarg TEXT          the commands up to the next "endif" run only when an argument equals TEXT
//   endif               ends an "ifarg" block (blocks do not nest)
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

std::string unescape(const std::string &s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        if (c == 'r')
            out += '\r';
        else if (c == 'n')
            out += '\n';
        else if (c == 't')
            out += '\t';
        else if (c == 'x' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1]))
                 && std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else
            out += c;   // "\\" and anything unknown: the character itself
    }
    return out;
}

void writeAll(int fd, const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;   // reader gone: nothing more to do
        done += static_cast<size_t>(n);
    }
}

void sleepMs(long ms)
{
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}

std::string scriptPath(const char *argv0)
{
    if (const char *env = std::getenv("FAKE_FFMPEG_SCRIPT"))
        return env;
    std::string self = argv0;
    if (self.find('/') == std::string::npos) {   // started through PATH
        char buf[4096];
        const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n > 0)
            self.assign(buf, static_cast<size_t>(n));
    }
    return self + ".script";
}

bool copyFile(const std::string &from, const std::string &to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!in || !out)
        return false;
    out << in.rdbuf();
    return static_cast<bool>(out);
}

}   // namespace

int main(int argc, char **argv)
{
    signal(SIGPIPE, SIG_IGN);   // a reader that went away must not kill us mid-script
    const std::string path = scriptPath(argv[0]);
    std::ifstream script(path);
    if (!script) {
        std::fprintf(stderr, "fake_ffmpeg: cannot read script %s\n", path.c_str());
        return 2;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);

    std::string line;
    bool skipping = false;   // inside an "ifarg" block whose argument is missing
    while (std::getline(script, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t sp = line.find(' ');
        const std::string cmd = line.substr(0, sp);
        const std::string rest = sp == std::string::npos ? std::string() : line.substr(sp + 1);

        if (cmd == "endif") {
            skipping = false;
        } else if (skipping) {
            continue;
        } else if (cmd == "ifarg") {
            const std::string wanted = unescape(rest);
            skipping = true;
            for (const std::string &a : args)
                skipping = skipping && a != wanted;
        } else if (cmd == "out") {
            writeAll(1, unescape(rest));
        } else if (cmd == "err") {
            writeAll(2, unescape(rest));
        } else if (cmd == "repeat") {
            const size_t sp2 = rest.find(' ');
            long count = std::atol(rest.substr(0, sp2).c_str());
            const std::string text = sp2 == std::string::npos ? std::string() : unescape(rest.substr(sp2 + 1));
            std::string block;
            while (count > 0) {
                block.clear();
                for (; count > 0 && block.size() < (1u << 16); --count)
                    block += text;
                writeAll(1, block);
            }
        } else if (cmd == "sleep") {
            sleepMs(std::atol(rest.c_str()));
        } else if (cmd == "waitq") {
            char c = 0;
            ssize_t n;
            while ((n = ::read(0, &c, 1)) != 0 && c != 'q')
                if (n < 0 && errno != EINTR)
                    break;
        } else if (cmd == "ignoreq") {
            for (;;)
                pause();
        } else if (cmd == "closeout") {
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::close(devnull);
        } else if (cmd == "echoargs") {
            for (const std::string &a : args)
                writeAll(1, a + "\n");
        } else if (cmd == "logargs") {
            std::ofstream log(unescape(rest), std::ios::binary | std::ios::app);
            log << args.size() << '\0';
            for (const std::string &a : args)
                log << a << '\0';
        } else if (cmd == "pwd") {
            char buf[4096];
            if (::getcwd(buf, sizeof buf))
                writeAll(1, std::string(buf) + "\n");
        } else if (cmd == "write-avi") {
            static const char avi[] = "RIFF\x1c\0\0\0AVI LIST\x04\0\0\0hdrlLIST\x04\0\0\0movi";
            std::ofstream out(args.empty() ? std::string() : args.back(), std::ios::binary | std::ios::trunc);
            out.write(avi, sizeof avi - 1);
            if (!out)
                return 3;
        } else if (cmd == "touch-last-arg" || cmd == "copyfile") {
            if (args.empty())
                return 3;
            bool ok;
            if (cmd == "copyfile") {
                const long k = std::atol(rest.c_str());
                if (k < 1 || k > static_cast<long>(args.size()))
                    return 3;
                ok = copyFile(args[args.size() - static_cast<size_t>(k)], args.back());
            } else {
                std::ofstream out(args.back(), std::ios::binary | std::ios::trunc);
                out << unescape(rest);
                ok = static_cast<bool>(out);
            }
            if (!ok)
                return 3;
        } else if (cmd == "spawn") {
            const pid_t child = ::fork();
            if (child == 0) {
                for (;;)
                    pause();
            }
            writeAll(1, "child " + std::to_string(child) + "\n");
        } else if (cmd == "crash") {
            std::abort();
        } else if (cmd == "exit") {
            return std::atoi(rest.c_str());
        } else {
            std::fprintf(stderr, "fake_ffmpeg: unknown command '%s'\n", cmd.c_str());
            return 2;
        }
    }
    return 0;
}
