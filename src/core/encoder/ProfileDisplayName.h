#pragma once
// How a profile list entry is drawn from its text: colour codes "[clb=RRR,GGG,BBB]" (background)
// and "[clf=RRR,GGG,BBB]" (text), and the visible text before them.
#include <QString>
#include <optional>

struct TRgb {
    int Red = 0, Green = 0, Blue = 0;
    bool operator==(const TRgb &) const = default;
};

struct TProfileEntryLook {
    QString Text;   // what is drawn (tabs and line breaks kept)
    TRgb Background{240, 240, 240};
    TRgb TextColor{0, 0, 0};
    bool operator==(const TProfileEntryLook &) const = default;
};

// The three 3-character fields after a code at the 1st, 5th and 9th character, when all
// three are whole numbers.
std::optional<TRgb> ParseColourCode(const QString &text, const QString &code);
TProfileEntryLook ProfileEntryLook(const QString &entryText);
// The top colour of an entry's gradient: each channel plus 4 percent of itself, at most 255.
TRgb GradientTopColour(const TRgb &background);
// "\n" -> CR LF, "\t" -> tab.
QString ExpandDisplayNameEscapes(const QString &displayName);
