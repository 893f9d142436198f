/*
 * Sets up the bold, centred title line every settings section shares and ties language changes to
 * the section's SetLang. EnableWithLabel greys out a control and its caption together.
 */
#include "ui/encoder/SettingsSection.h"

#include "ui/kit/LanguageChange.h"

#include <QEvent>
#include <QLabel>

TSettingsSection::TSettingsSection(TEncoderSettings &settings, QWidget *parent)
    : QWidget(parent), s(settings), m_header(new QLabel(this))
{
    FollowLanguage(this, [this] { SetLang(); });
    m_header->setObjectName(QStringLiteral("lblSectionHeader"));
    m_header->setAlignment(Qt::AlignCenter);
    // A long title takes a second line rather than losing its end.
    m_header->setWordWrap(true);
    m_header->setMinimumHeight(20);
    m_header->setAutoFillBackground(true);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    // The title's colours and gradient are fixed in a style sheet and do not follow the palette.
    m_header->setStyleSheet(
        QStringLiteral("QLabel { color: #1e3c64; border-bottom: 1px solid #a0b4d2;"
                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f8fd, stop:1 #d8e4f4); }"));
}

void EnableWithLabel(QWidget *control, QWidget *label, bool enabled)
{
    if (control)
        control->setEnabled(enabled);
    if (label)
        label->setEnabled(enabled);
}
