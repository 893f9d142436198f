#pragma once
// Texts the program made from the string table in one language, told again in another: what
// a grid status or a log heading says follows a language change.
#include "core/lang/AppStrings.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

class TRetranslation
{
public:
    // The texts of group (a field of TAppStrings: "Main") in from and in to; with keys, only
    // the texts of those keys.
    TRetranslation(QLatin1String group, const TAppStrings &from, const TAppStrings &to, const QStringList &keys = {});

    // A whole text of the group, a filled-in template of it ("%s" once or twice), or a text
    // of it followed by a blank, "(", ":" or "=" and more, where whatever follows ": " is
    // told again the same way. Anything else comes back as it is.
    QString Apply(const QString &text) const;

private:
    struct Template {
        QRegularExpression From;
        QString To;
    };
    QHash<QString, QString> m_whole;
    QList<std::pair<QString, QString>> m_leading;   // longest first
    QList<Template> m_templates;
};
