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
    // Shows the settings in the controls (quietly).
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
    // Runs a user edit: writes it (unless the controls are being filled) and tells.
    template <typename F> void userEdit(F &&write)
    {
        if (m_updating)
            return;
        write();
        emit edited();
    }

    TEncoderSettings &s;
    bool m_updating = false;   // controls are being filled by the program

    // While alive, edits of the controls are not taken as the user's.
    struct Updating {
        explicit Updating(TSettingsSection *p) : p(p), was(p->m_updating) { p->m_updating = true; }
        ~Updating() { p->m_updating = was; }
        TSettingsSection *p;
        bool was;
    };

private:
    QLabel *m_header;
};

// Enables a control together with its caption label (either may be null).
void EnableWithLabel(QWidget *control, QWidget *label, bool enabled);
