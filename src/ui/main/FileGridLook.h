#pragma once
// How the grid draws the file list: bold file names, file icons (or the clips' pictures),
// status colours and the dimmed look of unchecked rows. Adds looks only; the data stays the
// model's.
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QIdentityProxyModel>

class TFileGridLook : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit TFileGridLook(QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role) const override;
    void SetBaseFont(const QFont &font);
    void SetSortColumn(int column) { m_sortColumn = column; }
    // > 0: the icon column shows each clip's picture at this height, once made; 0: file icons.
    void SetPictureHeight(int height);
    int PictureHeight() const { return m_pictureHeight; }

private:
    QIcon iconFor(const QString &fileName) const;
    QVariant pictureFor(const QModelIndex &index) const;

    QFont m_bold;
    QFont m_boldItalic;   // the name of a row with settings of its own
    int m_sortColumn = -1;
    int m_pictureHeight = 0;
    mutable QHash<QString, QIcon> m_icons;   // by lower-case extension
};
