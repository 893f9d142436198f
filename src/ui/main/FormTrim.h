#pragma once
// The Trim dialog of a row: the clip's picture at the cut's start and at its end, the two times
// as mm:ss.f, the clip's and the output's length. The pictures are FFmpeg's frames at those
// times, taken on a worker; the dialog never waits for them.
#include "core/encoder/ClipCut.h"

#include <QDialog>
#include <QTemporaryDir>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormTrim : public QDialog
{
    Q_OBJECT
public:
    // file: the row's clip; durationMs: its length (0 or less: unknown); edits: its cut so far.
    TFormTrim(QWidget *owner, const QString &ffmpeg, const QString &file, double durationMs, const TClipEdits &edits);

    // The cut the fields give; none while they hold none that fits the clip.
    std::optional<TClipEdits> Edits() const;

signals:
    // A picture came (or gave up: then its label says why).
    void pictureShown(bool end);

private:
    void SetLang();
    void fieldsChanged();
    // Takes the picture at the time the field gives, when that time changed.
    void takePicture(bool end);

    QLabel *lblClipLength, *lblStartPicture, *lblEndPicture, *lblStart, *lblEnd, *lblOutputLength, *lblNote;
    QLineEdit *edStart, *edEnd;
    QDialogButtonBox *buttons;
    QPushButton *btnClear;

    QString m_ffmpeg, m_file;
    double m_durationMs;
    QTemporaryDir m_pictures;
    qint64 m_shownMs[2] = {-1, -1};   // the times the pictures were asked for (start, end)
    int m_asked = 0;                  // pictures asked so far: each has a file of its own
};
