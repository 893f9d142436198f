/*
 * Paints one profile entry into a rect. Its colours and text come from ProfileEntryLook of the
 * entry text, and a highlighted entry uses the palette's colours instead. An edited entry's text
 * is put into editedFormat and set in italics.
 */
#include "ui/encoder/ProfileEntryPainter.h"

#include "core/app/AppText.h"
#include "core/encoder/ProfileDisplayName.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

namespace {

QColor toColor(const TRgb &c)
{
    return QColor(c.Red, c.Green, c.Blue);
}

}   // namespace

void PaintProfileEntry(QPainter *painter, const QRect &rect, const QString &entryText, bool bold, bool highlighted,
                       const QPalette &palette, const QString &editedFormat)
{
    const TProfileEntryLook look = ProfileEntryLook(entryText);
    painter->save();
    if (highlighted) {
        painter->fillRect(rect, palette.color(QPalette::Highlight));
        painter->setPen(palette.color(QPalette::HighlightedText));
    } else {
        // A vertical gradient runs from GradientTopColour of the background at the top to the
        // background itself at the bottom.
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, toColor(GradientTopColour(look.Background)));
        gradient.setColorAt(1, toColor(look.Background));
        painter->fillRect(rect, gradient);
        painter->setPen(toColor(look.TextColor));
    }
    QFont font = painter->font();
    font.setBold(bold);
    font.setItalic(!editedFormat.isEmpty());
    painter->setFont(font);

    QString text = editedFormat.isEmpty() ? look.Text : FormatMessageText(editedFormat, look.Text);
    // CRLF becomes LF so one test finds line breaks. For example, "Name\r\nNote" is drawn from the
    // top and wrapped, while single-line text is centred vertically.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const bool multiLine = text.contains(QLatin1Char('\n'));
    const int flags = Qt::AlignLeft | Qt::TextExpandTabs
                      | (multiLine ? Qt::AlignTop | Qt::TextWordWrap : Qt::AlignVCenter | Qt::TextSingleLine);
    painter->drawText(rect.adjusted(4, 2, 0, 0), flags, text);
    painter->restore();
}
