/*
 * Parses a profile entry's text into what the list draws: the visible text, and background and
 * text colours taken from the "[clb=" and "[clf=" codes, with the built-in colours kept when a
 * code is absent or malformed. It also computes the gradient's top colour and expands the escapes
 * in display names.
 */
#include "core/encoder/ProfileDisplayName.h"

#include <algorithm>

std::optional<TRgb> ParseColourCode(const QString &text, const QString &code)
{
    const qsizetype at = text.indexOf(code);
    if (at < 0)
        return std::nullopt;
    const QString fields = text.mid(at + code.size());
    int values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // Field i starts at i * 4, which skips one separator after each 3-digit field:
        // "[clb=010,020,030]" gives 10, 20, 30. A field cut short by the end of the text fails the
        // size check.
        values[i] = fields.mid(i * 4, 3).toInt(&ok);
        if (!ok || fields.mid(i * 4, 3).size() != 3)
            return std::nullopt;
    }
    return TRgb{values[0], values[1], values[2]};
}

TProfileEntryLook ProfileEntryLook(const QString &entryText)
{
    static const QString back = QStringLiteral("[clb=");
    static const QString fore = QStringLiteral("[clf=");
    TProfileEntryLook look;
    look.Text = entryText;
    if (const auto b = ParseColourCode(entryText, back))
        look.Background = *b;
    if (const auto f = ParseColourCode(entryText, fore))
        look.TextColor = *f;
    qsizetype first = -1;
    // The text is cut at whichever code comes first, so nothing after it is drawn; with no code
    // the whole text stays, untrimmed.
    for (const QString &code : {back, fore}) {
        const qsizetype at = entryText.indexOf(code);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    if (first >= 0)
        look.Text = entryText.left(first).trimmed();
    return look;
}

TRgb GradientTopColour(const TRgb &background)
{
    // Integer arithmetic: 200 becomes 208, and 250 becomes 260, held at 255. Values under 25 stay
    // the same because c * 4 / 100 is 0.
    auto lighter = [](int c) { return std::min(255, c + c * 4 / 100); };
    return {lighter(background.Red), lighter(background.Green), lighter(background.Blue)};
}

QString ExpandDisplayNameEscapes(const QString &displayName)
{
    QString text = displayName;
    text.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
    text.replace(QLatin1String("\\t"), QLatin1String("\t"));
    return text;
}
