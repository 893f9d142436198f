#pragma once
// A label that shows a text and opens a web address through the platform layer when clicked.
#include <QLabel>
#include <QUrl>

class TLinkLabel : public QLabel
{
    Q_OBJECT
public:
    TLinkLabel(const QString &text, const QUrl &url, QWidget *parent = nullptr);
    void SetLink(const QString &text, const QUrl &url);
    QUrl Url() const { return m_url; }
    void SetColor(const QColor &color);

private:
    void render();
    QString m_text;
    QUrl m_url;
    QString m_color = QStringLiteral("#1a5fb4");
};
