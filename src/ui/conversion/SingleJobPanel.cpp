/*
 * Lays out three captioned rows in a grid: the input file, the output file, and the progress bar.
 * The owning window can widen the grid's caption column to match its own rows. The run's steps
 * reach the panel as calls: RunStarting sets up the bar, FileStarting and FileAnalysing fill in
 * the file names, SetBar moves the bar, and Clear empties it before the next run.
 */
#include "ui/conversion/SingleJobPanel.h"

#include "core/lang/AppStrings.h"
#include "ui/conversion/LevelProgressBar.h"
#include "ui/kit/LanguageChange.h"
#include "ui/kit/PartNames.h"

#include <QGridLayout>
#include <QLabel>

TSingleJobPanel::TSingleJobPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnSingleJob"));
    lblInputFileDesc = new QLabel(this);
    lblInputFile = new QLabel(this);
    lblOutputFileDesc = new QLabel(this);
    lblOutputFile = new QLabel(this);
    QFont bold = lblOutputFile->font();
    bold.setBold(true);
    lblOutputFile->setFont(bold);
    lblProgress = new QLabel(this);
    pbFile = new TLevelProgressBar(this);
    // The file paths can be selected with the mouse so they can be copied.
    for (QLabel *l : {lblInputFile, lblOutputFile})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    NameParts({{lblInputFileDesc, "lblInputFileDesc"},
               {lblInputFile, "lblInputFile"},
               {lblOutputFileDesc, "lblOutputFileDesc"},
               {lblOutputFile, "lblOutputFile"},
               {lblProgress, "lblProgress"},
               {pbFile, "pbFile"}});

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    grid->addWidget(lblInputFileDesc, 0, 0);
    grid->addWidget(lblInputFile, 0, 1);
    grid->addWidget(lblOutputFileDesc, 1, 0);
    grid->addWidget(lblOutputFile, 1, 1);
    grid->addWidget(lblProgress, 2, 0);
    grid->addWidget(pbFile, 2, 1);

    // The captions are filled now, and SetLang is also registered with FollowLanguage so they
    // change along with the language.
    SetLang();
    FollowLanguage(this, [this] { SetLang(); });
}

void TSingleJobPanel::SetLang()
{
    const TProgressModuleStrings &t = AppStrings().Progress;
    lblInputFileDesc->setText(t.lblInputFile);
    lblOutputFileDesc->setText(t.lblOutputFile);
    lblProgress->setText(t.lblProgress);
}

// Returns the largest preferred width of the three captions: widths of 60, 85 and 70 give 85.
int TSingleJobPanel::LabelWidth() const
{
    int width = 0;
    for (const QLabel *l : {lblInputFileDesc, lblOutputFileDesc, lblProgress})
        width = std::max(width, l->sizeHint().width());
    return width;
}

void TSingleJobPanel::AlignLabels(int width)
{
    // This sets only a minimum, so a caption wider than width still widens column 0.
    static_cast<QGridLayout *>(layout())->setColumnMinimumWidth(0, width);
}

void TSingleJobPanel::Clear()
{
    // The captions and the bar's visibility are left as they are.
    pbFile->setValue(0);
    lblInputFile->clear();
    lblOutputFile->clear();
}

void TSingleJobPanel::RunStarting(bool audioOnly)
{
    pbFile->setValue(0);
    // The bar and its caption are hidden together for an audio-only run, and both show again at
    // the next run that has video.
    pbFile->setVisible(!audioOnly);
    lblProgress->setVisible(!audioOnly);
}

void TSingleJobPanel::FileStarting(const QString &inputFile)
{
    lblInputFile->setText(inputFile);
}

void TSingleJobPanel::FileAnalysing(const QString &outputFile)
{
    // The bar restarts at 0 for each file once that file's output name is known.
    pbFile->setValue(0);
    lblOutputFile->setText(outputFile);
}

void TSingleJobPanel::SetOutputFile(const QString &outputFile)
{
    lblOutputFile->setText(outputFile);
}

void TSingleJobPanel::SetBar(int position)
{
    pbFile->setValue(position);
}
