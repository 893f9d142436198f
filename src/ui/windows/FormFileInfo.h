#pragma once
// The file information window: the analysis of one file (general properties, one chosen
// video and audio stream, FFmpeg's stream lines), copied or saved as a text report. The texts
// come from the core (FileInfoTexts, GetInfoAsText); this window only shows them.
#include "core/media/VideoFileInfo.h"
#include "core/reports/FileInfoTexts.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFileDialog;
class QGridLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class TLinkLabel;

class TFormFileInfo : public QWidget
{
    Q_OBJECT
public:
    // mainWindow: the window it is centred on when first shown.
    explicit TFormFileInfo(QWidget *mainWindow);

    // Shows rec with the 1-based stream numbers chosen.
    void UpdateList(const TVideoFileInfo &rec, int audioStreamNo, int videoStreamNo);
    // Shows an analysis with streams 1 and 1 (row selection, the toggle); a cut-off analysis
    // is shown as an error. problem: why the list marked the file (it takes the format's place).
    void ShowAnalysis(const TVideoFileInfo &rec, const QString &problem = {});
    void ClearAll();
    // The clip's picture (a PNG file) beside its name; empty: none.
    void ShowPicture(const QString &png);
    // The report of the file named by the two links, analysed afresh; empty (the error
    // shown) when the file cannot be read.
    QString GetInfoAsText();
    // The file named by the two links.
    QString LinkedFileName() const;

    // The save dialog as actSave shows it: proposing <file>_info.txt, asking before it
    // replaces a file.
    std::unique_ptr<QFileDialog> MakeSaveDialog();
    // Writes the report to fileName; false (the error shown) on failure.
    bool SaveReportTo(const QString &fileName);

    // The analysis behind the selectors and the report; by default the FFmpeg probe
    // with the located FFmpeg and AppParams.MediaInfoDll.
    std::function<void(TVideoFileInfo &rec, const QString &fileName)> Probe;

    // The value label of a description key ("lblFileSize", "lblVideoCodec", ...); its caption
    // label is named key + "Desc".
    QLabel *Value(const char *key) const;

private:
    void SetLang();
    void cbVideoStreamNoChange();
    void cbAudioStreamNoChange();
    void actCopyToClipboardExecute();
    void actSaveExecute();
    QLabel *addValue(QGridLayout *grid, const char *key, int row, int column = 0);
    void setValue(const char *key, const QString &text);

    // Found by tests by these object names.
    TLinkLabel *lblFileName, *lblDirectory;
    QComboBox *cbVideoStreamNo, *cbAudioStreamNo;
    QTableWidget *lvStreams;
    QLabel *lblDataStreams, *gbGeneralInfo, *gbVideoStream, *gbAudioStream;
    QLabel *imgPicture;
    QPushButton *btnCopy, *btnSave, *btnClose;
    QAction *actCopyToClipboard, *actSave, *actClose, *actEsc;

    QHash<QString, QLabel *> m_values;
    QHash<QString, QLabel *> m_captions;
    QLabel *lblFileNameDesc, *lblDirectoryDesc;
    // The two link texts, from which the file is named again.
    QString m_fileNameText, m_directoryText;
};
