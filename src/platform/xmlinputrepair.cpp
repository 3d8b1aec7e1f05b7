#include "platform/xmlinputrepair.h"

#include "platform/textcodec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tidewell::platform {

namespace {
// Longest entity name the rewriting waits for across a chunk's end (HTML's longest has 8 characters).
constexpr size_t kMaxEntityName = 32;
// A document type declaration longer than this is passed on without looking for entity declarations,
// and the references after it are left to the parser.
constexpr size_t kMaxDocumentType = 1024 * 1024;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

uint64_t wordAt(const char *p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// True when one of the word's eight bytes is b.
bool hasByte(uint64_t word, unsigned char b) {
    const uint64_t x = word ^ (0x0101010101010101ULL * b);
    return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
}

// The length of the UTF-8 character a lead byte starts (1 for a byte that starts none).
size_t utf8Length(unsigned char lead) {
    return lead >= 0xC2 && lead <= 0xDF   ? 2
           : lead >= 0xE0 && lead <= 0xEF ? 3
           : lead >= 0xF0 && lead <= 0xF4 ? 4
                                          : 1;
}

// True when s is UTF-8 whole, its last character complete. Runs of ASCII go eight bytes at a time.
bool wholeUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        while (i + 8 <= s.size() && (wordAt(s.data() + i) & 0x8080808080808080ULL) == 0) {
            i += 8;
        }
        if (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        if (i == s.size()) {
            break;
        }
        const size_t length = utf8Length(static_cast<unsigned char>(s[i]));
        if (length == 1 || i + length > s.size() || !isValidUtf8(s.substr(i, length))) {
            return false;
        }
        i += length;
    }
    return true;
}

// XML's own five, the usual references of a feed, without a search of the HTML set.
char32_t xmlEntityCodePoint(std::string_view name) {
    if (name.size() == 2 && name[1] == 't') {
        return name[0] == 'l' ? U'<' : name[0] == 'g' ? U'>' : 0;
    }
    return name == "amp" ? U'&' : name == "quot" ? U'"' : name == "apos" ? U'\'' : 0;
}

bool continuesToEnd(std::string_view s, size_t from) {
    for (size_t k = from; k < s.size(); ++k) {
        if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) {
            return false;
        }
    }
    return true;
}
} // namespace

std::string_view Utf8Repair::repair(std::string_view data, bool final, std::string &scratch) {
    if (m_pending.empty() && wholeUtf8(data)) {
        return data;
    }
    scratch.clear();
    m_pending.append(data);
    const std::string_view s(m_pending);
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) {
            size_t j = i + 1;
            while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x80) {
                ++j;
            }
            scratch.append(s.substr(i, j - i));
            i = j;
            continue;
        }
        const size_t length = utf8Length(lead);
        if (length > 1 && i + length > s.size() && !final && continuesToEnd(s, i + 1)) {
            break; // the character goes on in the next chunk
        }
        if (length > 1 && i + length <= s.size() && isValidUtf8(s.substr(i, length))) {
            scratch.append(s.substr(i, length));
            i += length;
            continue;
        }
        scratch += decodeWindows1252(s.substr(i, 1)).toStdString();
        if (!m_badByte) {
            m_badByte = lead;
        }
        ++i;
    }
    m_pending.erase(0, i);
    return scratch;
}

std::string_view ReferenceRewriter::rewrite(std::string_view data, bool final, std::string &scratch) {
    scratch.clear();
    const bool joined = !m_pending.empty();
    if (joined) {
        m_pending.append(data);
    }
    const std::string_view s = joined ? std::string_view(m_pending) : data;
    m_out = &scratch;
    m_copied = 0;
    const size_t held = process(s, final);
    const size_t done = s.size() - held;
    std::string_view result;
    if (scratch.empty() && !joined) {
        result = s.substr(0, done); // nothing rewritten: the chunk itself
    } else {
        scratch.append(s.substr(m_copied, done - m_copied));
        result = scratch;
    }
    if (joined) {
        m_pending.erase(0, done);
    } else {
        m_pending.assign(s.substr(done));
    }
    m_out = nullptr;
    return result;
}

// Walks s; returns how many bytes at its end wait for more input. Only a rewritten reference writes:
// the bytes before it since the last one, then its numeric form.
size_t ReferenceRewriter::process(std::string_view s, bool final) {
    size_t i = 0;
    while (i < s.size()) {
        switch (m_state) {
        case State::Content: {
            size_t j = i;
            while (j + 8 <= s.size()) {
                const uint64_t word = wordAt(s.data() + j);
                if (hasByte(word, '&') || hasByte(word, '<')) {
                    break;
                }
                j += 8;
            }
            while (j < s.size() && s[j] != '&' && s[j] != '<') {
                ++j;
            }
            if (j == s.size()) {
                return 0;
            }
            i = j;
            const size_t held = s[i] == '&' ? reference(s, i, final) : markup(s, i, final);
            if (held) {
                return held;
            }
            break;
        }
        case State::CData:
        case State::Comment:
        case State::Instruction: {
            const std::string_view end = m_state == State::CData     ? "]]>"
                                         : m_state == State::Comment ? "-->"
                                                                     : "?>";
            const size_t j = s.find(end, i);
            if (j != std::string_view::npos) {
                i = j + end.size();
                m_state = State::Content;
                break;
            }
            return final ? 0 : std::min(end.size() - 1, s.size() - i);
        }
        case State::DocumentType: {
            const size_t end = documentTypeEnd(s, i);
            if (end == std::string_view::npos) {
                if (!final && s.size() - i <= kMaxDocumentType) {
                    return s.size() - i;
                }
                m_state = State::Verbatim;
                break;
            }
            noteDeclaredEntities(s.substr(i, end - i));
            i = end;
            m_state = State::Content;
            break;
        }
        case State::Verbatim:
            return 0;
        }
    }
    return 0;
}

// At an '&': a known named reference is written as a numeric one, anything else stays. Returns how many
// bytes wait (a name cut by the chunk's end), else moves i past the reference.
size_t ReferenceRewriter::reference(std::string_view s, size_t &i, bool final) {
    size_t k = i + 1;
    while (k < s.size() && k - i <= kMaxEntityName && isNameChar(s[k])) {
        ++k;
    }
    if (k == s.size() && !final && k - i <= kMaxEntityName) {
        return s.size() - i;
    }
    if (k < s.size() && s[k] == ';' && k > i + 1) {
        const std::string_view name = s.substr(i + 1, k - i - 1);
        // XML's own five are rewritten too: libxml2 drops every named reference once a document has
        // turned out not to be well-formed, and a numeric one survives that.
        char32_t codePoint = 0;
        if (!isDeclared(name)) {
            codePoint = xmlEntityCodePoint(name);
            codePoint = codePoint ? codePoint : htmlEntityCodePoint(name);
        }
        if (codePoint) {
            m_out->append(s.substr(m_copied, i - m_copied));
            *m_out += "&#";
            *m_out += std::to_string(uint32_t(codePoint));
            *m_out += ';';
            i = k + 1;
            m_copied = i;
            return 0;
        }
    }
    ++i;
    return 0;
}

// At a '<': enters the state of a CDATA section, comment, processing instruction or document type
// declaration. Returns how many bytes wait (an opening cut by the chunk's end).
size_t ReferenceRewriter::markup(std::string_view s, size_t &i, bool final) {
    struct Opening {
        std::string_view text;
        State state;
    };
    static constexpr Opening kOpenings[] = {{"<![CDATA[", State::CData},
                                            {"<!--", State::Comment},
                                            {"<!DOCTYPE", State::DocumentType},
                                            {"<?", State::Instruction}};
    const std::string_view rest = s.substr(i);
    // Tags ("<a", "</a") are the usual case and open nothing.
    if (rest.size() >= 2 && rest[1] != '!' && rest[1] != '?') {
        ++i;
        return 0;
    }
    for (const Opening &opening : kOpenings) {
        if (rest.starts_with(opening.text)) {
            m_state = opening.state;
            if (m_state != State::DocumentType) {
                i += opening.text.size();
            }
            return 0;
        }
        if (!final && opening.text.starts_with(rest)) {
            return rest.size();
        }
    }
    ++i;
    return 0;
}

// The end (just past its '>') of the document type declaration starting at from, or npos when s
// does not hold all of it. Quoted texts, comments and the internal subset's brackets are skipped.
size_t ReferenceRewriter::documentTypeEnd(std::string_view s, size_t from) {
    char quote = 0;
    bool comment = false;
    int brackets = 0;
    for (size_t p = from + 2; p < s.size(); ++p) {
        const char c = s[p];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (comment) {
            if (s.substr(p).starts_with("-->")) {
                comment = false;
                p += 2;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (s.substr(p).starts_with("<!--")) {
            comment = true;
            p += 3;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']' && brackets > 0) {
            --brackets;
        } else if (c == '>' && brackets == 0) {
            return p + 1;
        }
    }
    return std::string_view::npos;
}

void ReferenceRewriter::noteDeclaredEntities(std::string_view declaration) {
    for (size_t at = declaration.find("<!ENTITY"); at != std::string_view::npos;
         at = declaration.find("<!ENTITY", at + 1)) {
        size_t p = at + 8;
        while (p < declaration.size() && isBlank(declaration[p])) {
            ++p;
        }
        size_t end = p;
        while (end < declaration.size() && !isBlank(declaration[end])) {
            ++end;
        }
        if (end > p && declaration[p] != '%') {
            m_declared.emplace_back(declaration.substr(p, end - p));
        }
    }
}

bool ReferenceRewriter::isDeclared(std::string_view name) const {
    return std::find(m_declared.begin(), m_declared.end(), name) != m_declared.end();
}

} // namespace tidewell::platform
