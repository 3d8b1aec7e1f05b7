#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tidewell::channel {

// How the text of a tree section becomes an XML element or attribute name of the feed, and which
// namespace a prefix is bound to when the tree declares none for it.

// Where a section stands decides how its text becomes an element name.
enum class Placement {
    TopLevel,  // opening a document capitalised its first letter: undone ("TextInput" -> "textInput")
    ItemField, // without a prefix lower case as RSS names are ("Pub Date" -> "pubDate"); a prefix keeps
               // the name as it stands ("itunes:isClosedCaptioned")
    Nested,    // as it stands
};

// The element name of a section's text: blanks taken out, then the case rule of placement.
std::string elementName(std::string_view text, Placement placement);

// A name XML with namespaces accepts: a name, or prefix ":" local name. Anything else (a section a user
// named "My field?") cannot become an element or an attribute and is left out of the feed.
bool isXmlName(std::string_view name);

// The part of name before its colon; empty without one.
std::string_view prefixOf(std::string_view name);

// The namespace a used but undeclared prefix is declared with: its usual address, or, for a prefix the
// table of usual ones does not know, "urn:x-undeclared-prefix:<prefix>", so the feed stays
// namespace-well-formed either way.
std::string namespaceForPrefix(std::string_view prefix);

// Text without the XML blanks (space, tab, CR, LF) at either end.
std::string_view trimmedXmlSpace(std::string_view text);

// Names already written on one element (or declared on rss): a duplicate would make the element malformed.
// Linear in time whatever the number of names; the names must outlive the set.
class SeenNames final {
public:
    bool contains(std::string_view name) const;
    // False when name was there already.
    bool insert(std::string_view name);

private:
    std::array<std::string_view, 8> m_few;
    size_t m_fewCount = 0;
    std::unordered_set<std::string_view> m_set;
};

} // namespace tidewell::channel
