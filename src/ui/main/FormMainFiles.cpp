// The main window's file-list commands: dialogs, folders, drops and list files.
#include "ui/main/FormMain.h"

#include "core/app/AppParams.h"
#include "core/app/AppText.h"
#include "core/app/UserMessages.h"
#include "core/filelist/FileListFile.h"
#include "core/filelist/SupportedExtensions.h"
#include "ui/kit/NameFilter.h"
#include "core/lang/AppStrings.h"
#include "ui/main/FileGrid.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QTableView>
#include <QTimer>
#include <QUrl>

namespace {

// How often a long add shows its progress in the grid; the window reacts far more often.
constexpr int BulkShowProgressMs = 250;

QString addFilesFilter()
{
    const TMainModuleStrings &t = AppStrings().Main;
    const QString threeGp = QString::fromLatin1(ThreeGpPattern);
    auto spaced = [](QString p) { return p.replace(QLatin1Char(';'), QLatin1Char(' ')); };
    return DialogNameFilter(t.dlgOpen_Filter1, spaced(threeGp)) + QStringLiteral(";;")
         + DialogNameFilter(t.dlgOpen_Filter2, spaced(SupportedExtensionsPattern()));
}

QString fileListFilter(const QString &text) { return DialogNameFilter(text, QStringLiteral("*.lst")); }

QString withDefaultSuffix(const QString &name, const char *suffix)
{
    return QFileInfo(name).suffix().isEmpty() ? name + QLatin1Char('.') + QLatin1String(suffix) : name;
}

} // namespace

TAddResult TFormMain::AddToList(const QString &fileName)
{
    const TAddResult r = ::AddToList(*m_model, fileName, true, AppAnalysisTools());
    if (r == TAddResult::Added) {
        const QString dir = m_model->GetNgDirectory(m_model->rowCount() - 1);
        m_dirAddFiles = m_dirBat = dir;   // the commands follow through the model's signal
    } else if (r == TAddResult::Undecodable) {
        m_undecodable << fileName;
        if (!m_adding)
            tellUndecodable();
    }
    return r;
}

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

std::function<void(int)> TFormMain::bulkTick()
{
    // The grid shows the rows so far, its last row and the footer only now and then: drawing
    // it is what a long add would otherwise spend its time on.
    auto shown = std::make_shared<QElapsedTimer>();
    shown->start();
    return [this, shown](int) {
        QTableView *view = m_grid->View();
        const bool show = shown->hasExpired(BulkShowProgressMs);
        if (show) {
            shown->restart();
            m_grid->ScrollToLastRow();
            CalcFooter();
            view->setUpdatesEnabled(true);
        }
        QApplication::processEvents();
        if (show)
            view->setUpdatesEnabled(false);
    };
}

std::function<void()> TFormMain::bulkPace()
{
    auto pacer = std::make_shared<TTickPacer>();
    return [pacer, tick = bulkTick()] {
        if (pacer->Due())
            tick(0);
    };
}

template <typename Fn> void TFormMain::bulkAdd(Fn &&fn)
{
    // One add at a time: a second request while messages run inside the first is refused.
    if (m_adding)
        return;
    m_adding = true;
    m_grid->View()->setUpdatesEnabled(false);
    struct Restore {
        TFormMain *w;
        ~Restore()
        {
            w->m_grid->View()->setUpdatesEnabled(true);
            w->m_adding = false;
            w->InitControls();
            w->tellUndecodable();
        }
    } restore{this};
    fn();
}

void TFormMain::AddFileNames(const QStringList &files)
{
    if (files.isEmpty())
        return;
    UpdateInitialFolders(QFileInfo(files.first()).absolutePath());
    bulkAdd([&] {
        const auto pace = bulkPace();
        for (const QString &f : files) {
            pace();
            AddToList(f);
        }
    });
}

void TFormMain::AddFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    UpdateInitialFolders(folder);
    bulkAdd([&] { addTree(folder, bulkPace()); });
}

void TFormMain::addTree(const QString &folder, const std::function<void()> &pace)
{
    const QStringList files = SupportedOnly(ListFilesInTree(folder, FolderScanDepth, [&pace] {
        pace();
        return true;
    }));
    for (const QString &f : files) {
        pace();
        AddToList(f);
    }
}

void TFormMain::DropNames(const QStringList &dropped)
{
    QStringList names;
    for (const QString &n : dropped)
        if (!n.isEmpty())
            names << n;
    SortIgnoringCase(names);
    bulkAdd([&] {
        const auto pace = bulkPace();
        for (const QString &name : std::as_const(names)) {
            pace();
            const QFileInfo fi(name);
            if (fi.suffix().toUpper() == QLatin1String("LST")) {
                if (!LoadFileListFile(name))
                    break;   // the remaining names are dropped with the failed list
            } else if (fi.isDir() && AppParams.DragAcceptDirectories) {
                UpdateInitialFolders(name);
                addTree(name, pace);
            } else {
                AddToList(name);
                UpdateInitialFolders(fi.absolutePath());
            }
        }
        m_model->RenumNg();
    });
}

bool TFormMain::LoadFileListFile(const QString &lstFile)
{
    bool ok = true;
    auto load = [&] { ok = LoadFileList(*m_model, lstFile, AppAnalysisTools(), bulkTick(), &m_undecodable); };
    if (m_adding)
        load();   // inside a drop
    else
        bulkAdd(load);
    if (!ok)
        ShowWarning(FormatMessageText(AppStrings().Main.CantOpenFile, lstFile) + u'.');
    return ok;
}

bool TFormMain::SaveFileListFile(const QString &lstFile)
{
    const bool ok = SaveFileList(*m_model, lstFile);
    if (!ok)
        ShowWarning(FormatMessageText(AppStrings().Main.CantCreateFile, lstFile) + u'.');
    return ok;
}

void TFormMain::actAddFilesExecute()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, QString(), m_dirAddFiles, addFilesFilter());
    AddFileNames(files);
    m_grid->View()->viewport()->update();
}

void TFormMain::actAddFolderExecute()
{
    AddFolder(QFileDialog::getExistingDirectory(this, QString(), m_dirAddFolder, QFileDialog::ShowDirsOnly));
}

void TFormMain::actRemoveCheckedExecute()
{
    if (m_adding)
        return;
    m_model->RemoveChecked();
    InitControls();
    m_model->RenumNg();
}

void TFormMain::removeSelectedRows()
{
    if (m_adding || converting())
        return;
    m_model->RemoveRowsAt(m_grid->SelectedRows());
    InitControls();
    m_model->RenumNg();
}

void TFormMain::actClearFileListExecute()
{
    if (m_adding)
        return;
    m_model->Clear();
    InitControls();
}

void TFormMain::actLoadFileListExecute()
{
    const QString name = QFileDialog::getOpenFileName(this, QString(), m_dirFileList,
                                                      fileListFilter(AppStrings().Main.dlgOpenFileList_Filter));
    if (name.isEmpty())
        return;
    UpdateInitialFolders(QFileInfo(name).absolutePath());
    LoadFileListFile(name);
    InitControls();
}

void TFormMain::actSaveFileListExecute()
{
    const QString name = QFileDialog::getSaveFileName(this, QString(), m_dirFileList,
                                                      fileListFilter(AppStrings().Main.dlgSaveFileList_Filter));
    if (!name.isEmpty())
        SaveFileListFile(withDefaultSuffix(name, "lst"));
}

void TFormMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent *event)
{
    QStringList names;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            names << url.toLocalFile();
    event->acceptProposedAction();
    // Added after the drop has ended, so the program the files came from is not kept waiting.
    QTimer::singleShot(0, this, [this, names] { DropNames(names); });
}
