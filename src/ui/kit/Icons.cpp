/*
 * Looks the name up among the resource icons, preferring ":/icons/<name>.svg", then the .png, else
 * a null icon.
 */
#include "ui/kit/Icons.h"

#include <QFile>

QIcon KitIcon(const QString &name)
{
    const QString svg = QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
    if (QFile::exists(svg))
        return QIcon(svg);
    const QString png = QStringLiteral(":/icons/") + name + QStringLiteral(".png");
    return QFile::exists(png) ? QIcon(png) : QIcon();
}
