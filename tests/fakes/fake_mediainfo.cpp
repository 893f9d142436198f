// A stand-in for the MediaInfo library with the seven wide-character entry points.
// MediaInfo_Get answers from a table a test writes to the file named by FAKE_MEDIAINFO_TABLE
// (read again by every MediaInfo_New), one UTF-8 line per value:
//     kind<TAB>number<TAB>parameter<TAB>value
// The special rows "open<TAB>0" (MediaInfo_Open fails) and "inform<TAB>text" ("\n" escapes)
// are understood. MediaInfo_Option("Info_Version") without an object answers
// "MediaInfoLib - v0.0.1-fake". Every call is appended to the file named by FAKE_MEDIAINFO_LOG, if set.
// Built with FAKE_MEDIAINFO_PARTIAL, MediaInfo_Delete is left out (an incomplete library).
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

namespace {

// Each handle owns one table. Values are keyed by kind, number and UTF-8 parameter. lastResult
// holds the text that MediaInfo_Get last returned, so the pointer stays valid after that call
// returns.
struct Table {
    std::map<std::tuple<int, size_t, std::string>, std::wstring> values;
    bool openFails = false;
    std::wstring inform;
    std::wstring lastResult;
};

// The sequence length is read from the lead byte: below 0x80 it is one byte, 110xxxxx gives two,
// 1110xxxx gives three, and anything else is taken as four. Each following byte adds its low 6
// bits. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. A sequence cut off at the end uses
// only the bytes present, and nothing is validated.
std::wstring fromUtf8(const std::string &s)
{
    std::wstring out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F;
            extra = 2;
        } else {
            cp = c & 0x07;
            extra = 3;
        }
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out += static_cast<wchar_t>(cp);
    }
    return out;
}

// A null pointer gives an empty string because the loop tests w before reading it.
std::string toUtf8(const wchar_t *w)
{
    std::string out;
    for (; w && *w; ++w) {
        unsigned cp = static_cast<unsigned>(*w);
        if (cp < 0x80)
            out += char(cp);
        else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

void log(const std::string &line)
{
    // The file is reopened in append mode for every line, so calls from all handles build up in
    // one log. Nothing is written when the variable is unset.
    if (const char *name = std::getenv("FAKE_MEDIAINFO_LOG")) {
        std::ofstream f(name, std::ios::app | std::ios::binary);
        f << line << '\n';
    }
}

Table *loadTable()
{
    auto *t = new Table;
    const char *name = std::getenv("FAKE_MEDIAINFO_TABLE");
    // With the variable unset, the empty name fails to open and the table stays empty, so every
    // Get answers an empty string.
    std::ifstream f(name ? name : "", std::ios::binary);
    std::string line;
    while (std::getline(f, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t a = line.find('\t');
        if (a == std::string::npos)
            continue;
        const std::string first = line.substr(0, a);
        if (first == "open") {
            // Only the exact value "0" makes Open fail. A later open row overrides an earlier one.
            t->openFails = line.substr(a + 1) == "0";
            continue;
        }
        if (first == "inform") {
            std::string text = line.substr(a + 1);
            // Each search restarts from the beginning. This cannot loop forever, because the
            // replacement contains no backslash.
            for (size_t p; (p = text.find("\\n")) != std::string::npos;)
                text.replace(p, 2, "\n");
            t->inform = fromUtf8(text);
            continue;
        }
        const size_t b = line.find('\t', a + 1);
        const size_t c = b == std::string::npos ? b : line.find('\t', b + 1);
        // Rows with fewer than four tab-separated fields are skipped.
        if (c == std::string::npos)
            continue;
        // Kind and number go through atoi, so text that is not a number reads as 0. The value is
        // everything after the third tab. For example, "1\t0\tWidth\t1920" stores L"1920" under
        // {1, 0, "Width"}. A repeated key keeps the last row.
        t->values[{std::atoi(first.c_str()), size_t(std::atoi(line.substr(a + 1, b - a - 1).c_str())),
                   line.substr(b + 1, c - b - 1)}] = fromUtf8(line.substr(c + 1));
    }
    return t;
}

}   // namespace

// extern "C" with default visibility exports the entry points under their plain C names, so the
// loader can find them.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT void *MediaInfo_New()
{
    log("New");
    // Every new handle rereads the table file, so a test can change it between objects. The caller
    // owns the handle.
    return loadTable();
}

#ifndef FAKE_MEDIAINFO_PARTIAL
FAKE_EXPORT void MediaInfo_Delete(void *h)
{
    log("Delete");
    delete static_cast<Table *>(h);
}
#endif

FAKE_EXPORT size_t MediaInfo_Open(void *h, const wchar_t *name)
{
    log("Open " + toUtf8(name));
    return static_cast<Table *>(h)->openFails ? 0 : 1;
}

FAKE_EXPORT void MediaInfo_Close(void *)
{
    log("Close");
}

FAKE_EXPORT const wchar_t *MediaInfo_Option(void *h, const wchar_t *option, const wchar_t *value)
{
    log(std::string("Option ") + (h ? "object " : "global ") + toUtf8(option) + "=" + toUtf8(value));
    // Only a call without an object that asks for Info_Version gets the version. The literal has
    // static storage, so the returned pointer stays valid.
    if (!h && std::wstring(option) == L"Info_Version")
        return L"MediaInfoLib - v0.0.1-fake";
    return L"";
}

FAKE_EXPORT const wchar_t *MediaInfo_Inform(void *h, size_t)
{
    log("Inform");
    // The pointer refers to the handle's own text and stays valid until the handle is deleted.
    return static_cast<Table *>(h)->inform.c_str();
}

FAKE_EXPORT const wchar_t *MediaInfo_Get(void *h, int kind, size_t number, const wchar_t *parameter, int infoKind,
                                         int searchKind)
{
    log("Get " + std::to_string(kind) + " " + std::to_string(number) + " " + toUtf8(parameter) + " "
        + std::to_string(infoKind) + " " + std::to_string(searchKind));
    auto *t = static_cast<Table *>(h);
    // The parameter is converted back to UTF-8 to match the table keys. infoKind and searchKind
    // only appear in the log.
    const auto it = t->values.find({kind, number, toUtf8(parameter)});
    // Like the real library, the text stays valid only until the next call.
    t->lastResult = it == t->values.end() ? std::wstring() : it->second;
    return t->lastResult.c_str();
}
