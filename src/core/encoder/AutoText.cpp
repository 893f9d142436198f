/*
 * Reads typed text as either the Auto state or a kept value, and tests a stored value for Auto,
 * ignoring letter case.
 */
#include "core/encoder/AutoText.h"

TAutoText TAutoText::Typed(const QString &text, const QString &autoWord)
{
    if (text.trimmed().compare(autoWord, Qt::CaseInsensitive) == 0)
        return Auto();
    return Value(text);
}

bool TAutoText::IsAutoFor(const QString &autoWord) const
{
    return IsAuto || Text.trimmed().toUpper() == autoWord.toUpper();
}
