/*
 * Helpers shared by the auxiliary windows: a monospace font and centring a window on its owner.
 * Centring on first show is done by a small filter object that the window owns; it acts on the
 * first Show event and then deletes itself, so later shows keep the user's position.
 */
#include "ui/kit/AuxWindowLook.h"

#include "core/app/AppParams.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPointer>

QFont MonospaceFont()
{
    // Starts from the system's fixed-width font, so a missing family or a zero size still yields a
    // usable font.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const TFontParams &p = AppParams.MonospaceFont;
    if (!p.Name.isEmpty() && QFontDatabase::hasFamily(p.Name))
        font.setFamily(p.Name);
    if (p.Size > 0)
        font.setPointSize(p.Size);
    return font;
}

void CentreOnOwner(QWidget *window, const QWidget *owner)
{
    if (owner)
        window->move(owner->geometry().center() - window->rect().center());
}

namespace {

// Parented to the window, so it is destroyed with it if the window never shows.
class TFirstShowCentring : public QObject
{
public:
    TFirstShowCentring(QWidget *window, const QWidget *owner) : QObject(window), m_owner(owner)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The show event comes before the window is on screen: it appears in its place.
        if (watched == parent() && event->type() == QEvent::Show) {
            // m_owner is a QPointer, so an owner destroyed before the show gives null and no move.
            CentreOnOwner(static_cast<QWidget *>(parent()), m_owner.data());
            deleteLater();
            // Removed at once, so a second Show before the deferred deletion is not centred again.
            parent()->removeEventFilter(this);
        }
        return false;
    }

private:
    QPointer<const QWidget> m_owner;
};

}   // namespace

void CentreOnFirstShow(QWidget *window, const QWidget *owner)
{
    // Not kept: the window owns the object, which deletes itself after the first show.
    new TFirstShowCentring(window, owner);
}
