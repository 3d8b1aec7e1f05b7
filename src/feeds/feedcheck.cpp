#include "feeds/feedcheck.h"

#include "feeds/firstuse.h"
#include "feeds/valueforms.h"
#include "platform/folders.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstring>
#include <deque>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <limits>
#include <memory>
#include <mutex>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QSet>
#include <QUrl>
#include <string_view>
#include <vector>

namespace tidewell::feeds {

namespace {

// A value longer than this is kept only in part: no link, date or guid is that long, and the check's
// memory stays bounded.
constexpr qsizetype kMaxValue = 8 * 1024;

xmlParserInputPtr refuseExternalEntity(const char *, const char *, xmlParserCtxtPtr) {
    return nullptr;
}

void ignoreGenericError(void *, const char *, ...) {}

void refuseExternalEntities() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternalEntity);
        xmlSetGenericErrorFunc(nullptr, ignoreGenericError);
    });
}

// --- RFC 822 dates --------------------------------------------------------------------------------------

class DateTokens {
public:
    explicit DateTokens(std::string_view text) : m_text(text) {}
    void skipBlanks() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t')) {
            ++m_pos;
        }
    }
    bool atEnd() const { return m_pos == m_text.size(); }
    bool take(char c) {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // A run of digits of length [min, max]; -1 when there is none.
    int number(size_t min, size_t max) {
        size_t end = m_pos;
        int value = 0;
        while (end < m_text.size() && end - m_pos < max &&
               std::isdigit(static_cast<unsigned char>(m_text[end]))) {
            value = value * 10 + (m_text[end] - '0');
            ++end;
        }
        const size_t length = end - m_pos;
        if (length < min || (end < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[end])))) {
            return -1;
        }
        m_pos = end;
        return value;
    }
    std::string word() {
        std::string out;
        while (m_pos < m_text.size() && std::isalpha(static_cast<unsigned char>(m_text[m_pos]))) {
            const auto c = static_cast<unsigned char>(m_text[m_pos]);
            out += char(c < 0x80 ? (c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) : std::tolower(c));
            ++m_pos;
        }
        return out;
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

template <size_t N> int indexOf(const std::array<const char *, N> &names, const std::string &word) {
    for (size_t i = 0; i < N; ++i) {
        if (word == names[i]) {
            return int(i);
        }
    }
    return -1;
}

bool isZone(const std::string &zone) {
    static const std::array<const char *, 10> names{"ut",  "gmt", "est", "edt", "cst",
                                                    "cdt", "mst", "mdt", "pst", "pdt"};
    // A military zone is one letter other than J.
    return indexOf(names, zone) >= 0 || (zone.size() == 1 && zone != "j");
}

// --- language tags --------------------------------------------------------------------------------------

// The registry's records by kind, lower-case. Read once from the program folder; empty when missing.
struct LanguageRegistry {
    QSet<QString> languages, extlangs, scripts, regions, variants, tags;
    bool loaded = false;
};

const LanguageRegistry &languageRegistry() {
    static const LanguageRegistry registry = [] {
        LanguageRegistry r;
        QFile file(platform::Folders::programFile(QStringLiteral("language-subtags.txt")));
        if (!file.open(QIODevice::ReadOnly)) {
            return r;
        }
        // A few ten thousand short lines at most: a longer file is not the registry.
        constexpr int kMaxLines = 100000;
        for (int n = 0; n < kMaxLines && !file.atEnd(); ++n) {
            const QByteArray line = file.readLine(256).trimmed();
            if (line.size() < 3 || line.at(1) != ' ') {
                continue; // comments and blank lines
            }
            const QString value = QString::fromLatin1(line.mid(2).split(' ').value(0)).toLower();
            switch (line.at(0)) {
            case 'l':
                r.languages.insert(value);
                break;
            case 'e':
                r.extlangs.insert(value);
                break;
            case 's':
                r.scripts.insert(value);
                break;
            case 'r':
                r.regions.insert(value);
                break;
            case 'v':
                r.variants.insert(value);
                break;
            case 'g':
            case 't':
                r.tags.insert(value);
                break;
            default:
                break;
            }
        }
        r.loaded = !r.languages.isEmpty();
        return r;
    }();
    return registry;
}

bool isAlphaNum(const QString &subtag, qsizetype min, qsizetype max) {
    return subtag.size() >= min && subtag.size() <= max &&
           std::all_of(subtag.cbegin(), subtag.cend(),
                       [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'); });
}

// Private use ranges of the registry ("qaa..qtz", "Qaaa..Qabx", "QM..QZ", "XA..XZ").
bool isPrivateUse(const QString &subtag, int kind) {
    switch (kind) {
    case 0:
        return subtag.size() == 3 && subtag >= QLatin1String("qaa") && subtag <= QLatin1String("qtz");
    case 1:
        return subtag.size() == 4 && subtag >= QLatin1String("qaaa") && subtag <= QLatin1String("qabx");
    default:
        return subtag.size() == 2 &&
               ((subtag >= QLatin1String("qm") && subtag <= QLatin1String("qz")) || subtag.startsWith(u'x'));
    }
}

// The high bit of every byte of word that is zero, and no other bit.
constexpr quint64 kEachByte = 0x0101010101010101ULL;
quint64 zeroBytes(quint64 word) {
    const quint64 low = kEachByte * 0x7F;
    return ~(((word & low) + low) | word | low);
}

// --- the input ------------------------------------------------------------------------------------------

// The feed as libxml2 reads it. Line ends become LF as XML itself reads them (CR LF and a lone CR are
// one line end), so libxml2's line numbers are the file's lines. A run of blanks (space, TAB, LF) longer
// than kKeptBlanks bytes is cut to that length, plus one LF when the part cut away held line ends:
// libxml2's reader holds everything it reads until the next node appears, so 50 MB of line breaks before
// the root would stay in memory, while a shorter run of blanks means the same to the check.
// originalLine() maps the lines libxml2 reports back to the lines of the file. Documents in UTF-16 or
// UTF-32 pass unchanged.
class BlankRunInput {
public:
    BlankRunInput(QIODevice &device, const FeedCheck::BlockTap &tap)
        : m_device(device), m_tap(tap), m_block(64 * 1024, Qt::Uninitialized) {}

    // The rest of the device, past what the parse read, to the tap.
    void drain();

    // Up to length bytes: in place where they pass unchanged, else copied into scratch. Empty at the end
    // and on a read error. Valid until the next call.
    std::string_view read(char *scratch, int length);
    int originalLine(int line) const;

private:
    static constexpr qint64 kKeptBlanks = 4096;
    static bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n'; }
    // Up to length bytes into buffer; 0 at the end, -1 on a read error.
    int copy(char *buffer, int length);
    // The next block of the device; false at its end or on an error.
    bool refill();
    // Nothing held back and no cut run pending: bytes pass as they are.
    bool plain() const { return !m_wide && m_again < 0 && !m_heldCR && !m_cutBreaks; }
    // Takes up to most bytes of the block that pass unchanged (no CR, no blank beyond a short run) and
    // counts their lines; how many.
    qsizetype takePlainBytes(qsizetype most);
    // The next byte with line ends made LF; -1 at the end.
    int next();
    void emit(char c, char *buffer, int &out) {
        buffer[out++] = c;
        m_line += c == '\n' ? 1 : 0;
    }
    void emitCutBreak(char *buffer, int &out) {
        m_cutBreaks = false;
        emit('\n', buffer, out);
        m_gaps.push_back({m_line, m_originalLine - m_line});
    }

    QIODevice &m_device;
    const FeedCheck::BlockTap &m_tap;
    QByteArray m_block;
    qsizetype m_pos = 0;
    qsizetype m_length = 0;
    bool m_started = false;
    bool m_wide = false;
    bool m_failed = false;
    bool m_heldCR = false;
    int m_again = -1;         // a byte to take once more
    qint64 m_run = 0;         // blanks in the current run
    bool m_cutBreaks = false; // the part of the run cut away held line ends
    int m_line = 1;           // line of the output
    int m_originalLine = 1;   // line of the input
    struct Gap {
        int line;   // first output line after a cut
        int offset; // original line - output line from there on
    };
    std::vector<Gap> m_gaps;
};

bool BlankRunInput::refill() {
    const qint64 got = m_failed ? -1 : m_device.read(m_block.data(), m_block.size());
    if (got <= 0) {
        m_failed = got < 0;
        return false;
    }
    m_pos = 0;
    m_length = qsizetype(got);
    if (m_tap) {
        m_tap(std::string_view(m_block.constData(), size_t(got)));
    }
    if (!m_started) {
        m_started = true;
        const QByteArrayView head(m_block.constData(), std::min<qsizetype>(m_length, 2));
        m_wide = head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF") || head.startsWith('\0') ||
                 (head.size() == 2 && head[1] == '\0');
    }
    return true;
}

int BlankRunInput::next() {
    for (;;) {
        if (m_pos == m_length && !refill()) {
            if (m_heldCR) {
                m_heldCR = false;
                return '\n';
            }
            return -1;
        }
        const char c = m_block.at(m_pos++);
        if (m_wide) {
            return static_cast<unsigned char>(c);
        }
        if (m_heldCR) {
            m_heldCR = false;
            if (c != '\n') {
                --m_pos; // a lone CR: its line end first, this byte after it
            }
            return '\n';
        }
        if (c == '\r') {
            m_heldCR = true;
            continue;
        }
        return static_cast<unsigned char>(c);
    }
}

qsizetype BlankRunInput::takePlainBytes(qsizetype most) {
    const char *const block = m_block.constData();
    const qsizetype stop = std::min(m_length, m_pos + most);
    qsizetype at = m_pos;
    qint64 run = m_run;
    int lines = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time while they hold no CR and the run of blanks stays short.
        while (at + 8 <= stop && run + 8 <= kKeptBlanks) {
            quint64 word;
            std::memcpy(&word, block + at, 8);
            if (zeroBytes(word ^ kEachByte * '\r')) {
                break;
            }
            const quint64 lineFeeds = zeroBytes(word ^ kEachByte * '\n');
            const quint64 blanks =
                lineFeeds | zeroBytes(word ^ kEachByte * ' ') | zeroBytes(word ^ kEachByte * '\t');
            const quint64 others = ~blanks & kEachByte * 0x80;
            // The blanks at the word's end (the top bytes) go on into the next word.
            run = others ? std::countl_zero(others) / 8 : run + 8;
            lines += int(((lineFeeds >> 7) * kEachByte) >> 56); // one bit a line feed
            at += 8;
        }
    }
    for (; at < stop; ++at) {
        const char c = block[at];
        if (c == '\r') {
            break;
        }
        if (c == ' ' || c == '\t' || c == '\n') {
            if (++run > kKeptBlanks) {
                break;
            }
            lines += c == '\n' ? 1 : 0;
        } else {
            run = 0;
        }
    }
    const qsizetype taken = at - m_pos;
    if (taken > 0) {
        m_pos = at;
        m_run = run > kKeptBlanks ? kKeptBlanks : run;
        m_line += lines;
        m_originalLine += lines;
    }
    return taken;
}

std::string_view BlankRunInput::read(char *scratch, int length) {
    if (plain() && m_pos == m_length) {
        refill();
    }
    if (plain() && m_pos < m_length) {
        const qsizetype from = m_pos;
        if (const qsizetype taken = takePlainBytes(length)) {
            return std::string_view(m_block.constData() + from, size_t(taken));
        }
    }
    const int got = copy(scratch, length);
    return got > 0 ? std::string_view(scratch, size_t(got)) : std::string_view();
}

int BlankRunInput::copy(char *buffer, int length) {
    int out = 0;
    while (out < length) {
        // Most bytes need nothing done: copied straight from the block while no CR and no long run of
        // blanks is among them.
        if (plain() && m_pos < m_length) {
            const qsizetype from = m_pos;
            if (const qsizetype taken = takePlainBytes(qsizetype(length - out))) {
                std::memcpy(buffer + out, m_block.constData() + from, size_t(taken));
                out += int(taken);
                continue;
            }
        }
        int c = m_again;
        m_again = -1;
        if (c < 0) {
            c = next();
            if (c < 0) {
                break;
            }
            m_originalLine += c == '\n' && !m_wide ? 1 : 0;
        }
        if (m_wide) {
            buffer[out++] = char(c);
            continue;
        }
        if (!isBlank(c)) {
            if (m_cutBreaks) {
                // End of a cut run: one LF stands for its line ends, then this byte.
                emitCutBreak(buffer, out);
                m_again = c;
                continue;
            }
            m_run = 0;
            emit(char(c), buffer, out);
        } else if (++m_run <= kKeptBlanks) {
            emit(char(c), buffer, out);
        } else if (c == '\n') {
            m_cutBreaks = true;
        }
    }
    if (out == 0 && m_cutBreaks) {
        emitCutBreak(buffer, out); // the input ends in a cut run
    }
    return out > 0 ? out : (m_failed ? -1 : 0);
}

void BlankRunInput::drain() {
    if (!m_tap || m_failed) {
        return;
    }
    for (qint64 got; (got = m_device.read(m_block.data(), m_block.size())) > 0;) {
        m_tap(std::string_view(m_block.constData(), size_t(got)));
    }
}

int BlankRunInput::originalLine(int line) const {
    const auto after = std::upper_bound(m_gaps.cbegin(), m_gaps.cend(), line,
                                        [](int l, const Gap &gap) { return l < gap.line; });
    return after == m_gaps.cbegin() ? line : line + std::prev(after)->offset;
}

// --- the reader -----------------------------------------------------------------------------------------

QString text(const xmlChar *value) {
    return value ? QString::fromUtf8(reinterpret_cast<const char *>(value)) : QString();
}

QString shortened(const QString &value) {
    constexpr qsizetype shown = 80;
    return value.size() > shown ? value.left(shown) + QStringLiteral("...") : value;
}

QString text(const xmlChar *value, const xmlChar *end) {
    return QString::fromUtf8(reinterpret_cast<const char *>(value), qsizetype(end - value));
}

// A start tag as libxml2's SAX2 parser hands it over.
struct StartTag {
    const xmlChar *localname = nullptr;
    const xmlChar *prefix = nullptr;
    const xmlChar *uri = nullptr;
    int namespaceCount = 0;
    const xmlChar **namespaces = nullptr; // prefix, namespace pairs
    int attributeCount = 0;
    const xmlChar **attributes = nullptr; // localname, prefix, namespace, value, end per attribute
    int line = 0;
    xmlParserCtxtPtr context = nullptr;

    // The attribute without prefix of that name; nullopt when there is none. The first few values are
    // kept once made: the feed check and the podcast check both ask for an enclosure's.
    std::optional<QString> attribute(const char *name) const {
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar **a = attributes + 5 * i;
            if (a[1] == nullptr && qstrcmp(reinterpret_cast<const char *>(a[0]), name) == 0) {
                if (i < kKept && (made & (1u << i))) {
                    return kept[i];
                }
                QString value;
                // SAX2 hands a value over as written when it holds a reference ("&#38;" for "&amp;").
                if (std::find(a[3], a[4], '&') == a[4]) {
                    value = text(a[3], a[4]);
                } else {
                    xmlChar *decoded = xmlStringLenDecodeEntities(context, a[3], int(a[4] - a[3]),
                                                                  XML_SUBSTITUTE_REF, 0, 0, 0);
                    value = text(decoded);
                    xmlFree(decoded);
                }
                if (i < kKept) {
                    kept[i] = value;
                    made |= 1u << i;
                }
                return value;
            }
        }
        return std::nullopt;
    }
    static constexpr int kKept = 4;
    mutable std::array<QString, kKept> kept;
    mutable unsigned made = 0; // which of kept are made
    QString qualifiedName() const {
        return prefix ? text(prefix) + QLatin1Char(':') + text(localname) : text(localname);
    }
};

// The start tag as a listener sees it.
class TagElement final : public CheckedElement {
public:
    explicit TagElement(const StartTag &tag) : m_tag(tag) {
        const auto view = [](const xmlChar *value) {
            return value ? std::string_view(reinterpret_cast<const char *>(value)) : std::string_view();
        };
        uri = view(tag.uri);
        name = view(tag.localname);
    }
    std::optional<QString> attribute(const char *name) const override { return m_tag.attribute(name); }
    bool hasText(const char *name) const override {
        // Without a reference the value is its bytes, and a printable ASCII one survives the trimming;
        // any other value is made and trimmed.
        for (int i = 0; i < m_tag.attributeCount; ++i) {
            const xmlChar **a = m_tag.attributes + 5 * i;
            if (a[1] == nullptr && qstrcmp(reinterpret_cast<const char *>(a[0]), name) == 0) {
                if (std::find(a[3], a[4], '&') == a[4] &&
                    std::any_of(a[3], a[4], [](xmlChar c) { return c > 0x20 && c < 0x7f; })) {
                    return true;
                }
                break;
            }
        }
        return CheckedElement::hasText(name);
    }
    QList<QPair<QString, QString>> namespaceDeclarations() const override {
        QList<QPair<QString, QString>> declared;
        for (int i = 0; i < m_tag.namespaceCount; ++i) {
            declared.append({text(m_tag.namespaces[2 * i]), text(m_tag.namespaces[2 * i + 1])});
        }
        return declared;
    }

private:
    const StartTag &m_tag;
};

struct Allowed;

// What the checks know of one path of elements from the root, worked out once per distinct path: a feed
// of 100,000 items has a few dozen of them.
struct PathInfo {
    QString name;     // local name of an element without namespace; empty for any other
    QString path;     // the names from the root, "/"-separated; "*" for an element of a namespace
    QString fullPath; // the same with an empty step for an element of a namespace
    const Allowed *allowed = nullptr; // what RSS 2.0 allows inside
    bool captured = false;            // its value is checked
    bool known = false;               // RSS 2.0 allows it in its parent
    bool single = false;              // and only once
    bool prefixed = false;            // a prefix without a namespace is part of its name
    // What the checks do with it, told once instead of by its path at every element.
    enum class Role : quint8 { Other, Rss, Channel, Item, Guid, Enclosure, Source } role = Role::Other;
    enum class Value : quint8 { Address, Language, Ttl, Size, Person, Date, Guid } value = Value::Address;
    QHash<QPair<const void *, const void *>, PathInfo *> children;
    // The path that came next last time, found without a lookup while a feed repeats its order: the
    // sibling after this one, and the first child.
    struct Memo {
        QPair<const void *, const void *> key;
        PathInfo *info = nullptr;
    };
    Memo next;
    Memo first;
};

// An element open on the reader's path, with what its checks need.
struct Open {
    const PathInfo *info = nullptr;
    std::unique_ptr<PathInfo> own; // info, when it is one of too many paths to keep
    int line = 0;
    const PathInfo *lastChild = nullptr; // of the child that ended last, when kept
    QString value;                       // its text, for the elements whose value is checked
    bool capture = false;
    bool listened = false; // the listener wants its text
    bool permaLink = true; // a guid's isPermaLink
    bool title = false;    // channel and item: children seen
    bool link = false;
    bool description = false;
    bool channel = false;                          // rss: holds a channel
    bool selfLink = false;                         // channel: holds an atom:link rel="self"
    std::vector<std::pair<QString, int>> children; // RSS 2.0 elements that may occur once: line of the first

    // As made, but keeping the buffers of value and children. Every field above is set here.
    void reset() {
        info = nullptr;
        own.reset();
        line = 0;
        lastChild = nullptr;
        value.resize(0);
        capture = listened = false;
        permaLink = true;
        title = link = description = channel = selfLink = false;
        children.clear();
    }
};

// The open elements, innermost last. A slot is used again by the next element at its depth, so an
// element's text and the list of its children cost no allocation once the first item has had them.
class OpenStack {
public:
    bool empty() const { return m_depth == 0; }
    size_t size() const { return m_depth; }
    Open &back() { return m_slots[m_depth - 1]; }
    // The slot above the innermost element, emptied; it counts as open once pushed.
    Open &spare() {
        if (m_slots.size() == m_depth) {
            m_slots.emplace_back();
        }
        Open &open = m_slots[m_depth];
        open.reset();
        return open;
    }
    void push() { ++m_depth; }
    // The innermost element, which stays as it is until the next spare().
    Open &pop() { return m_slots[--m_depth]; }

private:
    std::deque<Open> m_slots; // a deque: a slot stays where it is while the stack grows
    size_t m_depth = 0;
};

const char *const kAtomNamespace = "http://www.w3.org/2005/Atom";

// The elements RSS 2.0 defines inside each of its elements, and which of them may occur only once.
struct Allowed {
    const char *path;
    QStringList all;
    QStringList single;
};

const std::vector<Allowed> &allowedElements() {
    static const std::vector<Allowed> allowed = [] {
        const auto list = [](const char *names) {
            return QString::fromLatin1(names).split(QLatin1Char(' '));
        };
        const QStringList channelSingle =
            list("title link description language copyright managingEditor webMaster pubDate lastBuildDate "
                 "generator docs cloud ttl image rating textInput skipHours skipDays");
        const QStringList itemSingle = list("title link description author comments guid pubDate source");
        const QStringList image = list("url title link width height description");
        const QStringList textInput = list("title description name link");
        return std::vector<Allowed>{
            {"rss", list("channel"), list("channel")},
            {"rss/channel", channelSingle + list("category item"), channelSingle},
            {"rss/channel/item", itemSingle + list("category enclosure"), itemSingle},
            {"rss/channel/image", image, image},
            {"rss/channel/textInput", textInput, textInput},
            {"rss/channel/skipHours", list("hour"), {}},
            {"rss/channel/skipDays", list("day"), {}},
        };
    }();
    return allowed;
}

const Allowed *allowedIn(const QString &path) {
    for (const Allowed &allowed : allowedElements()) {
        if (path == QLatin1String(allowed.path)) {
            return &allowed;
        }
    }
    return nullptr;
}

// A whole number from min to max; false for anything else (blanks, signs, fractions).
bool isNumberWithin(const QString &value, qint64 min, qint64 max) {
    if (value.isEmpty() || value.size() > 12 ||
        !std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return false;
    }
    const qint64 number = value.toLongLong();
    return number >= min && number <= max;
}

class Checker {
    Q_DECLARE_TR_FUNCTIONS(FeedCheck)

public:
    Checker(QIODevice &device, FeedCheckListener *listener, const FeedCheck::BlockTap &tap)
        : m_input(device, tap), m_listener(listener) {}

    QList<FeedCheckRow> run();

private:
    static void onError(void *self, xmlErrorPtr error);

    void add(int line, const QString &message, FeedCheckSeverity severity = FeedCheckSeverity::Error) {
        m_rows.append({std::max(line, 1), message, severity});
    }
    void checkChild(Open &parent, const QString &parentPath, const Open &element, const StartTag &tag);
    const PathInfo *pathInfo(Open &element, const StartTag &tag);
    void startElement(const StartTag &tag);
    void endElement();
    static void onStart(void *self, const xmlChar *localname, const xmlChar *prefix, const xmlChar *uri,
                        int namespaceCount, const xmlChar **namespaces, int attributeCount, int defaulted,
                        const xmlChar **attributes);
    static void onEnd(void *self, const xmlChar *, const xmlChar *, const xmlChar *);
    static void onText(void *self, const xmlChar *value, int length);
    // libxml2's own SAX2 handlers take the parser context as their data, so the checker rides on it.
    static Checker *of(void *context) {
        return static_cast<Checker *>(static_cast<xmlParserCtxtPtr>(context)->_private);
    }
    void checkValue(const Open &element, const QString &path);

    BlankRunInput m_input;
    FeedCheckListener *m_listener = nullptr;
    QList<FeedCheckRow> m_rows;
    OpenStack m_open;
    FirstUse m_guids;
    xmlParserCtxtPtr m_context = nullptr;
    std::deque<PathInfo> m_paths; // the paths met, up to kMaxPaths
    PathInfo m_top;               // parent of the root
    bool m_rss = false;           // the root is rss: the RSS checks apply
    bool m_fatal = false;
};

void Checker::onError(void *self, xmlErrorPtr error) {
    if (!error || error->level < XML_ERR_ERROR) {
        return;
    }
    auto *checker = of(self);
    if (checker->m_fatal) {
        return; // after the first fatal error the reader only repeats itself
    }
    const QString message = text(reinterpret_cast<const xmlChar *>(error->message)).trimmed();
    if (error->domain == XML_FROM_NAMESPACE && error->code == XML_NS_ERR_UNDEFINED_NAMESPACE && error->str1) {
        const QString prefix = QString::fromUtf8(error->str1);
        checker->add(checker->m_input.originalLine(error->line),
                     tr("The prefix \"%1\" is not declared. Declare it on the rss element with "
                        "the namespace of its extension: xmlns:%1=\"...\".")
                         .arg(prefix));
    } else if (error->level == XML_ERR_FATAL) {
        checker->m_fatal = true;
        xmlStopParser(checker->m_context); // the rest is not read: the row says so
        checker->add(checker->m_input.originalLine(error->line),
                     tr("The feed is not well-formed XML (%1). Correct the markup here; the "
                        "check cannot read past this point.")
                         .arg(message));
    } else {
        checker->add(checker->m_input.originalLine(error->line),
                     tr("XML error: %1. Correct the markup here.").arg(message));
    }
}

void Checker::onStart(void *self, const xmlChar *localname, const xmlChar *prefix, const xmlChar *uri,
                      int namespaceCount, const xmlChar **namespaces, int attributeCount, int defaulted,
                      const xmlChar **attributes) {
    auto *checker = of(self);
    StartTag tag;
    tag.localname = localname;
    tag.prefix = prefix;
    tag.uri = uri;
    tag.namespaceCount = namespaceCount;
    tag.namespaces = namespaces;
    tag.attributeCount = attributeCount + defaulted;
    tag.attributes = attributes;
    tag.line = checker->m_input.originalLine(xmlSAX2GetLineNumber(checker->m_context));
    tag.context = checker->m_context;
    checker->startElement(tag);
}

void Checker::onEnd(void *self, const xmlChar *, const xmlChar *, const xmlChar *) {
    of(self)->endElement();
}

void Checker::onText(void *self, const xmlChar *value, int length) {
    auto *checker = of(self);
    if (checker->m_open.empty()) {
        return;
    }
    Open &open = checker->m_open.back();
    if ((open.capture || open.listened) && open.value.size() < kMaxValue) {
        const qsizetype taken = std::min<qsizetype>(length, kMaxValue - open.value.size());
        const auto *begin = reinterpret_cast<const char *>(value);
        // ASCII, the usual value, is widened straight into the slot's buffer: no string made and freed.
        if (std::all_of(begin, begin + taken, [](char c) { return quint8(c) < 0x80; })) {
            const qsizetype at = open.value.size();
            open.value.resize(at + taken);
            char16_t *out = reinterpret_cast<char16_t *>(open.value.data()) + at;
            for (qsizetype i = 0; i < taken; ++i) {
                out[i] = char16_t(quint8(begin[i]));
            }
        } else {
            open.value += QString::fromUtf8(begin, taken);
        }
    }
}

const PathInfo *Checker::pathInfo(Open &element, const StartTag &tag) {
    // More distinct paths than this is no feed: the rest are worked out for each element again.
    constexpr size_t kMaxPaths = 4096;
    const bool parentKept = m_open.empty() || !m_open.back().own;
    PathInfo &parent = m_open.empty() ? m_top : const_cast<PathInfo &>(*m_open.back().info);
    // The parser keeps one copy of every name, so its address stands for the name.
    const QPair<const void *, const void *> key =
        tag.uri ? QPair<const void *, const void *>(nullptr, nullptr)
                : QPair<const void *, const void *>(tag.prefix, tag.localname);
    PathInfo::Memo *memo = nullptr;
    if (parentKept) {
        const PathInfo *before = m_open.empty() ? nullptr : m_open.back().lastChild;
        memo = before ? &const_cast<PathInfo *>(before)->next : &parent.first;
        if (memo->info && memo->key == key) {
            return memo->info;
        }
    }
    if (const auto known = parent.children.constFind(key); known != parent.children.cend()) {
        if (memo) {
            *memo = {key, *known};
        }
        return *known;
    }
    PathInfo info;
    if (!tag.uri) {
        // A prefix without a namespace stays in the name: its row says the prefix is not declared.
        info.name = tag.prefix ? tag.qualifiedName() : text(tag.localname);
    }
    const QString step = info.name.isEmpty() ? QStringLiteral("*") : info.name;
    info.path = parent.path.isEmpty() ? step : parent.path + QLatin1Char('/') + step;
    info.fullPath = parent.path.isEmpty() ? info.name : parent.path + QLatin1Char('/') + info.name;
    info.allowed = allowedIn(info.path);
    info.known = parent.allowed && parent.allowed->all.contains(info.name);
    info.single = parent.allowed && parent.allowed->single.contains(info.name);
    static const QStringList captured{
        QStringLiteral("rss/channel/link"),          QStringLiteral("rss/channel/image/link"),
        QStringLiteral("rss/channel/image/url"),     QStringLiteral("rss/channel/textInput/link"),
        QStringLiteral("rss/channel/item/link"),     QStringLiteral("rss/channel/item/comments"),
        QStringLiteral("rss/channel/item/guid"),     QStringLiteral("rss/channel/pubDate"),
        QStringLiteral("rss/channel/lastBuildDate"), QStringLiteral("rss/channel/item/pubDate"),
        QStringLiteral("rss/channel/docs"),          QStringLiteral("rss/channel/ttl"),
        QStringLiteral("rss/channel/language"),      QStringLiteral("rss/channel/managingEditor"),
        QStringLiteral("rss/channel/webMaster"),     QStringLiteral("rss/channel/item/author"),
        QStringLiteral("rss/channel/image/width"),   QStringLiteral("rss/channel/image/height")};
    info.captured = captured.contains(info.fullPath);
    info.prefixed = info.name.contains(QLatin1Char(':'));
    using Role = PathInfo::Role;
    const QString &full = info.fullPath;
    info.role = full == QLatin1String("rss")                          ? Role::Rss
                : full == QLatin1String("rss/channel")                ? Role::Channel
                : full == QLatin1String("rss/channel/item")           ? Role::Item
                : full == QLatin1String("rss/channel/item/guid")      ? Role::Guid
                : full == QLatin1String("rss/channel/item/enclosure") ? Role::Enclosure
                : full == QLatin1String("rss/channel/item/source")    ? Role::Source
                                                                      : Role::Other;
    using Value = PathInfo::Value;
    const QString &name = info.name;
    info.value = name == QLatin1String("language")                                   ? Value::Language
                 : name == QLatin1String("ttl")                                      ? Value::Ttl
                 : name == QLatin1String("width") || name == QLatin1String("height") ? Value::Size
                 : name == QLatin1String("managingEditor") || name == QLatin1String("webMaster") ||
                         name == QLatin1String("author")
                     ? Value::Person
                 : name == QLatin1String("pubDate") || name == QLatin1String("lastBuildDate") ? Value::Date
                 : name == QLatin1String("guid")                                              ? Value::Guid
                                                 : Value::Address;
    if (m_paths.size() >= kMaxPaths || !parentKept) {
        element.own = std::make_unique<PathInfo>(std::move(info));
        return element.own.get();
    }
    m_paths.push_back(std::move(info));
    parent.children.insert(key, &m_paths.back());
    if (memo) {
        *memo = {key, &m_paths.back()};
    }
    return &m_paths.back();
}

void Checker::startElement(const StartTag &tag) {
    Open &element = m_open.spare();
    element.line = tag.line;
    const bool plain = tag.uri == nullptr;
    element.info = pathInfo(element, tag);
    if (m_listener) {
        TagElement seen(tag);
        seen.depth = int(m_open.size());
        seen.line = element.line;
        element.listened = m_listener->startElement(seen);
    }
    const QString &parentPath = m_open.empty() ? m_top.path : m_open.back().info->path;

    if (m_open.empty()) {
        m_rss = element.info->name == QLatin1String("rss");
        if (!m_rss) {
            add(element.line, tr("The root element is <%1>, not <rss>. An RSS 2.0 feed is one rss element "
                                 "(<rss version=\"2.0\">) holding a channel.")
                                  .arg(tag.qualifiedName()));
        }
    }
    if (m_rss && !m_open.empty()) {
        checkChild(m_open.back(), parentPath, element, tag);
    }
    if (m_rss && plain && !m_open.empty()) {
        Open &parent = m_open.back();
        const QString &name = element.info->name;
        if (element.info->role == PathInfo::Role::Channel) {
            parent.channel = true;
        } else if (parent.info->role == PathInfo::Role::Channel ||
                   parent.info->role == PathInfo::Role::Item) {
            parent.title = parent.title || name == QLatin1String("title");
            parent.link = parent.link || name == QLatin1String("link");
            parent.description = parent.description || name == QLatin1String("description");
        }
        element.capture = element.info->captured;
        if (element.info->role == PathInfo::Role::Guid) {
            const QString permaLink = tag.attribute("isPermaLink").value_or(QString());
            element.permaLink = permaLink.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
        }
        if (element.info->role == PathInfo::Role::Enclosure) {
            QStringList missing;
            for (const char *attribute : {"url", "length", "type"}) {
                const QString found = tag.attribute(attribute).value_or(QString()).trimmed();
                if (found.isEmpty()) {
                    missing << QLatin1String(attribute);
                } else if (qstrcmp(attribute, "url") == 0 && !isAbsoluteWebAddress(found)) {
                    add(element.line,
                        tr("The enclosure's url \"%1\" is not an absolute web address. Give the "
                           "full http:// or https:// address of the file.")
                            .arg(shortened(found)));
                }
            }
            if (!missing.isEmpty()) {
                add(element.line, tr("The enclosure lacks %1. An enclosure needs url (the file's address), "
                                     "length (its size in bytes) and type (its MIME type).")
                                      .arg(missing.join(QLatin1String(", "))));
            }
        }
        if (element.info->role == PathInfo::Role::Source) {
            const QString url = tag.attribute("url").value_or(QString()).trimmed();
            if (!isAbsoluteWebAddress(url)) {
                add(element.line, tr("The source's url \"%1\" is not an absolute web address. Give the full "
                                     "http:// or https:// address of the source feed.")
                                      .arg(shortened(url)));
            }
        }
    }
    m_open.push();
}

// An element inside an element of RSS 2.0: one that RSS 2.0 does not define and no namespace claims, or a
// second one of a kind that may occur once; an atom:link rel="self" of the channel is noted.
void Checker::checkChild(Open &parent, const QString &parentPath, const Open &element, const StartTag &tag) {
    const QString &name = element.info->name;
    if (name.isEmpty()) {
        const char *uri = reinterpret_cast<const char *>(tag.uri);
        if (parent.info->role == PathInfo::Role::Channel && uri && qstrcmp(uri, kAtomNamespace) == 0 &&
            qstrcmp(reinterpret_cast<const char *>(tag.localname), "link") == 0) {
            parent.selfLink = parent.selfLink ||
                              tag.attribute("rel").value_or(QString()).trimmed() == QLatin1String("self");
        }
        return; // an extension's elements are its own business
    }
    const Allowed *allowed = parent.info->allowed;
    // A prefixed name without a namespace has its row already: its prefix is not declared.
    if (!allowed || element.info->prefixed) {
        return;
    }
    const auto where = [&] { return parentPath.section(QLatin1Char('/'), -1); };
    if (!element.info->known) {
        add(element.line, tr("<%1> is not an element of RSS 2.0 in <%2>, and no namespace claims it. Remove "
                             "it, or give it the prefix of the extension it belongs to (declared on the rss "
                             "element).")
                              .arg(name, where()));
        return;
    }
    if (element.info->single) {
        const auto first = std::find_if(parent.children.cbegin(), parent.children.cend(),
                                        [&](const auto &child) { return child.first == name; });
        if (first != parent.children.cend()) {
            add(element.line, tr("<%1> holds a second <%2> (the first is on line %3). Keep one of them.")
                                  .arg(where(), name)
                                  .arg(first->second));
        } else {
            parent.children.emplace_back(name, element.line);
        }
    }
}

void Checker::checkValue(const Open &element, const QString &path) {
    const QString value = element.value.trimmed();
    const QString &name = element.info->name;
    using Value = PathInfo::Value;
    if (element.info->value == Value::Language) {
        if (!isRegisteredLanguageTag(value)) {
            add(element.line,
                tr("The language \"%1\" is not a language tag of the IANA registry. Write a code such as "
                   "\"en\", \"en-us\" or \"de\".")
                    .arg(shortened(value)),
                FeedCheckSeverity::Warning);
        }
        return;
    }
    if (element.info->value == Value::Ttl) {
        if (!isNumberWithin(value, 0, std::numeric_limits<int>::max())) {
            add(element.line, tr("The ttl \"%1\" is not a whole number of minutes. Write how many minutes "
                                 "the feed may be cached, for example 60.")
                                  .arg(shortened(value)));
        }
        return;
    }
    if (element.info->value == Value::Size) {
        const int most = name == QLatin1String("width") ? 144 : 400;
        if (!isNumberWithin(value, 1, most)) {
            add(element.line, tr("The image %1 \"%2\" is not a whole number of pixels from 1 to %3. Write "
                                 "a number within that range, or leave the element out.")
                                  .arg(name, shortened(value))
                                  .arg(most));
        }
        return;
    }
    if (element.info->value == Value::Person) {
        if (!isRssEmail(value)) {
            add(element.line,
                tr("The value \"%1\" of <%2> is not an e-mail address. Write the address, "
                   "optionally followed by the name in parentheses: \"ann@example.com (Ann "
                   "Example)\".")
                    .arg(shortened(value), name),
                FeedCheckSeverity::Warning);
        }
        return;
    }
    if (element.info->value == Value::Date) {
        if (!isRfc822Date(QStringView(value))) {
            add(element.line, tr("The date \"%1\" in <%2> is not an RFC 822 date. Write it as day, date, "
                                 "month, year, time and zone: \"Tue, 09 Dec 2003 14:05:09 GMT\".")
                                  .arg(shortened(value), name));
        }
        return;
    }
    if (element.info->value == Value::Guid) {
        if (value.isEmpty()) {
            add(element.line, tr("The guid is empty. Give the item a text that no other item uses."));
            return;
        }
        if (const auto seen = m_guids.use(value, element.line)) {
            add(element.line, tr("The guid \"%1\" was already used on line %2. Give every item its own guid.")
                                  .arg(shortened(value))
                                  .arg(*seen));
        }
        if (element.permaLink && !isAbsoluteWebAddress(value)) {
            add(element.line, tr("The guid \"%1\" counts as a permanent link (isPermaLink is absent or "
                                 "\"true\") but is not a web address. Add isPermaLink=\"false\", or make it "
                                 "the item's full http:// or https:// address.")
                                  .arg(shortened(value)));
        }
        return;
    }
    if (isPlainWebAddress(value)) {
        return; // absolute as it stands: no URL parse for the usual link
    }
    if (!value.isEmpty() && QUrl(value).isRelative() && !value.contains(QLatin1Char(' '))) {
        add(element.line, tr("The address \"%1\" in <%2> is relative, and readers do not know what it is "
                             "relative to. Write the full address, starting with http:// or https://.")
                              .arg(shortened(value), path.section(QLatin1Char('/'), -2)));
    } else if (!isAbsoluteWebAddress(value)) {
        add(element.line, tr("The address \"%1\" in <%2> is not an absolute web address. Write the full "
                             "address, starting with http:// or https://.")
                              .arg(shortened(value), path.section(QLatin1Char('/'), -2)));
    }
}

void Checker::endElement() {
    if (m_open.empty()) {
        return;
    }
    const Open &element = m_open.pop();
    const QString &path = element.info->path;
    if (!m_open.empty()) {
        m_open.back().lastChild = element.own ? nullptr : element.info;
    }
    if (m_listener) {
        m_listener->endElement(element.listened ? element.value : QString());
    }
    if (!m_rss) {
        return;
    }
    if (element.capture) {
        checkValue(element, path);
    } else if (element.info->role == PathInfo::Role::Rss) {
        if (!element.channel) {
            add(element.line, tr("The rss element holds no <channel>. Put the feed's title, link, "
                                 "description and items into one channel element."));
        }
    } else if (element.info->role == PathInfo::Role::Channel) {
        QStringList missing;
        if (!element.title) {
            missing << QStringLiteral("<title>");
        }
        if (!element.link) {
            missing << QStringLiteral("<link>");
        }
        if (!element.description) {
            missing << QStringLiteral("<description>");
        }
        if (!missing.isEmpty()) {
            add(element.line,
                tr("The channel lacks %1. A channel needs a title, a link to its web site and a "
                   "description.")
                    .arg(missing.join(QLatin1String(", "))));
        }
        if (!element.selfLink) {
            add(element.line,
                tr("The channel has no atom:link rel=\"self\". Add <atom:link href=\"(the feed's own "
                   "address)\" rel=\"self\" type=\"application/rss+xml\"/>, with "
                   "xmlns:atom=\"http://www.w3.org/2005/Atom\" on the rss element, so readers know where "
                   "the feed lives."),
                FeedCheckSeverity::Hint);
        }
    } else if (element.info->role == PathInfo::Role::Item && !element.title && !element.description) {
        add(element.line,
            tr("The item has neither a <title> nor a <description>. Add at least one of them."));
    }
}

QList<FeedCheckRow> Checker::run() {
    refuseExternalEntities();
    // SAX2 as libxml2 sets it up (entity and DTD handling), with the elements and their text coming here
    // instead of into a tree: nothing of the feed is kept beyond the open elements.
    xmlSAXHandler sax{};
    xmlSAXVersion(&sax, 2);
    sax.startElementNs = &Checker::onStart;
    sax.endElementNs = &Checker::onEnd;
    sax.characters = &Checker::onText;
    sax.cdataBlock = &Checker::onText;
    sax.ignorableWhitespace = &Checker::onText;
    sax.reference = nullptr;
    sax.endDocument = nullptr; // it would check the tree this parse never builds
    sax.serror = &Checker::onError;

    // libxml2 pulls the text through a read callback, as it reads a file: the push parser would look
    // ahead for the end of every tag in each chunk, scanning the bytes twice.
    const auto read = [](void *input, char *buffer, int length) {
        const std::string_view chunk = static_cast<Checker *>(input)->m_input.read(buffer, length);
        if (!chunk.empty() && chunk.data() != buffer) { // the end of the input is an empty view, maybe null
            std::memcpy(buffer, chunk.data(), chunk.size());
        }
        return int(chunk.size());
    };
    m_context = xmlCreateIOParserCtxt(&sax, nullptr, read, nullptr, this, XML_CHAR_ENCODING_NONE);
    if (!m_context) {
        add(1, tr("The feed cannot be read."));
        m_input.drain();
        return m_rows;
    }
    m_context->_private = this;
    xmlCtxtUseOptions(m_context,
                      XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR | XML_PARSE_BIG_LINES);
    xmlParseDocument(m_context);
    if (!m_context->wellFormed && !m_fatal) {
        add(m_input.originalLine(xmlSAX2GetLineNumber(m_context)),
            tr("The feed is not well-formed XML. Correct the markup here; the check cannot read past this "
               "point."));
    }
    if (m_context->myDoc) {
        xmlFreeDoc(m_context->myDoc);
    }
    xmlFreeParserCtxt(m_context);
    m_context = nullptr;
    m_input.drain();
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const FeedCheckRow &a, const FeedCheckRow &b) { return a.line < b.line; });
    return m_rows;
}

} // namespace

QList<FeedCheckRow> FeedCheck::run(QIODevice &device, FeedCheckListener *listener, const BlockTap &tap) {
    return Checker(device, listener, tap).run();
}

QString FeedCheck::severityText(FeedCheckSeverity severity) {
    switch (severity) {
    case FeedCheckSeverity::Error:
        break;
    case FeedCheckSeverity::Warning:
        return tr("Warning");
    case FeedCheckSeverity::Hint:
        return tr("Hint");
    }
    return tr("Error");
}

bool isRegisteredLanguageTag(const QString &tag) {
    const LanguageRegistry &registry = languageRegistry();
    if (!registry.loaded) {
        return true;
    }
    const QString lower = tag.toLower();
    if (registry.tags.contains(lower)) {
        return true;
    }
    const QStringList subtags = lower.split(QLatin1Char('-'));
    qsizetype i = 0;
    // Private use from here on: anything of 1 to 8 letters or digits.
    const auto privateUse = [&](qsizetype from) {
        if (from >= subtags.size()) {
            return false;
        }
        for (qsizetype k = from; k < subtags.size(); ++k) {
            if (!isAlphaNum(subtags[k], 1, 8)) {
                return false;
            }
        }
        return true;
    };
    if (subtags[0] == QLatin1String("x")) {
        return privateUse(1);
    }
    if (!registry.languages.contains(subtags[0]) && !isPrivateUse(subtags[0], 0)) {
        return false;
    }
    ++i;
    if (i < subtags.size() && registry.extlangs.contains(subtags[i])) {
        ++i;
    }
    if (i < subtags.size() && subtags[i].size() == 4 &&
        (registry.scripts.contains(subtags[i]) || isPrivateUse(subtags[i], 1))) {
        ++i;
    }
    if (i < subtags.size() && (subtags[i].size() == 2 || subtags[i].size() == 3) &&
        (registry.regions.contains(subtags[i]) || isPrivateUse(subtags[i], 2))) {
        ++i;
    }
    while (i < subtags.size() && subtags[i].size() >= 4 && registry.variants.contains(subtags[i])) {
        ++i;
    }
    // Extensions: a singleton and subtags of 2 to 8 letters or digits.
    while (i < subtags.size() && subtags[i].size() == 1 && subtags[i] != QLatin1String("x")) {
        if (!isAlphaNum(subtags[i], 1, 1) || i + 1 >= subtags.size() || !isAlphaNum(subtags[i + 1], 2, 8)) {
            return false;
        }
        i += 2;
        while (i < subtags.size() && subtags[i].size() > 1 && isAlphaNum(subtags[i], 2, 8)) {
            ++i;
        }
    }
    if (i < subtags.size() && subtags[i] == QLatin1String("x")) {
        return privateUse(i + 1);
    }
    return i == subtags.size();
}

bool isRfc822Date(QStringView text) {
    // A date is short ASCII: read it from the stack instead of making its UTF-8.
    std::array<char, 64> ascii;
    if (text.size() <= qsizetype(ascii.size()) &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        std::transform(text.begin(), text.end(), ascii.begin(), [](QChar c) { return char(c.unicode()); });
        return isRfc822Date(std::string_view(ascii.data(), size_t(text.size())));
    }
    const QByteArray utf8 = text.toUtf8();
    return isRfc822Date(std::string_view(utf8.constData(), size_t(utf8.size())));
}

bool isRfc822Date(std::string_view value) {
    static const std::array<const char *, 7> days{"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
    static const std::array<const char *, 12> months{"jan", "feb", "mar", "apr", "may", "jun",
                                                     "jul", "aug", "sep", "oct", "nov", "dec"};
    DateTokens in(value);
    in.skipBlanks();
    DateTokens probe = in;
    if (!probe.word().empty()) {
        if (indexOf(days, in.word()) < 0) {
            return false;
        }
        in.skipBlanks();
        if (!in.take(',')) {
            return false;
        }
        in.skipBlanks();
    }
    const int day = in.number(1, 2);
    in.skipBlanks();
    const int month = indexOf(months, in.word()) + 1;
    in.skipBlanks();
    DateTokens year4 = in;
    int year = year4.number(4, 4);
    if (year >= 0) {
        in = year4;
    } else {
        year = in.number(2, 2);
        year += year < 0 ? 0 : (year < 50 ? 2000 : 1900);
    }
    in.skipBlanks();
    const int hour = in.number(2, 2);
    const int minute = in.take(':') ? in.number(2, 2) : -1;
    int second = 0;
    if (in.take(':')) {
        second = in.number(2, 2);
    }
    in.skipBlanks();
    bool zone = false;
    if (in.take('+') || in.take('-')) {
        const int offset = in.number(4, 4);
        zone = offset >= 0 && offset % 100 < 60;
    } else {
        zone = isZone(in.word());
    }
    in.skipBlanks();
    return day > 0 && month > 0 && year >= 0 && QDate(year, month, day).isValid() && hour >= 0 && hour < 24 &&
           minute >= 0 && minute < 60 && second >= 0 && second <= 60 && zone && in.atEnd();
}

bool isPlainWebAddress(const QString &text) {
    qsizetype at = 0;
    // The scheme in ASCII letters of either case only: Qt's case folding would take "ſ" (long s) for "s",
    // while a URL parser refuses such a scheme.
    const auto takeWord = [&](std::string_view word) {
        if (text.size() - at < qsizetype(word.size())) {
            return false;
        }
        for (size_t i = 0; i < word.size(); ++i) {
            const char16_t c = text[at + qsizetype(i)].unicode();
            if ((c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c) != char16_t(word[i])) {
                return false;
            }
        }
        at += qsizetype(word.size());
        return true;
    };
    if (!takeWord("http://") && !takeWord("https://")) {
        return false;
    }
    const qsizetype host = at;
    while (at < text.size() &&
           ((text[at] >= u'a' && text[at] <= u'z') || (text[at] >= u'A' && text[at] <= u'Z') ||
            (text[at] >= u'0' && text[at] <= u'9') || text[at] == u'.' || text[at] == u'-')) {
        ++at;
    }
    // Labels of the host: not empty, no hyphen at either end.
    for (qsizetype label = host; label <= at;) {
        qsizetype end = label;
        while (end < at && text[end] != u'.') {
            ++end;
        }
        if (end == label || text[label] == u'-' || text[end - 1] == u'-') {
            return false;
        }
        label = end + 1;
    }
    if (at < text.size() && text[at] == u':') {
        const qsizetype port = ++at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
            ++at;
        }
        if (at == port || at - port > 5 || QStringView(text).sliced(port, at - port).toInt() > 65535) {
            return false;
        }
    }
    if (at < text.size() && text[at] != u'/' && text[at] != u'?' && text[at] != u'#') {
        return false;
    }
    // The rest: printable ASCII without blanks, which QUrl takes as it stands; told by a table, as every
    // link and media address passes here.
    static constexpr auto kTaken = [] {
        std::array<bool, 128> taken{};
        for (int c = '!'; c < 0x7F; ++c) {
            taken[size_t(c)] = true;
        }
        for (const char c : std::string_view("%\\\"<>[]{}|^`")) {
            taken[size_t(quint8(c))] = false;
        }
        return taken;
    }();
    const char16_t *rest = QStringView(text).utf16() + at;
    const char16_t *const end = QStringView(text).utf16() + text.size();
    return std::all_of(rest, end, [](char16_t c) { return c < 0x80 && kTaken[c]; });
}

bool isAbsoluteWebAddress(const QString &text) {
    if (isPlainWebAddress(text)) {
        return true;
    }
    if (text.isEmpty() || std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); })) {
        return false;
    }
    const QUrl url(text);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace tidewell::feeds
