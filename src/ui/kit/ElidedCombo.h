#pragma once
// A drop-down list that shortens the chosen entry with an ellipsis when it is wider than the
// box, instead of cutting it off mid-letter; the whole entry is then its tooltip. The open
// list shows the entries whole.
#include <QComboBox>

class TElidedCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit TElidedCombo(QWidget *parent = nullptr);

    // The chosen entry as drawn at the current width.
    QString DisplayedText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
