#include "ui/main/FileGridLook.h"

#include "core/filelist/FileListModel.h"

#include <QApplication>
#include <QColor>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPalette>

TFileGridLook::TFileGridLook(QObject *parent) : QIdentityProxyModel(parent) {}

void TFileGridLook::SetBaseFont(const QFont &font)
{
    m_bold = font;
    m_bold.setBold(true);
    if (rowCount() > 0)
        emit dataChanged(index(0, colFileName), index(rowCount() - 1, colFileName), {Qt::FontRole});
}

QIcon TFileGridLook::iconFor(const QString &fileName) const
{
    const QFileInfo fi(fileName);
    const QString key = fi.suffix().toLower();
    auto it = m_icons.constFind(key);
    if (it != m_icons.constEnd())
        return *it;
    static QFileIconProvider provider;
    const QIcon icon = provider.icon(fi);
    m_icons.insert(key, icon);
    return icon;
}

QVariant TFileGridLook::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int c = index.column();
    const bool checked = QIdentityProxyModel::data(index, TFileListModel::CheckedRole).toBool();
    switch (role) {
    case Qt::FontRole:
        if (c == colFileName)
            return m_bold;
        break;
    case Qt::DecorationRole:
        if (c == colIcon)
            return iconFor(QIdentityProxyModel::data(index, TFileListModel::FullFileNameRole).toString());
        break;
    case Qt::BackgroundRole: {
        const QPalette pal = QApplication::palette();
        if (!checked)
            return pal.color(QPalette::Button);
        if (c == m_sortColumn)
            return pal.color(QPalette::Base).darker(104);
        break;
    }
    case Qt::ForegroundRole: {
        if (c == colStatus) {
            const QVariant color = QIdentityProxyModel::data(index, TFileListModel::StatusColorRole);
            if (color.isValid()) {
                const uint v = color.toUInt();   // red in the lowest byte
                return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
            }
        }
        if (!checked)
            return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        break;
    }
    default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
}
