/*
 * Section text becomes feed names here, and the names are checked. Blanks are stripped and a case
 * rule applied by placement, names are tested for the prefix:local form, and a prefix is resolved
 * to its usual namespace or a made-up urn. SeenNames catches duplicates cheaply: it holds up to
 * eight names in a fixed array and moves to a hash set only past that.
 */
#include "channel/xmlnames.h"

#include "channel/rss_global.h"

#include <algorithm>

namespace tidewell::channel {

namespace {

// Namespace URI for a prefix that is used but declared nowhere, not even in the table of usual ones.
constexpr std::string_view kUndeclaredPrefixUri = "urn:x-undeclared-prefix:";

// Any byte from 0x80 up counts, so UTF-8 multibyte characters pass without being decoded.
bool isNameStart(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

bool isNameChar(unsigned char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

} // namespace

std::string elementName(std::string_view text, Placement placement) {
    std::string name;
    if (text.find(' ') == std::string_view::npos) {
        name.assign(text); // the usual case: a name without blanks
    } else {
        name.reserve(text.size());
        for (const char c : text) {
            if (c != ' ') {
                name.push_back(c);
            }
        }
    }
    if (placement == Placement::TopLevel && !name.empty() && name.front() >= 'A' && name.front() <= 'Z') {
        name.front() = char(name.front() - 'A' + 'a');
    } else if (placement == Placement::ItemField && name.find(':') == std::string::npos) {
        for (char &c : name) {
            if (c >= 'A' && c <= 'Z') {
                c = char(c - 'A' + 'a');
            }
        }
        if (name == "pubdate") {
            name = "pubDate";
        }
    }
    return name;
}

bool isXmlName(std::string_view name) {
    // partStart is true at the start and after the colon. "a:b" passes. ":b" fails at the colon,
    // "a:" ends with partStart still true, "a:b:c" fails on colonSeen, and an empty name returns
    // false.
    bool partStart = true;
    bool colonSeen = false;
    for (const char c : name) {
        if (c == ':') {
            if (partStart || colonSeen) {
                return false;
            }
            colonSeen = partStart = true;
        } else if (partStart ? !isNameStart((unsigned char)c) : !isNameChar((unsigned char)c)) {
            return false;
        } else {
            partStart = false;
        }
    }
    return !partStart;
}

std::string_view prefixOf(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

std::string namespaceForPrefix(std::string_view prefix) {
    std::string uri(usualNamespace(prefix));
    if (uri.empty()) {
        uri = std::string(kUndeclaredPrefixUri) + std::string(prefix);
    }
    return uri;
}

std::string_view trimmedXmlSpace(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool SeenNames::contains(std::string_view name) const {
    // An empty set means array mode, and only the first m_fewCount entries are filled.
    if (m_set.empty()) {
        return std::find(m_few.begin(), m_few.begin() + m_fewCount, name) != m_few.begin() + m_fewCount;
    }
    return m_set.contains(name);
}

bool SeenNames::insert(std::string_view name) {
    if (contains(name)) {
        return false;
    }
    if (m_set.empty() && m_fewCount < m_few.size()) {
        m_few[m_fewCount++] = name;
    } else {
        // Reached only with all eight array slots used, so the ninth distinct name moves all eight
        // into the set; from then on only the set is searched.
        if (m_set.empty()) {
            m_set.insert(m_few.begin(), m_few.end());
        }
        m_set.insert(name);
    }
    return true;
}

} // namespace tidewell::channel
