/*
 * Maps texts that one group of the string table produced in the old language to the new one
 * through three lookups built once. Texts without "%s" go into an exact-match hash and into a
 * prefix list sorted longest first. Texts with "%s" become anchored regular expressions. Apply
 * tries the exact text, then each template in table order, then the prefixes, and for a prefix it
 * retranslates again whatever follows ": ".
 */
#include "core/lang/Retranslation.h"

#include "core/app/AppText.h"

#include <algorithm>

namespace {

const QLatin1String Placeholder("%s");

// A template as FormatMessageText fills it, with each "%s" caught.
QRegularExpression templatePattern(const QString &text)
{
    // Filling both slots with "%s" and splitting there leaves the template's literal parts;
    // escaping them keeps "(" or "." from acting as pattern syntax.
    const QStringList parts = FormatMessageText(text, Placeholder, Placeholder).split(Placeholder);
    QStringList escaped;
    for (const QString &p : parts)
        escaped << QRegularExpression::escape(p);
    return QRegularExpression(QRegularExpression::anchoredPattern(escaped.join(QStringLiteral("(.*)"))),
                              QRegularExpression::DotMatchesEverythingOption);
}

}   // namespace

TRetranslation::TRetranslation(QLatin1String group, const TAppStrings &from, const TAppStrings &to,
                               const QStringList &keys)
{
    for (const TAppStringKey &k : AppStringKeys()) {
        if (k.Group != group || (!keys.isEmpty() && !keys.contains(QString(k.Key))))
            continue;
        const QString &was = k.Get(from);
        const QString &now = k.Get(to);
        if (was.isEmpty() || was == now)
            continue;
        if (!was.contains(Placeholder)) {
            m_whole.insert(was, now);
            m_leading.append({was, now});
            continue;
        }
        // A template with next to no text of its own would take any status.
        if (QString(was).remove(Placeholder).trimmed().size() >= 3)
            m_templates.append({templatePattern(was), now});
    }
    // Longest first, so a text starting with both "Error" and "Error reading" takes the longer
    // entry; stable_sort keeps table order among equal lengths.
    std::stable_sort(m_leading.begin(), m_leading.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
}

QString TRetranslation::Apply(const QString &text) const
{
    if (text.isEmpty())
        return text;
    if (const auto it = m_whole.constFind(text); it != m_whole.cend())
        return *it;
    for (const Template &t : m_templates) {
        const QRegularExpressionMatch m = t.From.match(text);
        if (m.hasMatch())
            return FormatMessageText(t.To, m.captured(1), m.captured(2));
    }
    for (const auto &[was, now] : m_leading) {
        // A prefix counts only when more text follows and the next character is a blank, "(", ":"
        // or "=", so "Open" never matches inside "Opening".
        if (text.size() <= was.size() || !text.startsWith(was) || !QStringView(u" (:=").contains(text.at(was.size())))
            continue;
        QString rest = text.mid(was.size());
        // Only what follows the first ": " is retranslated, recursively, so a heading and its
        // cause both change.
        const qsizetype cause = rest.indexOf(QLatin1String(": "));
        if (cause >= 0)
            rest = rest.left(cause + 2) + Apply(rest.mid(cause + 2));
        return now + rest;
    }
    return text;
}
