#include "platform/xmlscanner.h"

#include "platform/regularfile.h"
#include "platform/textcodec.h"
#include "platform/xmlinputrepair.h"

#include <algorithm>
#include <cctype>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <mutex>
#include <QCoreApplication>
#include <QFile>

namespace tidewell::platform {

namespace {
constexpr int kParseOptions = XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;
// The file is read this much at a time.
constexpr qint64 kChunkSize = 64 * 1024;
// The parser is fed this much of a chunk at a time, and its parts are handed out before the next slice:
// the queue of parts stays small enough to stay in the processor's nearest cache (a 64 KiB chunk of a
// feed makes some 4,000 parts).
constexpr size_t kSliceSize = 8 * 1024;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// No document may pull in anything from outside: every external entity or DTD resolves to nothing.
xmlParserInputPtr refuseExternalEntity(const char *, const char *, xmlParserCtxtPtr) {
    return nullptr;
}

// libxml2 reports some errors (encoding conversions) only through its generic handler, which writes to
// stderr; every error the scanner acts on also arrives through the structured handler.
void ignoreGenericError(void *, const char *, ...) {}

void installEntityGuard() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternalEntity);
        xmlSetGenericErrorFunc(nullptr, ignoreGenericError);
    });
}

void normalizeInto(std::string &out, std::string_view input) {
    out.clear();
    // Copies each run of other characters at once, with one blank between runs.
    size_t i = 0;
    for (;;) {
        while (i < input.size() && isBlank(input[i])) {
            ++i;
        }
        if (i == input.size()) {
            return;
        }
        size_t end = i;
        while (end < input.size() && !isBlank(input[end])) {
            ++end;
        }
        if (!out.empty()) {
            out += ' ';
        }
        out.append(input.substr(i, end - i));
        i = end;
    }
}

// The XML declaration at the start of a document ("<?xml ...?>", after a byte order mark), or empty.
std::string declarationOf(QByteArrayView view) {
    if (view.startsWith("\xEF\xBB\xBF")) {
        view = view.sliced(3);
    }
    if (view.startsWith("<?xml") && view.size() > 5 && isBlank(view[5])) {
        const qsizetype end = view.indexOf("?>");
        if (end > 0) {
            return view.first(end + 2).toByteArray().toStdString();
        }
    }
    return {};
}

bool namesEncoding(const std::string &declaration) {
    return declaration.find("encoding") != std::string::npos;
}

// True when the declaration names UTF-8 as the encoding (in any letter case).
bool declaresUtf8(const std::string &declaration) {
    const size_t at = declaration.find("encoding");
    const size_t quote = declaration.find_first_of("\"'", at == std::string::npos ? declaration.size() : at);
    if (quote == std::string::npos) {
        return false;
    }
    const size_t end = declaration.find(declaration[quote], quote + 1);
    std::string name = declaration.substr(quote + 1, end == std::string::npos ? 0 : end - quote - 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return char(std::tolower(ch)); });
    return name == "utf-8" || name == "utf8";
}

std::string_view viewOf(const xmlChar *text) {
    return text ? std::string_view(reinterpret_cast<const char *>(text)) : std::string_view();
}

} // namespace

// The push parser and the parts its callbacks make from the chunk fed last. The callbacks receive the
// parser context; its _private points here.
struct XmlScanner::Reader {
    XmlScanner &scanner;
    xmlParserCtxtPtr context = nullptr;
    ReferenceRewriter rewriter;
    std::unique_ptr<Utf8Repair> utf8; // for a document declared UTF-8
    std::string chunk;                // raw bytes read
    std::string repaired;             // scratch of the repairs
    std::string rewritten;
    std::string normalized; // scratch of the normalisation (the chunk's buffers hold the slices to feed)
    std::string_view feed;  // what is left to feed of the chunk read last
    bool feeding = false;   // a chunk is being fed
    bool lastChunk = false; // and it is the document's last
    std::vector<Part> queue;
    size_t head = 0;  // next part to hand out
    size_t count = 0; // parts queued (queue holds spare parts beyond, whose buffers are reused)
    // Names of the open elements: the first openCount; the ones beyond keep their buffers for the next.
    std::vector<std::string> open;
    size_t openCount = 0;
    bool finished = false;

    explicit Reader(XmlScanner &owner) : scanner(owner) {}
    ~Reader() {
        if (context) {
            if (context->myDoc) {
                xmlFreeDoc(context->myDoc);
            }
            xmlFreeParserCtxt(context);
        }
    }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    static Reader &of(void *context) {
        return *static_cast<Reader *>(static_cast<xmlParserCtxtPtr>(context)->_private);
    }
    int depth() const { return int(openCount); }

    Part &push(PartKind kind, int depth) {
        if (count == queue.size()) {
            queue.emplace_back();
        }
        Part &part = queue[count++];
        part.kind = kind;
        part.depth = depth;
        part.name.clear();
        part.content.clear();
        part.raw.clear();
        // A start tag sizes its attributes itself, reusing the buffers of the ones this part held.
        if (kind != PartKind::StartTag) {
            part.attributes.clear();
        }
        return part;
    }
    Part *last() { return count > head ? &queue[count - 1] : nullptr; }

    // Text of one kind at the current depth joins the part before it when that is of the same kind.
    void text(PartKind kind, const xmlChar *characters, int length) {
        Part *previous = last();
        Part &part = previous && previous->kind == kind && previous->depth == depth() ? *previous
                                                                                      : push(kind, depth());
        part.content.append(reinterpret_cast<const char *>(characters), size_t(std::max(length, 0)));
    }

    static void qualifiedName(std::string &out, const xmlChar *prefix, const xmlChar *local) {
        out.clear();
        if (prefix) {
            out.append(viewOf(prefix));
            out += ':';
        }
        out.append(viewOf(local));
    }

    static void onStart(void *context, const xmlChar *local, const xmlChar *prefix, const xmlChar *,
                        int namespaceCount, const xmlChar **namespaces, int attributeCount, int defaulted,
                        const xmlChar **attributes) {
        Reader &self = of(context);
        Part &part = self.push(PartKind::StartTag, self.depth());
        qualifiedName(part.name, prefix, local);
        if (self.openCount == self.open.size()) {
            self.open.emplace_back();
        }
        self.open[self.openCount++].assign(part.name);
        if (!self.scanner.readAttributes) {
            part.attributes.clear();
            return;
        }
        // Defaulted attributes come from a document type declaration, not from the element: left out.
        const int given = std::max(attributeCount - defaulted, 0);
        part.attributes.resize(size_t(namespaceCount + given));
        for (int i = 0; i < namespaceCount; ++i) {
            Attribute &attribute = part.attributes[size_t(i)];
            attribute.name.assign("xmlns");
            if (namespaces[2 * i]) {
                attribute.name += ':';
                attribute.name.append(viewOf(namespaces[2 * i]));
            }
            attribute.value.assign(viewOf(namespaces[2 * i + 1]));
        }
        for (int i = 0; i < given; ++i) {
            const xmlChar **a = attributes + 5 * i;
            Attribute &attribute = part.attributes[size_t(namespaceCount + i)];
            qualifiedName(attribute.name, a[1], a[0]);
            attribute.value.assign(reinterpret_cast<const char *>(a[3]),
                                   size_t(std::max<ptrdiff_t>(a[4] - a[3], 0)));
        }
    }

    // True when the parser has just read "/>": the element that ends is an empty-element tag.
    static bool atEmptyElementEnd(xmlParserCtxtPtr context) {
        const xmlParserInputPtr input = context->input;
        return input && input->cur && input->base && input->cur - input->base >= 2 && input->cur[-1] == '>' &&
               input->cur[-2] == '/';
    }

    static void onEnd(void *context, const xmlChar *, const xmlChar *, const xmlChar *) {
        Reader &self = of(context);
        if (self.openCount > 0) {
            Part *previous = self.last();
            if (previous && previous->kind == PartKind::StartTag && previous->depth == self.depth() - 1 &&
                atEmptyElementEnd(static_cast<xmlParserCtxtPtr>(context))) {
                previous->kind = PartKind::EmptyTag;
                --self.openCount;
                return;
            }
            self.closeElement();
        }
    }

    // No more parts from the parser. With recovery, elements left open by a broken document are closed,
    // so every start tag has its end tag.
    void finish(bool closeOpen) {
        while (closeOpen && openCount > 0) {
            closeElement();
        }
        finished = true;
    }

    // An end tag for the innermost open element.
    void closeElement() {
        Part &part = push(PartKind::EndTag, depth() - 1);
        part.name.assign(open[--openCount]);
    }

    static void onCharacters(void *context, const xmlChar *characters, int length) {
        of(context).text(PartKind::Text, characters, length);
    }
    static void onCData(void *context, const xmlChar *characters, int length) {
        of(context).text(PartKind::CData, characters, length);
    }
    // Comments and processing instructions of the internal subset belong to the declaration, not to
    // the document's parts.
    static bool inSubset(void *context) { return static_cast<xmlParserCtxtPtr>(context)->inSubset != 0; }
    static void onComment(void *context, const xmlChar *text) {
        if (inSubset(context)) {
            return;
        }
        Reader &self = of(context);
        self.push(PartKind::Comment, self.depth()).content.assign(viewOf(text));
    }
    static void onInstruction(void *context, const xmlChar *target, const xmlChar *data) {
        if (inSubset(context)) {
            return;
        }
        Reader &self = of(context);
        Part &part = self.push(PartKind::ProcessingInstruction, self.depth());
        part.name.assign(viewOf(target));
        part.content.assign(viewOf(data));
    }
    static void onDocumentType(void *context, const xmlChar *name, const xmlChar *externalId,
                               const xmlChar *systemId) {
        // libxml2's own handler keeps the internal subset, whose entities the document may use.
        xmlSAX2InternalSubset(context, name, externalId, systemId);
        Reader &self = of(context);
        Part &part = self.push(PartKind::DocumentType, self.depth());
        part.name.assign(viewOf(name));
        part.raw = "<!DOCTYPE " + part.name + ">";
    }
    static void onError(void *context, xmlErrorPtr error) {
        if (context && error && error->level >= XML_ERR_ERROR) {
            const QString message = QString::fromUtf8(error->message ? error->message : "error").trimmed();
            of(context).scanner.fail(
                QCoreApplication::translate("XmlScanner", "Line %1: %2").arg(error->line).arg(message));
        }
    }
};

XmlScanner::XmlScanner() = default;
XmlScanner::~XmlScanner() = default;

Status XmlScanner::loadFile(const QString &path) {
    loadBytes({});
    if (const Status regular = requireRegularFile(path); !regular) {
        m_error = regular.error();
        return regular;
    }
    auto file = std::make_unique<QFile>(path);
    // Unbuffered: the scan reads chunks of its own, which need no second copy in QFile's buffer.
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_error = QCoreApplication::translate("XmlScanner", "Cannot open file %1").arg(path);
        return Status::failure(m_error);
    }
    if (file->size() > kMaxDocumentSize) {
        m_error =
            QCoreApplication::translate("XmlScanner", "The file %1 is larger than %2 MB and is not read")
                .arg(path)
                .arg(kMaxDocumentSize / (1024 * 1024));
        return Status::failure(m_error);
    }
    // With the encoding named, the scan reads the file as it goes; without, the encoding is decided from
    // all the bytes, so they are read at once.
    QByteArray head = file->read(4096);
    if (namesEncoding(declarationOf(head)) && file->seek(0)) {
        m_head = std::move(head);
        m_file = std::move(file);
        return {};
    }
    m_bytes = head + file->readAll();
    return {};
}

void XmlScanner::loadBytes(const QByteArray &bytes) {
    m_reader.reset();
    m_file.reset();
    m_head.clear();
    m_fed = 0;
    m_bytes = bytes;
    m_error.clear();
    m_started = false;
    m_pendingDeclaration = false;
    m_encoding = nullptr;
    m_declaration.clear();
    m_part = Part();
    m_current = &m_part;
}

void XmlScanner::fail(const QString &message) {
    if (m_error.isEmpty()) {
        m_error = message;
    }
}

bool XmlScanner::start() {
    m_started = true;
    if (!m_file && m_bytes.isEmpty()) {
        fail(QCoreApplication::translate("XmlScanner", "The document is empty"));
        return false;
    }
    installEntityGuard();

    // The declaration is no part the parser reports: deliver it first from the bytes themselves.
    const QByteArrayView view(m_file ? m_head : m_bytes);
    const QByteArrayView unmarked = view.startsWith("\xEF\xBB\xBF") ? view.sliced(3) : view;
    const bool utf16 = unmarked.startsWith("\xFF\xFE") || unmarked.startsWith("\xFE\xFF");
    m_declaration = declarationOf(view);
    m_pendingDeclaration = !m_declaration.empty();
    m_encoding = nullptr;
    if (!m_file && !namesEncoding(m_declaration) && !utf16 &&
        !isValidUtf8(std::string_view(m_bytes.constData(), size_t(m_bytes.size())))) {
        m_encoding = "windows-1252";
    }

    xmlSAXHandler handler;
    xmlSAXVersion(&handler, 2);
    handler.startElementNs = &Reader::onStart;
    handler.endElementNs = &Reader::onEnd;
    handler.characters = &Reader::onCharacters;
    handler.ignorableWhitespace = &Reader::onCharacters;
    handler.cdataBlock = &Reader::onCData;
    handler.comment = &Reader::onComment;
    handler.processingInstruction = &Reader::onInstruction;
    handler.internalSubset = &Reader::onDocumentType;
    handler.reference = nullptr;
    handler.serror = &Reader::onError;

    m_reader = std::make_unique<Reader>(*this);
    if (declaresUtf8(m_declaration)) {
        m_reader->utf8 = std::make_unique<Utf8Repair>();
    }
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr);
    if (!context || (m_encoding && xmlCtxtResetPush(context, nullptr, 0, nullptr, m_encoding) != 0)) {
        if (context) {
            xmlFreeParserCtxt(context);
        }
        m_reader.reset();
        fail(QCoreApplication::translate("XmlScanner", "The document cannot be read"));
        return false;
    }
    m_reader->context = context;
    xmlCtxtUseOptions(context, kParseOptions | (recover ? XML_PARSE_RECOVER : 0));
    context->_private = m_reader.get();
    return true;
}

bool XmlScanner::readChunk() {
    Reader &reader = *m_reader;
    reader.chunk.clear();
    bool last = false;
    if (m_file) {
        reader.chunk.resize(size_t(kChunkSize));
        const qint64 got = m_file->read(reader.chunk.data(), kChunkSize);
        reader.chunk.resize(size_t(std::max<qint64>(got, 0)));
        last = got <= 0;
    } else {
        const qint64 size = std::min(kChunkSize, m_bytes.size() - m_fed);
        reader.chunk.assign(m_bytes.constData() + m_fed, size_t(size));
        last = m_fed + size >= m_bytes.size();
    }
    m_fed += qint64(reader.chunk.size());
    if (m_fed > kMaxDocumentSize) {
        // A file that grows while it is read is bounded like any other.
        fail(QCoreApplication::translate("XmlScanner", "The document is larger than %1 MB and is not read")
                 .arg(kMaxDocumentSize / (1024 * 1024)));
        reader.finish(recover);
        return false;
    }
    std::string_view bytes = reader.chunk;
    if (reader.utf8) {
        bytes = reader.utf8->repair(bytes, last, reader.repaired);
        if (reader.utf8->badByte()) {
            fail(QCoreApplication::translate("XmlScanner",
                                             "The byte 0x%1 is not UTF-8; it was read as Windows-1252")
                     .arg(QString::number(reader.utf8->badByte(), 16).toUpper()));
        }
    }
    reader.feed = reader.rewriter.rewrite(bytes, last, reader.rewritten);
    reader.feeding = true;
    reader.lastChunk = last;
    return true;
}

bool XmlScanner::next() {
    if (!m_started && !start()) {
        return false;
    }
    if (m_pendingDeclaration) {
        m_pendingDeclaration = false;
        m_part = Part();
        m_part.kind = PartKind::XmlDeclaration;
        m_part.raw = m_declaration;
        m_current = &m_part;
        return true;
    }
    while (m_reader) {
        Reader &reader = *m_reader;
        // A text part may go on in the next chunk: the last part waits until another follows it or the
        // document has ended.
        const size_t queued = reader.count - reader.head;
        if (queued >= 2 || (queued == 1 && reader.finished)) {
            // Handed out where it lies: the queue's slots are only written again when the next chunk is fed.
            Part &part = reader.queue[reader.head];
            if (++reader.head == reader.count) {
                reader.head = reader.count = 0;
            }
            if (part.kind == PartKind::Text && normalize) {
                normalizeInto(reader.normalized, part.content);
                part.content.swap(reader.normalized);
                if (part.content.empty()) {
                    continue;
                }
            }
            m_current = &part;
            return true;
        }
        if (reader.finished) {
            m_current = &m_part;
            m_part = Part();
            m_reader.reset();
            return false;
        }
        // Feed the next slice. The part still waiting moves to the front, so the queue holds the parts of
        // one slice and reuses their buffers.
        for (size_t i = reader.head; i < reader.count; ++i) {
            std::swap(reader.queue[i - reader.head], reader.queue[i]);
        }
        reader.count -= reader.head;
        reader.head = 0;
        if (!reader.feeding && !readChunk()) {
            continue;
        }
        const std::string_view slice = reader.feed.substr(0, kSliceSize);
        reader.feed.remove_prefix(slice.size());
        const bool chunkEnd = reader.feed.empty();
        reader.feeding = !chunkEnd;
        const bool last = chunkEnd && reader.lastChunk;
        xmlParseChunk(reader.context, slice.data(), int(slice.size()), last ? 1 : 0);
        const bool stopped = reader.context->disableSAX != 0 || reader.context->instate == XML_PARSER_EOF;
        if (!reader.context->wellFormed) {
            fail(QCoreApplication::translate("XmlScanner", "The document is not well-formed"));
        }
        if (stopped || (chunkEnd && (last || (!recover && !m_error.isEmpty())))) {
            reader.finish(recover);
        }
    }
    return false;
}

} // namespace tidewell::platform
