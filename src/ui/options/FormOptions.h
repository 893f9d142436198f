#pragma once
// The Options window: look and behaviour of the file grid, analysis depth of added files, the
// default video encoder, the interface language and the desktop launcher. Every change acts
// at once on the main window or AppParams; the window itself keeps nothing.
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TFileGrid;
class TFormMain;

class TFormOptions : public QWidget
{
    Q_OBJECT
public:
    explicit TFormOptions(TFormMain &main);

    // Fills the controls from the grid, AppParams and the main window, handlers kept quiet.
    void InitControls();
    // The native names of the language list; the entry of AppParams.LanguageIni selected.
    void InitCbLanguage();
    void SetLang();

    QLabel *pnFileList;   // header of the file list panel
    QLabel *lblFileListFontName, *lblFileListFontSize, *lblFileListRowHeight, *lblFileListAnalysis,
        *lblDefaultVideoCodec, *lblSimultaneousConversions;
    QFontComboBox *cbFileListFont;
    QSpinBox *edFileListFontSize, *edFileListRowHeight, *edSimultaneousConversions;
    QCheckBox *chFileListAllowRowMoving, *chFileListAllowColumnMoving, *chFileListGridLines,
        *chFileListFooter, *chFileListRowIndicator, *chFileListIconClickOpen, *chKeepDates;
    QComboBox *cbFileListFileAnalysis;
    QGroupBox *gbLanguage;
    QComboBox *cbLanguage;
    QComboBox *cbDefaultVideoCodec;
    QPushButton *btnCreateShortcutOnDesktop;
    QPushButton *btnOK;
    QAction *actEsc, *actClose;

protected:
    // A language change: the texts of the current language (SetLang).
    void changeEvent(QEvent *event) override;
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    static constexpr int DesignWidth = 518, DesignHeight = 380;
    void fitSize();
    void createControls();
    void connectHandlers();
    TFileGrid &grid() const;

    void cbFileListFontChange();
    void edFileListFontSizeChange();
    void edFileListRowHeightChange();
    void chFileListOptionClick(QCheckBox *box);
    void cbFileListFileAnalysisChange();
    void cbDefaultVideoCodecChange();
    void cbLanguageChange();
    void btnCreateShortcutOnDesktopClick();

    TFormMain &m_main;
    bool m_placed = false;
};

