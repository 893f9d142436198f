#pragma once
// The progress window's bar: square corners, a thin border, the filled part drawn in three
// stacked colour levels (up to 70 %, 70 to 90 %, above 90 %), each shaded from a first to a
// second colour, with the percentage in bold.
#include <QColor>
#include <QProgressBar>

class TLevelProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit TLevelProgressBar(QWidget *parent = nullptr);

    struct Level {
        int UpTo;   // percent where the level ends
        QColor From;
        QColor To;
    };
    static const Level Levels[3];

protected:
    void paintEvent(QPaintEvent *event) override;
};
