#pragma once
// A panel that collapses to its header: a clickable header line over a body.
#include <QWidget>

class QToolButton;

class TCollapsiblePanel : public QWidget
{
    Q_OBJECT
public:
    explicit TCollapsiblePanel(QWidget *parent = nullptr);

    void SetHeaderText(const QString &text);
    QString HeaderText() const;
    // The body; the panel owns it.
    void SetBody(QWidget *body);
    QWidget *Body() const { return m_body; }

    // Preferred height of the whole panel while expanded (the header included); the panel
    // may be made taller or, down to what its body needs, shorter (a splitter above it).
    void SetExpandedHeight(int height);
    QSize sizeHint() const override;
    bool IsExpanded() const { return m_expanded; }

    static constexpr int HeaderHeight = 22;

public slots:
    void SetExpanded(bool expanded);

signals:
    void expandedChanged(bool expanded);

private:
    void applyHeight();

    QToolButton *m_header;
    QWidget *m_body = nullptr;
    int m_expandedHeight = 306;
    bool m_expanded = true;
};
