#pragma once
// One of the three panels of the conversion settings. Each shows its part of the shared
// encoder settings, writes the user's edits into them and greys out what does not apply.
#include "core/encoder/Applicability.h"
#include "core/encoder/EncoderSettings.h"

#include <QWidget>

class QLabel;

class TSettingsSection : public QWidget
{
    Q_OBJECT
public:
    TSettingsSection(TEncoderSettings &settings, QWidget *parent);

    // Rebuilds the lists in the current language.
    virtual void FillLists() = 0;
    // Shows the settings in the controls, their signals blocked.
    virtual void ShowSettings() = 0;
    virtual void ApplyApplicability(const TApplicability &a) = 0;
    // Texts of the current language; lists are refilled and the settings shown again.
    virtual void SetLang() = 0;

signals:
    // The user changed a setting (already written into the settings).
    void edited();

protected:
    // The panel's title line; the panel lays it out.
    QLabel *headerLabel() const { return m_header; }
    // Runs a user edit: writes it and tells. Program-side fills block the controls' signals
    // (TQuietControls), so only the user's edits get here.
    template <typename F>
    void userEdit(F &&write)
    {
        write();
        emit edited();
    }

    TEncoderSettings &s;

private:
    QLabel *m_header;
};

// Enables a control together with its caption label (either may be null).
void EnableWithLabel(QWidget *control, QWidget *label, bool enabled);
