#pragma once
// The About box: product, version, release date, links; fixed size, stays on top.
#include <QDialog>

class TFormAbout : public QDialog
{
    Q_OBJECT
public:
    // closeKey: the About command's shortcut, which also closes the box.
    TFormAbout(QWidget *owner, const QKeySequence &closeKey);
    void SetLang();
};
