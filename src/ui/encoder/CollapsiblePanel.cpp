/*
 * Uses a checkable tool button as the header over an optional body widget. Toggling the button
 * calls SetExpanded, which shows or hides the body, swaps the arrow and switches the height rules.
 * When collapsed, the panel is fixed at HeaderHeight. When expanded, its height is unconstrained
 * and sizeHint asks for m_expandedHeight, or for more if the contents' minimum needs it.
 */
#include "ui/encoder/CollapsiblePanel.h"

#include <QToolButton>
#include <QVBoxLayout>

TCollapsiblePanel::TCollapsiblePanel(QWidget *parent) : QWidget(parent), m_header(new QToolButton(this))
{
    m_header->setObjectName(QStringLiteral("pnHeader"));
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setAutoRaise(true);
    m_header->setCheckable(true);
    m_header->setChecked(true);
    m_header->setArrowType(Qt::DownArrow);
    m_header->setFixedHeight(HeaderHeight);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    connect(m_header, &QToolButton::toggled, this, &TCollapsiblePanel::SetExpanded);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    applyHeight();
}

void TCollapsiblePanel::SetHeaderText(const QString &text)
{
    m_header->setText(text);
}

QString TCollapsiblePanel::HeaderText() const
{
    return m_header->text();
}

void TCollapsiblePanel::SetBody(QWidget *body)
{
    // Deleting the previous body also deletes its child widgets; passing null leaves the panel
    // with just its header.
    delete m_body;
    m_body = body;
    if (m_body) {
        m_body->setParent(this);
        layout()->addWidget(m_body);
        m_body->setVisible(m_expanded);
    }
}

void TCollapsiblePanel::SetExpandedHeight(int height)
{
    m_expandedHeight = height;
    applyHeight();
}

void TCollapsiblePanel::SetExpanded(bool expanded)
{
    // This return also ends the re-entry from setChecked below: its toggled signal calls back here
    // after m_expanded already holds the new state.
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_header->setChecked(expanded);
    m_header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    if (m_body)
        m_body->setVisible(expanded);
    applyHeight();
    emit expandedChanged(expanded);
}

QSize TCollapsiblePanel::sizeHint() const
{
    // Example: with m_expandedHeight 340 and a minimum height of 360 needed by the contents, the
    // hint is 360; collapsed, it is always HeaderHeight.
    return {QWidget::sizeHint().width(),
            m_expanded ? std::max(m_expandedHeight, minimumSizeHint().height()) : HeaderHeight};
}

void TCollapsiblePanel::applyHeight()
{
    if (m_expanded) {
        setMinimumHeight(0);   // the body's layout says how small it may get
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        setFixedHeight(HeaderHeight);
    }
    updateGeometry();
}
