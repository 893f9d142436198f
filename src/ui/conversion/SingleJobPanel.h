#pragma once
// One file at a time: the input and output file of the file converting and its bar.
#include <QWidget>

class QLabel;
class TLevelProgressBar;

class TSingleJobPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TSingleJobPanel(QWidget *parent);
    void SetLang();
    // The widest of its row labels, and the width its label column keeps: the window's rows
    // above it line up with these.
    int LabelWidth() const;
    void AlignLabels(int width);

    // Nothing of the last run stays in view.
    void Clear();
    // An audio-only run has no bar.
    void RunStarting(bool audioOnly);
    void FileStarting(const QString &inputFile);
    void FileAnalysing(const QString &outputFile);
    void SetOutputFile(const QString &outputFile);
    void SetBar(int position);

private:
    QLabel *lblInputFileDesc, *lblInputFile, *lblOutputFileDesc, *lblOutputFile, *lblProgress;
    TLevelProgressBar *pbFile;
};
