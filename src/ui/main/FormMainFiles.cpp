// The main window's file-list commands: dialogs, folders, drops and list files.
#include "core/app/AppParams.h"
#include "core/app/AppText.h"
#include "core/app/ToolLocator.h"
#include "core/app/UserMessages.h"
#include "core/filelist/FileListFile.h"
#include "core/filelist/IntakePool.h"
#include "core/filelist/SupportedExtensions.h"
#include "core/lang/AppStrings.h"
#include "ui/kit/FrontWindow.h"
#include "ui/kit/NameFilter.h"
#include "ui/main/FileGrid.h"
#include "ui/main/FormMain.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace {

// Builds two dialog filters, the 3GP pattern and then every supported extension. The patterns are
// separated by ';' and are turned into the spaces that Qt name filters use, so "*.a;*.b" becomes
// "*.a *.b".
QString addFilesFilter()
{
    const TMainModuleStrings &t = AppStrings().Main;
    const QString threeGp = QString::fromLatin1(ThreeGpPattern);
    auto spaced = [](QString p) { return p.replace(QLatin1Char(';'), QLatin1Char(' ')); };
    return DialogNameFilter(t.dlgOpen_Filter1, spaced(threeGp)) + QStringLiteral(";;")
           + DialogNameFilter(t.dlgOpen_Filter2, spaced(SupportedExtensionsPattern()));
}

QString fileListFilter(const QString &text)
{
    return DialogNameFilter(text, QStringLiteral("*.lst"));
}

// Adds ".suffix" only when the name has none: "list" becomes "list.lst", while "list.txt" stays as
// it is.
QString withDefaultSuffix(const QString &name, const char *suffix)
{
    return QFileInfo(name).suffix().isEmpty() ? name + QLatin1Char('.') + QLatin1String(suffix) : name;
}

}   // namespace

// The analysis tools follow the current file-analysis options. Pool points at the shared intake so
// that additions go through it.
TAnalysisTools TFormMain::intakeTools() const
{
    TAnalysisTools tools = AppAnalysisTools(m_programOptions.Values().FileAnalysis);
    tools.Pool = m_intake;
    return tools;
}

// Adds one file straight to the model, without the intake's worker, and then records the outcome
// like any other addition.
TAddResult TFormMain::AddToList(const QString &fileName)
{
    const TAddResult r = ::AddToList(*m_model, fileName, true, intakeTools());
    noteAdded(fileName, r);
    return r;
}

// Added rows are appended, so the new one is rowCount() - 1, and the add-files and bat folders
// move to its folder. Undecodable names are collected: outside a batch they are reported at once,
// and during a batch intakeDone reports them together.
void TFormMain::noteAdded(const QString &fileName, TAddResult r)
{
    if (r == TAddResult::Added) {
        const QString dir = m_model->GetNgDirectory(m_model->rowCount() - 1);
        m_dirAddFiles = m_dirBat = dir;   // the commands follow through the model's signal
    } else if (r == TAddResult::Undecodable) {
        m_undecodable << fileName;
        if (!m_adding)
            tellUndecodable();
    }
}

// With 25 undecodable names, for example, the warning lists the first 10 and then a line with "…".
// The list is cleared before the warning is shown, so a second call does not repeat it.
void TFormMain::tellUndecodable()
{
    if (m_undecodable.isEmpty())
        return;
    // A folder may hold thousands of them: the first few say enough.
    constexpr int shown = 10;
    QStringList names = m_undecodable.mid(0, shown);
    if (m_undecodable.size() > shown)
        names << QStringLiteral("…");
    m_undecodable.clear();
    ShowWarning(FormatMessageText(AppStrings().Main.FileNameNotUtf8, QString()) + QStringLiteral("\n\n")
                + names.join(QLatin1Char('\n')));
}

// The first call of a batch turns painting off and sets m_adding. Later calls skip that step, and
// intakeDone undoes it. While m_adding is set, the removal commands do nothing.
void TFormMain::addNames(const QStringList &names, const QStringList &treeRoots)
{
    if (names.isEmpty())
        return;
    if (!m_adding) {
        m_adding = true;
        m_grid->View()->setUpdatesEnabled(false);
    }
    m_intake->Add(names, intakeTools(), treeRoots);
}

// Ends a batch. Painting comes back, the rows are renumbered and the controls refreshed, and then
// the undecodable names collected during the batch are reported in one warning.
void TFormMain::intakeDone()
{
    m_grid->View()->setUpdatesEnabled(true);
    m_adding = false;
    m_model->RenumNg();
    InitControls();
    tellUndecodable();
}

// Given names are passed through cleanPath before they are compared with each row's full name;
// empty names are ignored. The scan ends at once when no name is given, and all the matches are
// checked in one call.
void TFormMain::checkListed(const QStringList &names)
{
    QSet<QString> given;
    for (const QString &n : names)
        if (!n.isEmpty())
            given.insert(QDir::cleanPath(n));
    QList<int> rows;
    for (int row = 0; !given.isEmpty() && row < m_model->rowCount(); ++row)
        if (given.contains(m_model->GetNgFullFileName(row)))
            rows << row;
    if (!rows.isEmpty())
        m_model->SetCheckedRows(rows, true);
}

// QFileInfo follows links, so a broken link is neither a file nor a folder and is counted here.
// The warning waits for the event loop, so the current event finishes first.
void TFormMain::tellOddNames(const QStringList &names)
{
    // A pipe, a device or a link to nothing is left out by the intake; the user hears how many.
    const auto odd = std::count_if(names.begin(), names.end(), [](const QString &n) {
        const QFileInfo fi(n);
        return !n.isEmpty() && !fi.isFile() && !fi.isDir();
    });
    if (odd > 0)
        QTimer::singleShot(0, this, [odd] {
            ShowWarning(FormatMessageText(AppStrings().Main.OddItemsLeftOut, QString::number(odd)));
        });
}

// An empty list, such as a cancelled dialog, does nothing. Otherwise the first file's folder
// becomes the starting folder of the dialogs.
void TFormMain::AddFileNames(const QStringList &files)
{
    if (files.isEmpty())
        return;
    UpdateInitialFolders(QFileInfo(files.first()).absolutePath());
    addNames(files);
}

void TFormMain::AddFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    UpdateInitialFolders(folder);
    // The folder is captured by value, because the walk runs later on the intake's worker.
    addFound([folder] { return FindInFolder(folder); });
}

void TFormMain::DropNames(const QStringList &dropped)
{
    // The option is read now and captured, so changing it while the walk runs has no effect on
    // this drop.
    const bool folders = m_programOptions.Values().DragAcceptDirectories;
    addFound([dropped, folders] { return FindDropped(dropped, folders); });
}

// Begins a batch as addNames does. The callback runs after the walk and reports the last folder,
// the unreadable names and the count of skipped items.
void TFormMain::addFound(std::function<TFoundNames()> find)
{
    if (!m_adding) {
        m_adding = true;
        m_grid->View()->setUpdatesEnabled(false);
    }
    // Walked and sorted on the intake's worker: the window stays live meanwhile.
    m_intake->AddFound(std::move(find), intakeTools(), [this](const TFoundNames &found) {
        if (!found.LastFolder.isEmpty())
            UpdateInitialFolders(found.LastFolder);
        if (!found.UnreadList.isEmpty())
            ShowWarning(FormatMessageText(AppStrings().Main.CantOpenFile, found.UnreadList) + u'.');
        if (found.Skipped > 0)
            ShowWarning(SkippedItemsText(found.Skipped));
    });
}

bool TFormMain::LoadFileListFile(const QString &lstFile)
{
    bool ok = false;
    // Whatever names were read are added even when reading failed; an empty list is ignored by
    // addNames.
    const QStringList names = ReadFileList(lstFile, &ok);
    if (!ok)
        ShowWarning(FormatMessageText(AppStrings().Main.CantOpenFile, lstFile) + u'.');
    addNames(names);
    return ok;
}

bool TFormMain::SaveFileListFile(const QString &lstFile)
{
    // Returns SaveFileList's result and warns with the file's name when it fails.
    const bool ok = SaveFileList(*m_model, lstFile);
    if (!ok)
        ShowWarning(FormatMessageText(AppStrings().Main.CantCreateFile, lstFile) + u'.');
    return ok;
}

void TFormMain::actAddFilesExecute()
{
    const QStringList files =
        QFileDialog::getOpenFileNames(FrontWindow(this), QString(), m_dirAddFiles, addFilesFilter());
    AddFileNames(files);
    // The grid's viewport is repainted after the dialog closes.
    m_grid->View()->viewport()->update();
}

void TFormMain::actAddFolderExecute()
{
    // Cancelling gives an empty folder, which AddFolder ignores.
    AddFolder(
        QFileDialog::getExistingDirectory(FrontWindow(this), QString(), m_dirAddFolder, QFileDialog::ShowDirsOnly));
}

// More than one row goes only when the user says so: a list is work that a stray click loses.
static bool removalConfirmed(int rows)
{
    // Zero or one row goes without a question. For 5 rows, "5" is put into the question.
    return rows <= 1 || AskYesNo(FormatMessageText(AppStrings().Main.RemoveRowsAsk, QString::number(rows)));
}

void TFormMain::actRemoveCheckedExecute()
{
    // Does nothing while a batch is being added. The rows are renumbered after the controls are
    // refreshed.
    if (m_adding || !removalConfirmed(m_model->GetNgCheckedCount()))
        return;
    m_model->RemoveChecked();
    InitControls();
    m_model->RenumNg();
}

void TFormMain::removeSelectedRows()
{
    if (m_adding || converting())
        return;
    const QList<int> rows = m_grid->SelectedRows();
    // Each row is counted once in the question, even if the selection lists it more than once.
    if (!removalConfirmed(int(QSet<int>(rows.begin(), rows.end()).size())))
        return;
    m_model->RemoveRowsAt(rows);
    InitControls();
    m_model->RenumNg();
}

void TFormMain::actClearFileListExecute()
{
    // No renumbering is needed, because the list is empty afterwards.
    if (m_adding || !removalConfirmed(m_model->rowCount()))
        return;
    m_model->Clear();
    InitControls();
}

void TFormMain::actLoadFileListExecute()
{
    const QString name = QFileDialog::getOpenFileName(FrontWindow(this), QString(), m_dirFileList,
                                                      fileListFilter(AppStrings().Main.dlgOpenFileList_Filter));
    if (name.isEmpty())
        return;
    // The list file's folder becomes the starting folder before the file is loaded.
    UpdateInitialFolders(QFileInfo(name).absolutePath());
    LoadFileListFile(name);
    InitControls();
}

void TFormMain::actSaveFileListExecute()
{
    const QString name = QFileDialog::getSaveFileName(FrontWindow(this), QString(), m_dirFileList,
                                                      fileListFilter(AppStrings().Main.dlgSaveFileList_Filter));
    // A cancelled dialog saves nothing, and a name typed without a suffix gets ".lst".
    if (!name.isEmpty())
        SaveFileListFile(withDefaultSuffix(name, "lst"));
}

void TFormMain::dragEnterEvent(QDragEnterEvent *event)
{
    // Drags that carry no URLs are not accepted, so no drop is offered for them.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent *event)
{
    QStringList names;
    // URLs that are not local files are left out without a word.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            names << url.toLocalFile();
    event->acceptProposedAction();
    // Added after the drop has ended, so the program the files came from is not kept waiting.
    QTimer::singleShot(0, this, [this, names] { DropNames(names); });
}

// Does nothing when the intake is already in the requested state. Turning pictures on gives it a
// new cache, and turning them off gives it none. The FFmpeg path is looked up through the lambda,
// not at this moment.
void TFormMain::showThumbnails(bool on)
{
    if (on == m_intake->MakesThumbnails())
        return;
    m_intake->SetThumbnails(on ? std::make_shared<TThumbnailCache>() : nullptr, [] { return GetFFmpegExe(AppParams); });
    m_grid->SetShowPictures(on);
}
