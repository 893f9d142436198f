#pragma once
// How the grid draws the file list: bold file names, file icons, status colours and the
// dimmed look of unchecked rows. Adds looks only; the data stays the model's.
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

private:
    QIcon iconFor(const QString &fileName) const;

    QFont m_bold;
    int m_sortColumn = -1;
    mutable QHash<QString, QIcon> m_icons;   // by lower-case extension
};
