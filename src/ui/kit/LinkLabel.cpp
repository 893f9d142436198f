/*
 * A rich-text label holding one escaped link in a chosen colour, whose activation opens m_url
 * through Platform(). SetLink and SetColor each store their part and rebuild the HTML.
 */
#include "ui/kit/LinkLabel.h"

#include "core/platform/Platform.h"

#include <QColor>

TLinkLabel::TLinkLabel(const QString &text, const QUrl &url, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Qt does not open the link itself; the activation goes to the handler below.
    setOpenExternalLinks(false);
    setCursor(Qt::PointingHandCursor);
    // The href is a fixed placeholder; the address opened is always m_url.
    connect(this, &QLabel::linkActivated, this, [this] { Platform().OpenUrl(m_url); });
    SetLink(text, url);
}

void TLinkLabel::SetLink(const QString &text, const QUrl &url)
{
    m_text = text;
    m_url = url;
    // The tooltip shows the address the click will open.
    setToolTip(url.toString());
    render();
}

void TLinkLabel::SetColor(const QColor &color)
{
    m_color = color.name();
    render();
}

void TLinkLabel::render()
{
    // The text is HTML-escaped, so "A & B" shows as typed; m_color is the "#rrggbb" form from
    // color.name().
    setText(QStringLiteral("<a href=\"link\" style=\"color:%1; text-decoration:none\">%2</a>")
                .arg(m_color, m_text.toHtmlEscaped()));
}
