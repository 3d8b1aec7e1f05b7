#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tidewell::channel {

// One entry of the podcast directory's category list: a category and the subcategories it allows.
struct PodcastCategory {
    QString name;
    QStringList subcategories;
};

// The directory's list as shipped ("podcast-categories.txt" in the program folder), in its order, read
// once; empty when the file is missing.
const QList<PodcastCategory> &podcastCategories();

// Whether the pair is in the list, with the exact spelling and case the directory demands. An empty
// subcategory asks for the category alone.
bool isPodcastCategory(const QString &category, const QString &subcategory = {});

// What a pair that is not in the list most likely means: the same words in another case or spacing, "and"
// for "&", a small typing slip, or a subcategory given as the category. Empty names where nothing is close;
// a right category keeps its name and gets only its subcategory corrected.
struct PodcastCategoryGuess {
    QString category;
    QString subcategory;
};
PodcastCategoryGuess closestPodcastCategory(const QString &category, const QString &subcategory = {});

} // namespace tidewell::channel
