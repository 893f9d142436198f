#pragma once
// The About box: product, version, release date, links, and the versions of the FFmpeg and
// MediaInfo in use, as they report themselves; fixed size, stays on top.
#include <QDialog>

class QLabel;

class TFormAbout : public QDialog
{
    Q_OBJECT
public:
    // closeKey: the About command's shortcut, which also closes the box.
    TFormAbout(QWidget *owner, const QKeySequence &closeKey);
    void SetLang();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_ffmpegInUse;
    QLabel *m_mediaInfoInUse;
};
