/*
 * A tool window that shows the encoder command line for the selected file in a read-only,
 * pale-yellow text box. ToggleCommandLine shows or hides the window, FileSelected refreshes it
 * only while it is visible, and FollowSettings redraws it on each settings change. ShowCommandLine
 * keeps copies of the record and of own in m_info and m_own, so later redraws can rebuild the text
 * without the caller.
 */
#include "ui/cmdline/FormCmdLine.h"

#include "core/conversion/ConversionSettings.h"
#include "core/encoder/FilePreview.h"
#include "core/lang/AppStrings.h"
#include "ui/kit/AuxWindowLook.h"
#include "ui/kit/LanguageChange.h"
#include "ui/kit/ReportWindow.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>

TFormCmdLine::TFormCmdLine(QWidget *mainWindow) : QWidget(mainWindow, AuxWindowFlags)
{
    setObjectName(QStringLiteral("FormCmdLine"));
    setMinimumSize(500, 150);
    resize(640, 200);
    me = MakeReportBox(this, TReportBoxKind::ReadOnly);
    QPalette pal = me->palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 225));
    // The text colour is fixed to black as well, so it stays readable on the fixed light base
    // whatever palette is in use.
    pal.setColor(QPalette::Text, Qt::black);
    me->setPalette(pal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(me);

    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape hides the window rather than closing it.
    connect(esc, &QShortcut::activated, this, &QWidget::hide);
    SetLang();
    // The title is set now and again after each language change.
    FollowLanguage(this, [this] { SetLang(); });
    CentreOnFirstShow(this, mainWindow);
}

void TFormCmdLine::ToggleCommandLine(const TEncoderSettings &settings, const TBuildEnvironment &env,
                                     const TVideoFileInfo *info, TOwn own)
{
    // A visible window is hidden. A hidden one with a record is filled and shown. Without a
    // record, it is shown with its previous text, and m_info is cleared so settings changes do not
    // redraw it.
    if (isVisible())
        hide();
    else if (info)
        ShowCommandLine(settings, env, *info, std::move(own));
    else {
        m_info.reset();
        m_own = std::move(own);
        show();
    }
}

void TFormCmdLine::FileSelected(const TEncoderSettings &settings, const TBuildEnvironment &env,
                                const TVideoFileInfo &info, TOwn own)
{
    // A hidden window ignores the selection; the next toggle brings its own record.
    if (isVisible())
        ShowCommandLine(settings, env, info, std::move(own));
}

void TFormCmdLine::ShowCommandLine(const TEncoderSettings &settings, const TBuildEnvironment &env,
                                   const TVideoFileInfo &info, TOwn own)
{
    m_info = info;
    m_own = std::move(own);
    // The settings are adjusted by RowEncoderSettings for the row's own values, and CR LF becomes
    // LF for the plain text box.
    QString text = PreviewCommandForAnalysis(RowEncoderSettings(settings, m_own.get()), env, info);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    SetLang();
    me->setPlainText(text);
    show();
}

void TFormCmdLine::FollowSettings(const TConversionSettings &settings, const TProgramOptions &options)
{
    // settings and options are captured by reference, so both must outlive this connection.
    connect(&settings, &TConversionSettings::changed, this, [this, &settings, &options] {
        // Nothing is redrawn while the window is hidden or holds no record.
        if (!isVisible() || !m_info)
            return;
        // A box per keystroke of a half-typed number would be no help.
        TBuildEnvironment quiet = settings.BuildEnvironment(options.Values().KeepDates);
        quiet.Report = [](const QString &, const QString &) {};
        // The current encoder settings are used with the kept record and row values, and
        // ShowCommandLine stores them again.
        ShowCommandLine(settings.Encoder(), quiet, *m_info, m_own);
    });
}

QString TFormCmdLine::Text() const
{
    // Returns the text as shown, with LF line breaks.
    return me->toPlainText();
}

void TFormCmdLine::SetLang()
{
    setWindowTitle(AppStrings().Main.CommandLineInfo);
}
