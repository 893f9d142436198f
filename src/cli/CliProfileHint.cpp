/*
 * Suggests profile names close to one that named no profile. editDistance counts the edits between
 * two strings. nearestNames keeps the names within a threshold and returns up to three of the
 * closest, and profileHint wraps them in the text shown after the error.
 */
#include "cli/CliProfileHint.h"

#include "core/app/AppParams.h"
#include "core/encoder/ProfileList.h"

#include <algorithm>
#include <vector>

namespace {

// The edit distance is kept in one row: row[j] holds the distance between the first i letters of a
// and the first j of b, and diagonal holds the previous row's value at j-1; "hd" and "hq" give 1.
int editDistance(const QString &a, const QString &b)
{
    std::vector<int> row(size_t(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[size_t(j)];
            row[size_t(j)] = std::min({above + 1, row[size_t(j - 1)] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

}   // namespace

QStringList nearestNames(const QString &given, const QStringList &names)
{
    const QString g = given.toLower().simplified();
    std::vector<std::pair<int, QString>> scored;
    for (const QString &name : names) {
        const QString n = name.toLower();
        // A name that contains the given text scores 1, so it ranks with single misspellings; the
        // given text is lowered and simplified, each name only lowered.
        const int d = n.contains(g) ? 1 : editDistance(g, n);
        // The limit is 2 edits, or a third of the given length when that is more: 12 letters allow
        // 4.
        if (d <= std::max<qsizetype>(2, g.size() / 3))
            scored.emplace_back(d, name);
    }
    // The sort is stable, so names at the same distance keep the order of the profile list.
    std::stable_sort(scored.begin(), scored.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    QStringList nearest;
    for (size_t i = 0; i < scored.size() && i < 3; ++i)
        nearest << scored[i].second;
    return nearest;
}

QString profileHint(const QString &given)
{
    // A name with a slash is a path, so it gets no hint.
    if (given.contains(QLatin1Char('/')))
        return QString();
    QStringList names;
    for (const TProfileInfo &p :
         GetProfiles(AppParams.ShippedProfilesDir, AppParams.ProfilesDir, AppParams.LastProfileFile))
        names << ProfileName(p);
    const QStringList nearest = nearestNames(given, names);
    // The pointer to "profile --list" is given even when no name is near.
    QString hint = QStringLiteral(" (");
    if (!nearest.isEmpty())
        hint += QStringLiteral("did you mean \"%1\"? ").arg(nearest.join(QStringLiteral("\" or \"")));
    return hint + QStringLiteral("see 'tavrin-cli profile --list')");
}
