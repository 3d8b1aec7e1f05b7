#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tidewell::platform {

// The repairs a document's bytes get before the XML parser sees them, chunk by chunk as the scanner
// reads them. Each returns the repaired bytes of a chunk: the chunk itself when it needs no change (the
// usual case, no copy), else the text in the scratch string it is given. The bytes of a construct a
// chunk's end may cut wait inside the repair for the next chunk; with final, nothing waits.

// In a document declared UTF-8, a byte that does not belong to a UTF-8 character is read as the
// Windows-1252 character of that byte (as the program shows such text). libxml2 itself would read the
// whole rest of the document as ISO-8859-1 from the first such byte on, garbling every later non-ASCII
// character.
class Utf8Repair final {
public:
    std::string_view repair(std::string_view data, bool final, std::string &scratch);
    // The first byte that was not UTF-8, or 0.
    unsigned char badByte() const { return m_badByte; }

private:
    std::string m_pending;
    unsigned char m_badByte = 0;
};

// Rewrites the named character references of HTML ("&eacute;", the whole HTML 4 set) as numeric
// references, so that the parser needs no DTD for them, and so that libxml2's recovery mode, which drops
// every entity reference after the first error (even "&amp;"), keeps them. CDATA sections, comments,
// processing instructions and the document type declaration pass unchanged; names the document declares
// as entities are left to the parser.
class ReferenceRewriter final {
public:
    std::string_view rewrite(std::string_view data, bool final, std::string &scratch);

private:
    enum class State { Content, CData, Comment, Instruction, DocumentType, Verbatim };

    size_t process(std::string_view s, bool final);
    size_t reference(std::string_view s, size_t &i, bool final);
    size_t markup(std::string_view s, size_t &i, bool final);
    static size_t documentTypeEnd(std::string_view s, size_t from);
    void noteDeclaredEntities(std::string_view declaration);
    bool isDeclared(std::string_view name) const;

    State m_state = State::Content;
    std::string m_pending;
    std::vector<std::string> m_declared;
    // While a chunk is processed: where the rewritten text goes and how much of the input it holds.
    std::string *m_out = nullptr;
    size_t m_copied = 0;
};

} // namespace tidewell::platform
