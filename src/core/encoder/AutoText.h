#pragma once
// A setting that is either "Auto" or a text the user typed. The Auto state is kept apart
// from the word, so a field that shows Auto follows the language when it changes.
#include <QString>

struct TAutoText {
    bool IsAuto = true;
    QString Text;   // as typed; meaningless while IsAuto

    static TAutoText Auto() { return {}; }
    // What a user typed into an editable list: Auto when, trimmed, it equals autoWord
    // (letter case ignored); any other text is kept as typed, valid number or not.
    static TAutoText Typed(const QString &text, const QString &autoWord);
    // A value taken as it is (never Auto by itself).
    static TAutoText Value(const QString &text) { return {false, text}; }

    // What the field shows: the Auto word of the current language, or the typed text.
    QString Shown(const QString &autoWord) const { return IsAuto ? autoWord : Text; }
    // The command line builder's reading: Auto, or a text that trimmed and upper-cased
    // equals the upper-cased Auto word.
    bool IsAutoFor(const QString &autoWord) const;

    bool operator==(const TAutoText &o) const { return IsAuto == o.IsAuto && (IsAuto || Text == o.Text); }
};
