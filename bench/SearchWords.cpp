/*
 * Picks search words and runs raw substring scans over search keys. commonWord ranks each word by
 * how far the number of titles using it is from a target share, then re-checks the nearest by
 * substring count.
 */
#include "SearchWords.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace kavo::bench {
namespace {

// The common search matches about one film title in twenty-five, as a typical word does.
constexpr double commonShare = 0.04;

} // namespace

qsizetype scanKeys(const QList<QString>& keys, const QString& needle, qsizetype limit) {
    qsizetype hits = 0;
    for (const QString& key : keys) {
        // The hit is counted before comparing, so a limit of 0 or below never matches and every
        // key is scanned.
        if (key.contains(needle) && ++hits == limit)
            break;
    }
    return hits;
}

qsizetype keysContaining(const QList<QString>& keys, const QString& needle) {
    return std::count_if(keys.begin(), keys.end(),
                         [&](const QString& key) { return key.contains(needle); });
}

std::optional<QString> commonWord(const QList<QString>& movieKeys,
                                  const QList<QString>& categoryKeys) {
    QHash<QString, qsizetype> titlesUsing;
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    for (const QString& key : movieKeys) {
        const QStringList words = key.split(separators, Qt::SkipEmptyParts);
        // Words are deduplicated per title and kept from three characters up, so a title repeating
        // a word counts it once.
        for (const QString& word : QSet<QString>(words.begin(), words.end())) {
            if (word.size() >= 3)
                ++titlesUsing[word];
        }
    }
    // With 5 000 titles the target is 0.04 × 5 000 = 200 titles.
    const double target = commonShare * double(movieKeys.size());
    const auto distance = [&](qsizetype count) { return std::abs(double(count) - target); };
    QList<QString> candidates = titlesUsing.keys();
    std::sort(candidates.begin(), candidates.end(), [&](const QString& a, const QString& b) {
        const double da = distance(titlesUsing[a]);
        const double db = distance(titlesUsing[b]);
        return da != db ? da < db : a < b;
    });
    // A word also appears inside longer words: the share that counts is the substring one.
    std::optional<QString> best;
    double bestDistance = 0;
    // Only the 40 nearest by whole-word count are re-measured by substring, and the nearest that
    // also occurs in the category wins; if none occurs there the result is nullopt.
    for (const QString& word : candidates.mid(0, 40)) {
        const double d = distance(keysContaining(movieKeys, word));
        if ((!best || d < bestDistance) && keysContaining(categoryKeys, word) > 0) {
            best = word;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace kavo::bench
