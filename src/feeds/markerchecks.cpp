#include "feeds/markerchecks.h"

#include "platform/progress.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <QCoreApplication>

namespace tidewell::feeds {

namespace {

struct Marker {
    const char *text;
    const char *message;
};

const Marker kMarkers[] = {
    {"<?xml version=", QT_TRANSLATE_NOOP("FeedValidator", "Missing XML tag (<?xml version=1.0\"?>)")},
    {"rss version", QT_TRANSLATE_NOOP("FeedValidator", "Missing <rss version=\"\"> field")},
    {"</rss>", QT_TRANSLATE_NOOP("FeedValidator", "Missing RSS end marker (</rss>)")},
    {"<channel>", QT_TRANSLATE_NOOP("FeedValidator", "Missing channel tag (<channel>)")},
    {"</channel>", QT_TRANSLATE_NOOP("FeedValidator", "Missing channel end marker (</channel>)")},
};
constexpr size_t kMarkerCount = std::size(kMarkers);
constexpr size_t kChannelEnd = 4;
constexpr size_t kItemStart = 5;
constexpr size_t kItemEnd = 6;
constexpr size_t kFirstElement = 7; // then "<name>" and "</name>" of every element in turn
constexpr size_t kNone = size_t(-1);

} // namespace

// Which of a set of markers the current line holds, fed with the pieces of the line. A marker split
// between two pieces is found through the end of the previous piece kept aside. Markers that start with
// '<' are tried only where the line holds a '<' followed by their next two bytes, so a line costs one
// scan for '<' whatever the number of markers; a marker retired (found once, and wanted no more) is no
// longer looked for.
class MarkerChecks::Marks {
public:
    explicit Marks(std::vector<std::string> markers)
        : m_markers(std::move(markers)), m_found(m_markers.size()), m_retired(m_markers.size()) {
        std::vector<std::vector<size_t>> buckets(kBuckets);
        for (size_t i = 0; i < m_markers.size(); ++i) {
            const std::string &marker = m_markers[i];
            m_longest = std::max(m_longest, marker.size());
            if (marker.size() >= 3 && marker[0] == '<') {
                buckets[bucket(marker[1], marker[2])].push_back(i);
            } else if (marker.size() == 2 && marker[0] == '<') {
                m_short.push_back(i);
            } else {
                m_plain.push_back(i);
            }
        }
        for (size_t b = 0; b < kBuckets; ++b) {
            m_offsets[b] = m_indexes.size();
            m_indexes.insert(m_indexes.end(), buckets[b].begin(), buckets[b].end());
        }
        m_offsets[kBuckets] = m_indexes.size();
    }

    void feed(std::string_view piece, bool lineEnds) {
        std::string_view window = piece;
        if (!m_carry.empty()) {
            m_carry.append(piece);
            window = m_carry;
        }
        const char *at = window.data();
        const char *const end = at + window.size();
        while (at + 1 < end && (at = static_cast<const char *>(std::memchr(at, '<', size_t(end - at - 1))))) {
            if (at + 2 < end) {
                const size_t b = bucket(at[1], at[2]);
                for (size_t k = m_offsets[b]; k < m_offsets[b + 1]; ++k) {
                    tryAt(m_indexes[k], at, end);
                }
            }
            for (const size_t i : m_short) {
                tryAt(i, at, end);
            }
            ++at;
        }
        for (const size_t i : m_plain) {
            if (!m_found[i] && !m_retired[i] && window.find(m_markers[i]) != std::string_view::npos) {
                mark(i);
            }
        }
        if (!lineEnds && m_longest > 1) {
            const size_t keep = std::min(window.size(), m_longest - 1);
            m_carry.assign(window.substr(window.size() - keep));
        } else {
            m_carry.clear();
        }
    }
    bool holds(size_t marker) const { return m_found[marker]; }
    // The markers the line holds, in the order they were found.
    const std::vector<size_t> &held() const { return m_held; }
    void retire(size_t marker) {
        m_retired[marker] = true;
        std::erase(m_plain, marker); // once "rss version" is found, a line costs no substring search
    }
    void nextLine() {
        for (const size_t i : m_held) {
            m_found[i] = false;
        }
        m_held.clear();
        m_carry.clear();
    }

private:
    static constexpr size_t kBuckets = 1024;
    static size_t bucket(char second, char third) {
        return ((size_t(static_cast<unsigned char>(second)) << 5) ^ static_cast<unsigned char>(third)) %
               kBuckets;
    }
    void tryAt(size_t i, const char *at, const char *end) {
        const std::string &marker = m_markers[i];
        if (m_found[i] || m_retired[i] || size_t(end - at) < marker.size()) {
            return;
        }
        // Markers are a few bytes long and most differ early: a plain loop beats a call of memcmp.
        for (size_t k = 1; k < marker.size(); ++k) {
            if (at[k] != marker[k]) {
                return;
            }
        }
        mark(i);
    }
    void mark(size_t i) {
        m_found[i] = true;
        m_held.push_back(i);
    }

    std::vector<std::string> m_markers;
    std::vector<char> m_found;
    std::vector<char> m_retired;
    std::vector<size_t> m_held;
    std::array<size_t, kBuckets + 1> m_offsets{}; // '<' markers by their next two bytes
    std::vector<size_t> m_indexes;
    std::vector<size_t> m_short; // "<" and one byte
    std::vector<size_t> m_plain; // the others
    std::string m_carry;
    size_t m_longest = 0;
};

MarkerChecks::MarkerChecks(const QStringList &elements)
    : m_elements(elements), m_found(kMarkerCount), m_firstItem(kNone), m_channelEndFromItem(kNone),
      m_channelEndFromSecond(kNone) {
    std::vector<std::string> markers;
    for (const Marker &marker : kMarkers) {
        markers.emplace_back(marker.text);
    }
    markers.emplace_back("<item>");
    markers.emplace_back("</item>");
    for (const QString &name : elements) {
        const std::string n = name.toStdString();
        markers.push_back("<" + n + ">");
        markers.push_back("</" + n + ">");
    }
    m_marks = new Marks(std::move(markers));
}

MarkerChecks::~MarkerChecks() {
    delete m_marks;
}

void MarkerChecks::feed(std::string_view block) {
    const char *at = block.data();
    const char *const end = at + block.size();
    if (m_skipLineFeed && at < end) {
        m_skipLineFeed = false;
        at += *at == '\n' ? 1 : 0;
    }
    // Most texts hold no CR at all: their lines are found by memchr alone.
    const bool returns = std::memchr(at, '\r', size_t(end - at)) != nullptr;
    while (at < end) {
        const char *lineEnd = nullptr;
        if (!returns) {
            lineEnd = static_cast<const char *>(std::memchr(at, '\n', size_t(end - at)));
        } else {
            lineEnd = std::find_if(at, end, [](char c) { return c == '\n' || c == '\r'; });
            lineEnd = lineEnd == end ? nullptr : lineEnd;
        }
        if (!lineEnd) {
            piece(std::string_view(at, size_t(end - at)), false);
            m_openLine = true;
            return;
        }
        piece(std::string_view(at, size_t(lineEnd - at)), true);
        m_openLine = false;
        at = lineEnd + 1;
        if (*lineEnd == '\r') {
            if (at == end) {
                m_skipLineFeed = true;
            } else if (*at == '\n') {
                ++at;
            }
        }
    }
}

void MarkerChecks::piece(std::string_view piece, bool lineEnds) {
    m_marks->feed(piece, lineEnds);
    if (lineEnds) {
        endLine();
    }
}

void MarkerChecks::endLine() {
    Marks &marks = *m_marks;
    const size_t index = m_line++;
    if (marks.held().empty()) {
        marks.nextLine(); // most lines: nothing to count and no row
        return;
    }
    for (size_t m = 0; m < kMarkerCount; ++m) {
        m_found[m] = m_found[m] || marks.holds(m);
        // Only whether the text holds them counts, not where: once is enough.
        if (m_found[m] && m != kChannelEnd) {
            marks.retire(m);
        }
    }
    m_starts += marks.holds(kItemStart) ? 1 : 0;
    m_ends += marks.holds(kItemEnd) ? 1 : 0;
    if (m_firstItem == kNone && marks.holds(kItemStart)) {
        m_firstItem = index;
        m_rowsWithoutItem.clear(); // that range is not the one checked
    }
    if (marks.holds(kChannelEnd)) {
        if (m_firstItem != kNone && m_channelEndFromItem == kNone) {
            m_channelEndFromItem = index;
        }
        if (index >= 1 && m_channelEndFromSecond == kNone) {
            m_channelEndFromSecond = index;
        }
    }
    QStringList *rows = nullptr;
    if (m_firstItem == kNone) {
        rows = index > 1 && m_channelEndFromSecond == kNone ? &m_rowsWithoutItem : nullptr;
    } else {
        rows = index > m_firstItem && m_channelEndFromItem == kNone ? &m_rowsFromItem : nullptr;
    }
    if (rows) {
        m_lineElements.clear();
        for (const size_t held : marks.held()) {
            if (held >= kFirstElement && (held - kFirstElement) % 2 == 0 && !marks.holds(held + 1)) {
                m_lineElements.push_back(qsizetype((held - kFirstElement) / 2));
            }
        }
        std::sort(m_lineElements.begin(), m_lineElements.end());
        for (const qsizetype k : m_lineElements) {
            rows->append(
                QCoreApplication::translate("FeedValidator", "error in %1 marker ").arg(m_elements[k]));
        }
    }
    marks.nextLine();
}

void MarkerChecks::finish(platform::Progress &progress, QStringList &rows, bool &stopped) {
    if (m_openLine) {
        m_openLine = false; // the last line had no line break
        piece({}, true);
    }
    stopped = false;
    for (size_t m = 0; m < kMarkerCount; ++m) {
        if (!m_found[m]) {
            rows << QCoreApplication::translate("FeedValidator", kMarkers[m].message);
            stopped = stopped || m == kChannelEnd;
        }
    }
    if (stopped) {
        return;
    }
    if (m_starts != m_ends) {
        rows << QCoreApplication::translate(
                    "FeedValidator", "Difference in item start and end markers (%1 <item> and %2 </item>)")
                    .arg(m_starts)
                    .arg(m_ends);
    }
    // The trimmed text: from the first "<item>" line (below the first line when there is none) down to the
    // first "</channel>" line after that, exclusive; without such a line, to the end. Its first line is
    // not checked.
    const size_t lineCount = m_line;
    const size_t first = m_firstItem != kNone ? m_firstItem : std::min<size_t>(1, lineCount);
    const size_t channelEnd = m_firstItem != kNone ? m_channelEndFromItem : m_channelEndFromSecond;
    const size_t last = channelEnd != kNone ? channelEnd : lineCount;
    const size_t trimmed = last > first ? last - first : 0;
    progress.setMaximum(trimmed == 0 ? 0 : int(trimmed - 1));
    for (size_t position = 1; position < trimmed; ++position) {
        progress.setPosition(int(position));
    }
    rows << (m_firstItem != kNone ? m_rowsFromItem : m_rowsWithoutItem);
}

} // namespace tidewell::feeds
