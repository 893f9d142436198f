#pragma once
// The version resource of a PE file (VS_VERSION_INFO), read straight from the file: whether
// there is one, and its string values from the first listed translation.
#include <QList>
#include <QPair>
#include <QString>

class TPeVersionInfo
{
public:
    explicit TPeVersionInfo(const QString &fileName);

    bool HasVersionInfo() const { return m_hasVersionInfo; }
    // A string of the chosen string table by name (letter case ignored); empty when missing.
    QString StringValue(const QString &name) const;
    // The chosen table's key: language and code page as 8 hexadecimal digits ("040904b0").
    QString TableKey() const { return m_tableKey; }

private:
    void Parse(const QByteArray &resource);

    bool m_hasVersionInfo = false;
    QString m_tableKey;
    QList<QPair<QString, QString>> m_strings;
};
