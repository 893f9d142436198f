#include "ui/kit/NameFilter.h"

// Builds "description (patterns)", dropping a trailing parenthesised group already in the
// description.
QString DialogNameFilter(const QString &description, const QString &patterns)
{
    QString text = description.trimmed();
    if (text.endsWith(QLatin1Char(')'))) {
        const qsizetype open = text.lastIndexOf(QLatin1Char('('));
        // open > 0 keeps a description that is nothing but a group. "Batch files (*.BAT)" with
        // "*.bat *.cmd" gives "Batch files (*.bat *.cmd)".
        if (open > 0)
            text = text.left(open).trimmed();
    }
    return text + QStringLiteral(" (") + patterns + QLatin1Char(')');
}
