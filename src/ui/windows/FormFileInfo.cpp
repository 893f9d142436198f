/*
 * Shows what a probe found in one video file: links to the file and its folder, general values,
 * the values of one chosen video stream and one chosen audio stream, FFmpeg's list of all streams,
 * and an optional picture. Caption and value labels are kept in two hashes under the same keys.
 * SetLang fills the captions from the string table, and UpdateList fills the values from
 * FileInfoTexts. The shown file and folder texts are remembered, and each stream choice, copy or
 * save probes that path again through Probe. ShowAnalysis takes a new result; the report actions
 * turn a fresh probe into text.
 */
#include "ui/windows/FormFileInfo.h"

#include "core/app/ToolLocator.h"
#include "core/app/UserMessages.h"
#include "core/lang/AppStrings.h"
#include "core/media/FFmpegProbe.h"
#include "core/reports/FileInfoReport.h"
#include "ui/kit/AuxWindowLook.h"
#include "ui/kit/LanguageChange.h"
#include "ui/kit/LinkLabel.h"
#include "ui/kit/PartNames.h"
#include "ui/kit/ReportWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The constructor fixes the width at DesignWidth; the height starts at DesignHeight and can grow.
constexpr int DesignWidth = 693;
constexpr int DesignHeight = 612;
// The smallest width of the stream column; UpdateList widens it to fit longer names.
constexpr int StreamColumnWidth = 110;
constexpr int PictureHeight = 96;   // the grid shows it at the row height

// Each key serves three roles: the value label's object name, the key in m_values and m_captions,
// and the name under which SetLang finds the caption text. The caption label gets the key plus
// Desc as its object name.
const char *const GeneralLeft[] = {"lblFileSize", "lblDuration", "lblOverallBitrate", "lblFormat",
                                   "lblEncodedApplication"};
const char *const GeneralRight[] = {"lblNumberOfDataStreams", "lblNumberOfVideoStreams", "lblNumberOfAudioStreams",
                                    "lblNumberOfSubtitleStreams"};
// UpdateList pairs these keys with its value arrays by position, so order and count (13 video, 12
// audio) must stay the same on both sides.
const char *const VideoKeys[] = {"lblVideoCodec",      "lblVideoProfile",       "lblVideoBitrate",
                                 "lblResolution",      "lblDisplayAspectRatio", "lblFPS",
                                 "lblScanType",        "lblPixelFormat",        "lblBitsPerPixel",
                                 "lblVideoFrames",     "lblVideoStreamSize",    "lblVideoEncodedLibrary",
                                 "lblVideoStreamIndex"};
const char *const AudioKeys[] = {"lblAudioCodec",      "lblAudioProfile",        "lblAudioBitrate",
                                 "lblChannels",        "lblSamplingRate",        "lblBitsPerSample",
                                 "lblAudioFrames",     "lblVideoDelay",          "lblAudioLanguage",
                                 "lblAudioStreamSize", "lblAudioEncodedLibrary", "lblAudioStreamIndex"};

// A panel with a header line (title, and at its right end an optional selector).
QWidget *HeaderPanel(QWidget *parent, QLabel *&title, QComboBox *selector, QGridLayout *&grid)
{
    auto *panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(6, 4, 6, 6);
    v->setSpacing(4);
    auto *header = new QHBoxLayout;
    title = new QLabel(panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    header->addWidget(title);
    header->addStretch();
    if (selector) {
        // The selector is made without a parent and moves into the panel here, at the right end of
        // the header behind the stretch.
        selector->setParent(panel);
        selector->setMinimumWidth(50);
        header->addWidget(selector);
    }
    v->addLayout(header);
    // title and grid are handed back through the reference parameters, so the caller fills a grid
    // the panel already holds.
    grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    v->addLayout(grid);
    // The stretch keeps the rows at the top when the panel beside it has more rows (13 video rows
    // against 12 audio).
    v->addStretch();
    return panel;
}

}   // namespace

TFormFileInfo::TFormFileInfo(QWidget *mainWindow) : QWidget(mainWindow, AuxWindowFlags)
{
    setObjectName(QStringLiteral("FormFileInfo"));
    // The width is fixed, and the height is at least the design height and free to grow. The
    // stream table takes any extra height.
    setFixedWidth(DesignWidth);
    setMinimumHeight(DesignHeight);
    resize(DesignWidth, DesignHeight);

    // Top strip: the two links.
    auto *top = new QGridLayout;
    lblFileNameDesc = new QLabel(this);
    lblDirectoryDesc = new QLabel(this);
    // The links start empty; UpdateList sets their text and their local file URL.
    lblFileName = new TLinkLabel(QString(), QUrl(), this);
    lblDirectory = new TLinkLabel(QString(), QUrl(), this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    lblDirectory->setObjectName(QStringLiteral("lblDirectory"));
    // The two link captions join m_captions, so SetLang translates them together with the value
    // captions.
    m_captions.insert(QStringLiteral("lblFileName"), lblFileNameDesc);
    m_captions.insert(QStringLiteral("lblDirectory"), lblDirectoryDesc);
    top->addWidget(lblFileNameDesc, 0, 0);
    top->addWidget(lblFileName, 0, 1);
    imgPicture = new QLabel(this);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    // Hidden until ShowPicture loads a picture; it spans both link rows at the right.
    imgPicture->hide();
    top->addWidget(imgPicture, 0, 2, 2, 1, Qt::AlignRight);
    top->addWidget(lblDirectoryDesc, 1, 0);
    top->addWidget(lblDirectory, 1, 1);
    top->setColumnStretch(1, 1);

    QGridLayout *grid = nullptr;
    QWidget *general = HeaderPanel(this, gbGeneralInfo, nullptr, grid);
    // GeneralLeft fills grid columns 0 and 1, and GeneralRight fills columns 2 and 3. For example,
    // index 2 of GeneralRight, lblNumberOfAudioStreams, lands in row 2 with its caption in column
    // 2 and its value in column 3.
    for (int i = 0; i < int(std::size(GeneralLeft)); ++i)
        addValue(grid, GeneralLeft[i], i, 0);
    for (int i = 0; i < int(std::size(GeneralRight)); ++i)
        addValue(grid, GeneralRight[i], i, 1);
    // Column 1, which holds the values of the left list, takes the spare width.
    grid->setColumnStretch(1, 1);

    cbVideoStreamNo = new QComboBox;
    cbVideoStreamNo->setObjectName(QStringLiteral("cbVideoStreamNo"));
    QWidget *video = HeaderPanel(this, gbVideoStream, cbVideoStreamNo, grid);
    for (int i = 0; i < int(std::size(VideoKeys)); ++i)
        addValue(grid, VideoKeys[i], i);
    grid->setColumnStretch(1, 1);

    cbAudioStreamNo = new QComboBox;
    cbAudioStreamNo->setObjectName(QStringLiteral("cbAudioStreamNo"));
    QWidget *audio = HeaderPanel(this, gbAudioStream, cbAudioStreamNo, grid);
    for (int i = 0; i < int(std::size(AudioKeys)); ++i)
        addValue(grid, AudioKeys[i], i);
    grid->setColumnStretch(1, 1);

    const auto colour = [this](const char *key, const QString &css) {
        // Value(key) must name a label made above. The QLabel selector keeps the style on that
        // label alone.
        Value(key)->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(css));
    };
    colour("lblVideoCodec", QStringLiteral("color: red;"));
    colour("lblAudioCodec", QStringLiteral("color: green;"));
    colour("lblAudioLanguage", QStringLiteral("color: blue;"));
    colour("lblBitsPerPixel", QStringLiteral("color: purple; font-weight: bold;"));
    colour("lblVideoBitrate", QStringLiteral("font-weight: bold;"));
    colour("lblAudioBitrate", QStringLiteral("font-weight: bold;"));
    colour("lblOverallBitrate", QStringLiteral("font-weight: bold;"));

    auto *streams = new QHBoxLayout;
    streams->addWidget(video, 1);
    streams->addWidget(audio, 1);

    lblDataStreams = new QLabel(this);
    lvStreams = new QTableWidget(0, 2, this);
    lvStreams->setObjectName(QStringLiteral("lvStreams"));
    lvStreams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvStreams->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvStreams->verticalHeader()->hide();
    // One text line per stream; a long detail line is cut and shown whole in its tooltip.
    lvStreams->setWordWrap(false);
    lvStreams->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at one text line plus 6 pixels: a font 15 pixels high gives 21 pixel rows.
    lvStreams->verticalHeader()->setDefaultSectionSize(lvStreams->fontMetrics().height() + 6);
    lvStreams->horizontalHeader()->setStretchLastSection(true);
    lvStreams->setColumnWidth(0, StreamColumnWidth);
    // Sortable by a click on a header; rows come in FFmpeg's order until then.
    lvStreams->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    lvStreams->setSortingEnabled(true);

    actCopyToClipboard = new QAction(this);
    actSave = new QAction(this);
    actClose = new QAction(this);
    // Escape is set up by AddCloseOnEsc, while the Close button goes through actClose, which
    // closes the window.
    actEsc = AddCloseOnEsc(this);
    connect(actCopyToClipboard, &QAction::triggered, this, &TFormFileInfo::actCopyToClipboardExecute);
    connect(actSave, &QAction::triggered, this, &TFormFileInfo::actSaveExecute);
    connect(actClose, &QAction::triggered, this, &QWidget::close);

    // ButtonFor makes one button per action; SetLang later sets the texts of each pair through
    // SetActionText.
    btnCopy = ButtonFor(actCopyToClipboard, this);
    btnSave = ButtonFor(actSave, this);
    btnClose = ButtonFor(actClose, this);
    // Gives object names to the parts made above without one.
    NameParts({{gbGeneralInfo, "gbGeneralInfo"},
               {gbVideoStream, "gbVideoStream"},
               {gbAudioStream, "gbAudioStream"},
               {lblDataStreams, "lblDataStreams"},
               {actCopyToClipboard, "actCopyToClipboard"},
               {actSave, "actSave"},
               {actClose, "actClose"},
               {actEsc, "actEsc"},
               {btnCopy, "btnCopy"},
               {btnSave, "btnSave"},
               {btnClose, "btnClose"}});
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnCopy);
    buttons->addWidget(btnSave);
    buttons->addStretch();
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addLayout(top);
    layout->addWidget(general);
    layout->addLayout(streams);
    layout->addWidget(lblDataStreams);
    // The stream table gets all the extra height.
    layout->addWidget(lvStreams, 1);
    layout->addLayout(buttons);

    // A change in either selector probes the file again and refills the whole window.
    connect(cbVideoStreamNo, &QComboBox::currentIndexChanged, this, &TFormFileInfo::cbVideoStreamNoChange);
    connect(cbAudioStreamNo, &QComboBox::currentIndexChanged, this, &TFormFileInfo::cbAudioStreamNoChange);

    // Every re-probe (stream change, copy, save) goes through this member. It runs ProbeVideoFile
    // with the FFmpeg found from AppParams.
    Probe = [](TVideoFileInfo &rec, const QString &fileName) {
        ProbeVideoFile(rec, fileName, GetFFmpegExe(AppParams));
    };
    SetLang();
    FollowLanguage(this, [this] { SetLang(); });
    CentreOnFirstShow(this, mainWindow);
}

// Adds a caption and a value in the pair of grid columns for column: the caption goes at column*2,
// aligned right, and the value at column*2+1. Both are registered under the key. The value can be
// selected with the mouse so it can be copied.
QLabel *TFormFileInfo::addValue(QGridLayout *grid, const char *key, int row, int column)
{
    const QString name = QString::fromLatin1(key);
    auto *caption = new QLabel;
    caption->setObjectName(name + QStringLiteral("Desc"));
    auto *value = new QLabel;
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(caption, row, column * 2, Qt::AlignRight);
    grid->addWidget(value, row, column * 2 + 1);
    m_captions.insert(name, caption);
    m_values.insert(name, value);
    return value;
}

QLabel *TFormFileInfo::Value(const char *key) const
{
    // Returns a null pointer for a key that addValue never registered, since QHash::value then
    // gives a default value.
    return m_values.value(QString::fromLatin1(key));
}

void TFormFileInfo::setValue(const char *key, const QString &text)
{
    Value(key)->setText(text);
}

void TFormFileInfo::SetLang()
{
    const TFileInfoModuleStrings &t = AppStrings().FileInfo;
    setWindowTitle(t.Caption);
    // Each caption is looked up by its key in the FileInfo section; a key with no text there keeps
    // its current caption.
    for (auto it = m_captions.cbegin(); it != m_captions.cend(); ++it) {
        if (const QString *text = AppStrings().Find(u"FileInfo", it.key()))
            it.value()->setText(*text);
    }
    gbGeneralInfo->setText(t.gbGeneralInfo);
    gbVideoStream->setText(t.gbVideoStream);
    gbAudioStream->setText(t.gbAudioStream);
    QString streamsTitle = t.lblDataStreams;
    // A trailing colon is dropped and the source is added: "Streams:" becomes "  Streams
    // (FFmpeg)".
    if (streamsTitle.endsWith(QLatin1Char(':')))
        streamsTitle.chop(1);
    lblDataStreams->setText(QStringLiteral("  ") + streamsTitle + QStringLiteral("   (FFmpeg)"));
    lvStreams->setHorizontalHeaderLabels({t.ColumnTitle_Stream, t.ColumnTitle_Details});
    // The copy action and its button get separate texts (btnCopy, actCopy); save and close each
    // share one text.
    SetActionText(actCopyToClipboard, btnCopy, t.btnCopy, t.actCopy);
    SetActionText(actSave, btnSave, t.actSave);
    SetActionText(actClose, btnClose, t.actClose);
}

void TFormFileInfo::ShowPicture(const QString &png)
{
    // An empty path gives a null pixmap without any load attempt. A file that fails to load is
    // null as well, and either way the picture is hidden.
    const QPixmap picture = png.isEmpty() ? QPixmap() : QPixmap(png);
    imgPicture->setPixmap(picture.isNull() ? QPixmap()
                                           : picture.scaledToHeight(PictureHeight, Qt::SmoothTransformation));
    imgPicture->setVisible(!picture.isNull());
}

void TFormFileInfo::ClearAll()
{
    // The remembered texts are cleared too, so LinkedFileName is empty until UpdateList sets them
    // again.
    m_fileNameText.clear();
    m_directoryText.clear();
    lblFileName->SetLink(QString(), QUrl());
    lblDirectory->SetLink(QString(), QUrl());
    for (QLabel *value : std::as_const(m_values))
        value->clear();
    lvStreams->setRowCount(0);
}

void TFormFileInfo::UpdateList(const TVideoFileInfo &rec, int audioStreamNo, int videoStreamNo)
{
    ClearAll();
    // Stream numbers start at 1: stream 2 is the second stream of its kind, the same as selector
    // index 1.
    const TFileInfoTexts t = FileInfoTexts(rec, audioStreamNo, videoStreamNo);
    {
        // The selectors are blocked while refilled, because clear, addItems and setCurrentIndex
        // would otherwise fire the change handlers, which probe again and call UpdateList again.
        const QSignalBlocker quietAudio(cbAudioStreamNo), quietVideo(cbVideoStreamNo);
        const auto fill = [](QComboBox *cb, const TStreamSelectorState &s) {
            cb->clear();
            cb->addItems(s.Items);
            cb->setCurrentIndex(s.ItemIndex);
            cb->setEnabled(s.Enabled);
        };
        fill(cbAudioStreamNo, t.AudioSelector);
        fill(cbVideoStreamNo, t.VideoSelector);
    }

    const TGeneralInfoTexts &g = t.General;
    // Kept as shown, so LinkedFileName can rebuild the path for later probes and reports.
    m_fileNameText = g.FileName;
    m_directoryText = g.Directory;
    // The file link opens rec.FileName, and the directory link opens the shown directory text.
    lblFileName->SetLink(g.FileName, QUrl::fromLocalFile(rec.FileName));
    lblDirectory->SetLink(g.Directory, QUrl::fromLocalFile(g.Directory));
    setValue("lblFileSize", g.FileSize);
    setValue("lblDuration", g.Duration);
    setValue("lblOverallBitrate", g.OverallBitrate);
    setValue("lblFormat", g.Format);
    setValue("lblEncodedApplication", g.EncodedApplication);
    setValue("lblNumberOfDataStreams", g.NumberOfDataStreams);
    setValue("lblNumberOfVideoStreams", g.NumberOfVideoStreams);
    setValue("lblNumberOfAudioStreams", g.NumberOfAudioStreams);
    setValue("lblNumberOfSubtitleStreams", g.NumberOfSubtitleStreams);

    const TVideoStreamTexts &v = t.Video;
    const QString videoValues[] = {v.Codec,      v.Profile,        v.Bitrate,     v.Resolution,   v.DisplayAspectRatio,
                                   v.FPS,        v.ScanType,       v.PixelFormat, v.BitsPerPixel, v.Frames,
                                   v.StreamSize, v.EncodedLibrary, v.StreamIndex};
    for (int i = 0; i < int(std::size(VideoKeys)); ++i)
        setValue(VideoKeys[i], videoValues[i]);
    const TAudioStreamTexts &a = t.Audio;
    const QString audioValues[] = {a.Codec,   a.Profile,    a.Bitrate,  a.Channels,   a.SamplingRate,   a.BitsPerSample,
                                   a.Samples, a.VideoDelay, a.Language, a.StreamSize, a.EncodedLibrary, a.StreamIndex};
    for (int i = 0; i < int(std::size(AudioKeys)); ++i)
        setValue(AudioKeys[i], audioValues[i]);

    // Sorting is off while rows are filled, because a sorted view can move a row as soon as an
    // item is set, and the next setItem for that row index would land on the wrong row. Switching
    // it back on sorts again by the header's indicator, if one was chosen.
    lvStreams->setSortingEnabled(false);
    lvStreams->setRowCount(int(t.DataStreams.size()));
    for (int r = 0; r < t.DataStreams.size(); ++r) {
        auto *stream = new QTableWidgetItem(t.DataStreams[r].Stream);
        stream->setTextAlignment(Qt::AlignCenter);
        lvStreams->setItem(r, 0, stream);
        auto *details = new QTableWidgetItem(t.DataStreams[r].Details);
        details->setToolTip(t.DataStreams[r].Details);
        lvStreams->setItem(r, 1, details);
    }
    lvStreams->setSortingEnabled(true);
    // Newer FFmpeg writes longer stream names ("Stream #0:1[0x2](eng)"): never cut them.
    lvStreams->resizeColumnToContents(0);
    // The column takes the wider of its content and the minimum: content of 150 pixels keeps 150,
    // and content of 90 gets 110.
    lvStreams->setColumnWidth(0, std::max(StreamColumnWidth, lvStreams->columnWidth(0)));
}

void TFormFileInfo::ShowAnalysis(const TVideoFileInfo &rec, const QString &problem)
{
    // A new analysis starts with the first audio stream and the first video stream.
    UpdateList(rec, 1, 1);
    if (!problem.isEmpty())
        setValue("lblFormat", problem);
    // The time-out message comes after the window is filled with whatever the probe did return.
    if (rec.ProbeTimedOut)
        ShowError(ProbeTimedOutText());
}

QString TFormFileInfo::LinkedFileName() const
{
    // The path comes from the shown directory and file name texts, not from the record last
    // displayed.
    return FileInfoFullName(m_directoryText, m_fileNameText);
}

void TFormFileInfo::cbVideoStreamNoChange()
{
    TVideoFileInfo rec;
    // The file is probed again on each selection change. Both selectors are read, so changing one
    // keeps the other's choice.
    Probe(rec, LinkedFileName());
    UpdateList(rec, cbAudioStreamNo->currentIndex() + 1, cbVideoStreamNo->currentIndex() + 1);
}

void TFormFileInfo::cbAudioStreamNoChange()
{
    // An audio change takes the same path, since both streams come from one probe.
    cbVideoStreamNoChange();
}

QString TFormFileInfo::GetInfoAsText()
{
    TVideoFileInfo rec;
    // The report comes from a fresh probe of the linked file. On failure the error is shown and an
    // empty string is returned, which callers take as nothing to copy or save.
    Probe(rec, LinkedFileName());
    QString report;
    QString error;
    if (::GetInfoAsText(rec, report, error))
        return report;
    ShowError(error);
    return {};
}

void TFormFileInfo::actCopyToClipboardExecute()
{
    const QString report = GetInfoAsText();
    // The clipboard is left as it was when no report was made.
    if (!report.isEmpty())
        QApplication::clipboard()->setText(report);
}

std::unique_ptr<QFileDialog> TFormFileInfo::MakeSaveDialog()
{
    // The suggested name comes from the linked file, the default suffix is txt, and the filter
    // text is translated.
    return ::MakeSaveDialog(this, InfoReportFileName(LinkedFileName()), QStringLiteral("txt"),
                            AppStrings().FileInfo.dlgSaveFilter + QStringLiteral(" (*.txt)"));
}

void TFormFileInfo::actSaveExecute()
{
    std::unique_ptr<QFileDialog> dlg = MakeSaveDialog();
    // A cancelled dialog, or one with no selected file, saves nothing.
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty())
        return;
    SaveReportTo(dlg->selectedFiles().first());
}

bool TFormFileInfo::SaveReportTo(const QString &fileName)
{
    const QString report = GetInfoAsText();
    // GetInfoAsText has already shown its own error, so only a failed write is reported here.
    if (report.isEmpty())
        return false;
    QString error;
    if (SaveInfoReport(fileName, report, error))
        return true;
    ShowError(error);
    return false;
}
