#pragma once
// The encoder's output in the progress window. It follows the run's kept output by its changes
// and applies them on a timer, so a chatty encoder costs one repaint per refresh, not per line.
#include "core/conversion/ConversionRun.h"
#include "core/conversion/EncoderProgress.h"

#include <QList>
#include <QTimer>
#include <QWidget>

class QPlainTextEdit;

class TEncoderOutputBox : public QWidget
{
    Q_OBJECT
public:
    // run: whose kept output the box shows when it starts over.
    TEncoderOutputBox(const TConversionRun &run, QWidget *parent);

    // Takes in one encoder line's change: the output, or the wait text when output is hidden.
    void Follow(const TProgressView &view);
    // Shows text as it is; the next change starts the box over.
    void ShowText(const QString &text);
    // Applies the changes waiting for the next refresh now.
    void Flush();

    // The box is brought up to date at most this often.
    static constexpr int RefreshMs = 100;
    // Lines the box holds; older ones scroll away.
    static constexpr int BoxLines = 5000;
    // More new lines than this between two refreshes are shown by starting the box over.
    static constexpr int FloodLines = 1000;

private:
    struct OutputStep {
        TOutputChange change;
        QString line;
    };
    enum class BoxShows { Unknown, Output, WaitText };

    void setBoxText(const QString &text, BoxShows shows);

    const TConversionRun &m_run;
    QPlainTextEdit *me;
    BoxShows m_boxShows = BoxShows::Unknown;
    quint32 m_generation = 0;
    bool m_resetOutput = false;   // show the whole kept output at the next refresh
    QList<OutputStep> m_pending;
    QTimer m_refresh;
};
