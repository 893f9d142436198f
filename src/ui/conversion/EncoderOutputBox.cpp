/*
 * Shows the run's encoder output in a read-only box. Follow collects line changes as pending
 * steps, and Flush applies them when a single-shot timer fires, so there is at most one refresh
 * per RefreshMs. A new generation, a switch back from other text, or a flood of new lines drops
 * the pending steps and marks a reset instead. A reset makes Flush reload the whole kept output
 * from the run. setBoxText and ShowText cancel anything pending, so a later refresh cannot draw
 * steps over plain text.
 */
#include "ui/conversion/EncoderOutputBox.h"

#include "core/lang/AppStrings.h"
#include "ui/kit/PartNames.h"
#include "ui/kit/ReportWindow.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

TEncoderOutputBox::TEncoderOutputBox(const TConversionRun &run, QWidget *parent) : QWidget(parent), m_run(run)
{
    me = MakeReportBox(this, TReportBoxKind::ReadOnlyNoWrap);
    // Caps the box at BoxLines blocks; appending past that discards the oldest lines.
    me->setMaximumBlockCount(BoxLines);
    QPalette pal = me->palette();
    pal.setColor(QPalette::Base, QColor(53, 53, 53));
    pal.setColor(QPalette::Text, QColor(218, 215, 205));
    me->setPalette(pal);
    NameParts({{me, "me"}});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(me);

    // Single-shot: Follow starts it only when it is not already running, so all lines that arrive
    // within one interval share one Flush.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(RefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, &TEncoderOutputBox::Flush);
}

void TEncoderOutputBox::Follow(const TProgressView &view)
{
    if (!view.ShowOutput) {
        m_pending.clear();
        m_resetOutput = false;
        // Only the first hidden line sets the wait text; later ones leave the box untouched.
        if (m_boxShows != BoxShows::WaitText)
            setBoxText(AppStrings().Main.PleaseWait, BoxShows::WaitText);
        return;
    }
    // ShowText leaves the box in Unknown, so the first output line after it also starts over with
    // the full kept output.
    if (m_boxShows != BoxShows::Output || view.Generation != m_generation) {
        m_generation = view.Generation;
        m_boxShows = BoxShows::Output;
        m_resetOutput = true;
        m_pending.clear();
    } else if (!m_resetOutput) {
        // Steps on a line not yet shown are merged into that line.
        const bool lastPendingIsNew = !m_pending.isEmpty() && m_pending.last().change == TOutputChange::Appended;
        // With a reset already due, no change is recorded, because Flush loads the whole output
        // anyway. Example: Appended "a" then ReplacedLast "b" leaves one step, Appended "b";
        // Appended "a" then RemovedLast leaves no step.
        switch (view.OutputChange) {
        case TOutputChange::None: break;
        case TOutputChange::Appended:
            m_pending.append({view.OutputChange, view.ChangedLine});
            // A flood: showing the kept output afresh costs less than laying out every line
            // and then trimming the box line by line.
            if (m_pending.size() > FloodLines) {
                m_pending.clear();
                m_resetOutput = true;
            }
            break;
        case TOutputChange::ReplacedLast:
            if (lastPendingIsNew)
                m_pending.last().line = view.ChangedLine;
            else
                m_pending.append({view.OutputChange, view.ChangedLine});
            break;
        case TOutputChange::RemovedLast:
            // Removing a line that is already on screen is kept as its own step; its text is not
            // needed.
            if (lastPendingIsNew)
                m_pending.removeLast();
            else
                m_pending.append({view.OutputChange, QString()});
            break;
        }
    }
    if (!m_refresh.isActive() && (m_resetOutput || !m_pending.isEmpty()))
        m_refresh.start();
}

void TEncoderOutputBox::Flush()
{
    m_refresh.stop();
    if (m_resetOutput) {
        m_resetOutput = false;
        m_pending.clear();
        me->setPlainText(JoinOutputLines(m_run.State().EncoderOutput.Lines()));
    }
    QStringList appended;
    auto appendNow = [&] {
        if (!appended.isEmpty())
            me->appendPlainText(appended.join(QLatin1Char('\n')));
        appended.clear();
    };
    // Consecutive appended lines go out in one appendPlainText call. A replace or remove first
    // sends those out, so it acts on the right last line.
    for (const OutputStep &step : std::as_const(m_pending)) {
        if (step.change == TOutputChange::Appended) {
            appended << step.line;
            continue;
        }
        appendNow();
        QTextCursor last(me->document());
        last.movePosition(QTextCursor::End);
        // Selects from the start of the last block to the end of the document: the last line's
        // text without the line break before it.
        last.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        if (step.change == TOutputChange::ReplacedLast) {
            last.insertText(step.line);
        } else {
            last.removeSelectedText();
            last.deletePreviousChar();   // the line break before it
        }
    }
    appendNow();
    m_pending.clear();
    // Keeps the newest line in view after every refresh.
    me->verticalScrollBar()->setValue(me->verticalScrollBar()->maximum());
}

void TEncoderOutputBox::ShowText(const QString &text)
{
    setBoxText(text, BoxShows::Unknown);
}

void TEncoderOutputBox::setBoxText(const QString &text, BoxShows shows)
{
    // Stopping the timer and dropping the steps keeps a queued refresh from drawing old output
    // over the new text.
    m_refresh.stop();
    m_pending.clear();
    m_resetOutput = false;
    me->setPlainText(text);
    m_boxShows = shows;
}
