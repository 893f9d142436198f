#pragma once
// While alive, the input controls under a widget emit no signals: the program filling them is
// not taken for the user editing them. Scroll bars stay live, so scroll areas keep following.
#include <QSignalBlocker>
#include <vector>

class QWidget;

class TQuietControls
{
public:
    explicit TQuietControls(QWidget *root);

private:
    std::vector<QSignalBlocker> m_blockers;
};
