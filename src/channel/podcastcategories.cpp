#include "channel/podcastcategories.h"

#include "platform/folders.h"

#include <algorithm>
#include <QFile>

namespace tidewell::channel {

namespace {

QList<PodcastCategory> readList() {
    QList<PodcastCategory> list;
    QFile file(platform::Folders::programFile(QStringLiteral("podcast-categories.txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        return list;
    }
    // A few hundred short lines; anything much longer is not the list.
    constexpr int kMaxLines = 2000;
    for (int n = 0; n < kMaxLines && !file.atEnd(); ++n) {
        const QString line = QString::fromUtf8(file.readLine(256));
        const QString name = line.trimmed();
        if (name.isEmpty() || name.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char(' '))) {
            if (!list.isEmpty()) {
                list.last().subcategories.append(name);
            }
        } else {
            list.append({name, {}});
        }
    }
    return list;
}

// The words of a name as a reader would compare them: lower case, single blanks, "and" for "&".
QString folded(const QString &name) {
    QString text = name.simplified().toLower();
    text.replace(QStringLiteral(" and "), QStringLiteral(" & "));
    text.replace(QStringLiteral("&"), QStringLiteral(" & "));
    text.remove(QLatin1Char('-'));
    return text.simplified();
}

// Levenshtein distance, stopping early: only "at most a couple of slips" matters here.
int distance(const QString &a, const QString &b) {
    if (std::abs(int(a.size()) - int(b.size())) > 2) {
        return 3;
    }
    QList<int> previous(b.size() + 1);
    QList<int> current(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j) {
        previous[j] = int(j);
    }
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

// The name of `names` that `wanted` most likely means, or empty.
QString closestName(const QString &wanted, const QStringList &names) {
    const QString key = folded(wanted);
    if (key.isEmpty()) {
        return {};
    }
    // One slip in a short name, two in a long one; below three letters only the same words count.
    const int allowed = key.size() >= 8 ? 2 : key.size() >= 3 ? 1 : 0;
    QString best;
    int bestDistance = allowed + 1;
    for (const QString &name : names) {
        const int d = distance(key, folded(name));
        if (d < bestDistance) {
            best = name;
            bestDistance = d;
        }
    }
    return best;
}

const PodcastCategory *findCategory(const QString &name) {
    const QList<PodcastCategory> &list = podcastCategories();
    const auto it =
        std::find_if(list.cbegin(), list.cend(), [&](const PodcastCategory &c) { return c.name == name; });
    return it == list.cend() ? nullptr : &*it;
}

} // namespace

const QList<PodcastCategory> &podcastCategories() {
    static const QList<PodcastCategory> list = readList();
    return list;
}

bool isPodcastCategory(const QString &category, const QString &subcategory) {
    const PodcastCategory *entry = findCategory(category);
    return entry != nullptr && (subcategory.isEmpty() || entry->subcategories.contains(subcategory));
}

PodcastCategoryGuess closestPodcastCategory(const QString &category, const QString &subcategory) {
    QStringList names;
    for (const PodcastCategory &c : podcastCategories()) {
        names.append(c.name);
    }
    const QString name = closestName(category, names);
    if (!name.isEmpty()) {
        const PodcastCategory *entry = findCategory(name);
        return {name, subcategory.isEmpty() ? QString() : closestName(subcategory, entry->subcategories)};
    }
    // A subcategory written as the category: "Stand-Up" means "Comedy" / "Stand-Up".
    for (const PodcastCategory &c : podcastCategories()) {
        const QString sub = closestName(category, c.subcategories);
        if (!sub.isEmpty()) {
            return {c.name, sub};
        }
    }
    return {};
}

} // namespace tidewell::channel
