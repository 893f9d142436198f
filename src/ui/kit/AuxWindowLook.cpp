#include "ui/kit/AuxWindowLook.h"

#include "core/app/AppParams.h"

#include <QFontDatabase>

QFont MonospaceFont()
{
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
