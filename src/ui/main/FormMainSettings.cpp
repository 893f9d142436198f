// The main window's part of the settings file: the state of its controls in and out.
#include "core/encoder/EncoderSettings.h"
#include "core/lang/AppStrings.h"
#include "core/lang/LanguageChoice.h"
#include "ui/conversion/FormProgress.h"
#include "ui/main/FileGrid.h"
#include "ui/main/FormMain.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

// When the window is maximized, its normal geometry is saved, so a restore brings back the earlier
// size and not the screen's. Columns are saved one per entry in ColumnKeyOrder, and ApplySettings
// reads them back by that index.
TMainSettings TFormMain::CurrentSettings() const
{
    TMainSettings s;
    s.LanguageIni = AppParams.LanguageIni;
    s.Maximized = isMaximized();
    const QRect normal = isMaximized() ? normalGeometry() : QRect(pos(), size());
    s.Left = normal.x();
    s.Top = normal.y();
    s.Width = normal.width();
    s.Height = normal.height();
    const TOutputOptions &o = m_conversion.Output();
    s.OutputExists = o.OutputExists;
    s.AfterConversion = o.AfterConversion;
    s.OutIn = o.OutIn;
    s.OutDir = o.OutDir;
    m_programOptions.WriteTo(s);
    s.ConversionSettingsExpanded = ConversionSettingsExpanded();
    s.DefaultVideoCodec = DefaultVideoCodecText(m_conversion.DefaultVideoCodec());
    s.OutputFormat = m_conversion.Encoder().OutputFormat;
    s.LastDir = m_dirAddFiles;
    for (TFileColumn c : ColumnKeyOrder()) {
        TColumnSettings col;
        col.Name = QString::fromLatin1(FileColumnInfo(c).Name);
        col.HasVisibleKey = FileColumnInfo(c).HasVisibleKey;
        col.Width = m_grid->ColumnWidth(c);
        col.Position = m_grid->ColumnPosition(c);
        col.Visible = m_grid->ColumnVisible(c);
        s.Columns << col;
    }
    s.EscExit = m_escExit;
    return s;
}

void TFormMain::ApplySettings(const TMainSettings &s)
{
    // The normal geometry is set first, and only then is the maximized flag turned on or off, with
    // the other state flags kept.
    move(s.Left, s.Top);
    resize(s.Width, s.Height);
    setWindowState(s.Maximized ? (windowState() | Qt::WindowMaximized) : (windowState() & ~Qt::WindowMaximized));

    m_conversion.SetOutput(OutputOptionsFrom(s));
    const auto &order = ColumnKeyOrder();
    // Each pass stops at the shorter of the saved columns and ColumnKeyOrder, so a file with fewer
    // columns leaves the rest as they are. Widths, positions and visibility are set in three
    // separate passes, and visibility only for columns whose entry has the key.
    for (int i = 0; i < s.Columns.size() && i < int(order.size()); ++i)
        m_grid->SetColumnWidth(order[i], s.Columns[i].Width);
    for (int i = 0; i < s.Columns.size() && i < int(order.size()); ++i)
        m_grid->SetColumnPosition(order[i], s.Columns[i].Position);
    for (int i = 0; i < s.Columns.size() && i < int(order.size()); ++i)
        if (s.Columns[i].HasVisibleKey)
            m_grid->SetColumnVisible(order[i], s.Columns[i].Visible);
    // The grid follows the options after the columns took their widths from the file.
    m_programOptions.ReadFrom(s);
    followOptions(true);

    if (!s.LastDir.isEmpty())
        UpdateInitialFolders(s.LastDir);
    SetConversionSettingsExpanded(s.ConversionSettingsExpanded);
    m_conversion.SetDefaultVideoCodec(DefaultVideoCodecFromText(s.DefaultVideoCodec));
    m_conversion.SetOutputFormat(s.OutputFormat);
    m_escExit = s.EscExit;
    // The Esc action is enabled only when the setting allows closing with Esc.
    actEsc->setEnabled(m_escExit);
}

void TFormMain::LoadSettingsFromIni()
{
    TScreenSize screen;
    if (const QScreen *sc = QGuiApplication::primaryScreen())
        screen = {sc->size().width(), sc->size().height()};
    // The current settings serve as defaults for keys the file lacks, and the screen size comes
    // from the primary screen when there is one. Without a file, Esc closes the window.
    const std::optional<TMainSettings> s = LoadSettingsFile(AppParams.IniName, CurrentSettings(), screen, AppParams);
    if (!s) {
        m_escExit = true;
        actEsc->setEnabled(true);
        return;
    }
    // The language is applied before the other settings, so the texts set afterwards are in the
    // chosen language.
    ApplyLanguageIni(AppStrings(), AppParams, s->LanguageIni);
    ApplySettings(*s);
}

bool TFormMain::SaveSettingsToIni()
{
    std::optional<TProgressSettings> progress;
    // The progress window's section is written only when that window exists.
    if (m_progress)
        progress = m_progress->Settings();
    return SaveSettingsFile(AppParams.IniName, CurrentSettings(), progress);
}
