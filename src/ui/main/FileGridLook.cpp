/*
 * Builds the look layered on the file list model: an identity proxy that passes every role through
 * and adds only font, decoration, tooltip, background and foreground answers. It reads the model's
 * roles for checked state, own settings, picture, turn, status colour and full file name, and
 * turns them into bold names, icons or scaled pictures, status colours and dimmed unchecked rows.
 * SetBaseFont and SetPictureHeight announce their change for the File or Icon column so the view
 * redraws it; SetSortColumn announces nothing and takes effect at the next repaint.
 */
#include "ui/main/FileGridLook.h"

#include "core/filelist/FileListModel.h"

#include <QApplication>
#include <QColor>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QTransform>
#include <QUrl>

TFileGridLook::TFileGridLook(QObject *parent) : QIdentityProxyModel(parent) {}

void TFileGridLook::SetBaseFont(const QFont &font)
{
    // Only bold fonts are kept: the File column is bold, or bold italic for a row with settings of
    // its own; other columns keep the view's font.
    m_bold = font;
    m_bold.setBold(true);
    m_boldItalic = m_bold;
    m_boldItalic.setItalic(true);
    // An empty list sends no dataChanged, as there is no range to name.
    if (rowCount() > 0)
        emit dataChanged(index(0, colFileName), index(rowCount() - 1, colFileName), {Qt::FontRole});
}

QIcon TFileGridLook::iconFor(const QString &fileName) const
{
    const QFileInfo fi(fileName);
    // Icons are cached by lower-case extension, so "A.MP4" and "b.mp4" share the icon made for the
    // first one asked; a file without an extension uses the empty key.
    const QString key = fi.suffix().toLower();
    auto it = m_icons.constFind(key);
    if (it != m_icons.constEnd())
        return *it;
    static QFileIconProvider provider;
    const QIcon icon = provider.icon(fi);
    m_icons.insert(key, icon);
    return icon;
}

void TFileGridLook::SetPictureHeight(int height)
{
    m_pictureHeight = height;
    if (rowCount() > 0)
        emit dataChanged(index(0, colIcon), index(rowCount() - 1, colIcon), {Qt::DecorationRole});
}

QVariant TFileGridLook::pictureFor(const QModelIndex &index) const
{
    const QString picture = QIdentityProxyModel::data(index, TFileListModel::PictureRole).toString();
    if (picture.isEmpty()) {
        // No frame came out: a neutral picture, the reason in the tooltip.
        if (!QIdentityProxyModel::data(index, Qt::ToolTipRole).toString().isEmpty())
            return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
        return {};
    }
    // The picture is the file's, already upright; the row's own turn is shown on top of it.
    const int turn = QIdentityProxyModel::data(index, TFileListModel::TurnRole).toInt();
    // The key holds height, turn and path, so a new row height or turn makes a new pixmap.
    // Example: height 20, turn 90 and /x/a.jpg give thumb:20:90:/x/a.jpg.
    const QString key = QStringLiteral("thumb:%1:%2:%3").arg(m_pictureHeight).arg(turn).arg(picture);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        // The image is turned before it is scaled, so the height after the turn is the one that
        // fits the row.
        const QImage turned = QImage(picture).transformed(QTransform().rotate(turn));
        pixmap = QPixmap::fromImage(turned.scaledToHeight(m_pictureHeight, Qt::SmoothTransformation));
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

QVariant TFileGridLook::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int c = index.column();
    // Read once for every role, since background and foreground both depend on it.
    const bool checked = QIdentityProxyModel::data(index, TFileListModel::CheckedRole).toBool();
    switch (role) {
    case Qt::FontRole:
        if (c == colFileName)
            return QIdentityProxyModel::data(index, TFileListModel::OwnSettingsRole).toString().isEmpty()
                       ? m_bold
                       : m_boldItalic;
        break;
    case Qt::DecorationRole:
        if (c == colIcon && m_pictureHeight > 0) {
            // With pictures on, a row for which pictureFor returns nothing falls through to the
            // file icon.
            if (const QVariant picture = pictureFor(index); picture.isValid())
                return picture;
        }
        if (c == colIcon)
            return iconFor(QIdentityProxyModel::data(index, TFileListModel::FullFileNameRole).toString());
        break;
    case Qt::ToolTipRole:
        // The picture in the row is row-high; hovering shows it as made (160 px wide).
        if (c == colIcon && m_pictureHeight > 0) {
            const QString picture = QIdentityProxyModel::data(index, TFileListModel::PictureRole).toString();
            if (!picture.isEmpty())
                return QStringLiteral("<img src=\"%1\">").arg(QUrl::fromLocalFile(picture).toString().toHtmlEscaped());
        }
        break;
    case Qt::BackgroundRole: {
        const QPalette pal = QApplication::palette();
        if (!checked)
            return pal.color(QPalette::Button);
        // Checked cells in the sorted column get the base colour darkened by factor 104; other
        // checked cells keep the view's own background.
        if (c == m_sortColumn)
            return pal.color(QPalette::Base).darker(104);
        break;
    }
    case Qt::ForegroundRole: {
        if (c == colStatus) {
            const QVariant color = QIdentityProxyModel::data(index, TFileListModel::StatusColorRole);
            if (color.isValid()) {
                // Example: 0x00FF8000 gives red 0, green 128, blue 255.
                const uint v = color.toUInt();   // red in the lowest byte
                return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
            }
        }
        // A status colour wins over the dimmed text of an unchecked row in the status column.
        if (!checked)
            return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        break;
    }
    default: break;
    }
    // Every other role and column is the model's own answer.
    return QIdentityProxyModel::data(index, role);
}
