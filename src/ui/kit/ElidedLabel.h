#pragma once
// A one-line label that shortens its text with an ellipsis when the text is wider than the
// label, instead of cutting it off at both ends; the whole text is then its tooltip.
#include <QLabel>

class TElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TElidedLabel(QWidget *parent = nullptr);

    // The text as drawn at the current width.
    QString DisplayedText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
