#pragma once
// The Options window: look and behaviour of the file grid, analysis depth of added files, the
// default video encoder, the interface language and the desktop launcher. It edits the
// program options (and the conversion settings' default codec); every change acts at once on
// them, and the window follows them when they change elsewhere. It keeps nothing itself and
// knows nothing of the main window.
#include <QKeySequence>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TConversionSettings;
class TProgramOptions;

class TFormOptions : public QWidget
{
    Q_OBJECT
public:
    // closeKey: the key of the command that opens the window, which closes it as well.
    // parent: the window it is centred on when first shown.
    TFormOptions(TProgramOptions &options, TConversionSettings &conversion, const QKeySequence &closeKey,
                 QWidget *parent);

    // Fills the controls from the options and the conversion settings, handlers kept quiet.
    void InitControls();

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    static constexpr int DesignWidth = 518, DesignHeight = 380;
    // The native names of the language list; the entry of AppParams.LanguageIni selected.
    void InitCbLanguage();
    void SetLang();
    void fitSize();
    void createControls();
    void connectHandlers();

    void cbFileListFontChange();
    void edFileListFontSizeChange();
    void edFileListRowHeightChange();
    void chFileListOptionClick(QCheckBox *box);
    void cbFileListFileAnalysisChange();
    void cbDefaultVideoCodecChange();
    void cbLanguageChange();
    void btnCreateShortcutOnDesktopClick();

    TProgramOptions &m_options;
    TConversionSettings &m_conversion;

    // Found by tests by their object names.
    QLabel *pnFileList;   // header of the file list panel
    QLabel *lblFileListFontName, *lblFileListFontSize, *lblFileListRowHeight, *lblFileListAnalysis,
        *lblDefaultVideoCodec, *lblSimultaneousConversions;
    QFontComboBox *cbFileListFont;
    QSpinBox *edFileListFontSize, *edFileListRowHeight, *edSimultaneousConversions;
    QCheckBox *chFileListAllowRowMoving, *chFileListAllowColumnMoving, *chFileListGridLines, *chFileListFooter,
        *chFileListRowIndicator, *chFileListIconClickOpen, *chKeepDates, *chFileListShowThumbnails,
        *chKeepFolderStructure;
    QComboBox *cbFileListFileAnalysis;
    QGroupBox *gbLanguage;
    QComboBox *cbLanguage;
    QComboBox *cbDefaultVideoCodec;
    QPushButton *btnCreateShortcutOnDesktop;
    QPushButton *btnOK;
    QAction *actEsc, *actClose;
};
