// libFuzzer target for the readers of the other feed formats (built once per format: Atom, RDF, JSON
// Feed): the bytes, as a file, are read as the RSS parts they map onto. Any bytes must end in parts or a
// refusal with its reason; the parts must be those of a document (rss, then channel, start and end tags
// paired or a start tag closed with its text, no level skipped, every start tag's name not empty); never a
// crash, a read past the input, a hang, or more parts or memory than the input can justify.

#include "feeds/feedformat.h"

#include <cstdint>
#include <cstdlib>
#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>

using tidewell::feeds::ConvertedFeed;
using tidewell::feeds::FeedFormat;
using tidewell::platform::XmlScanner;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryFile file; // one file for the run, rewritten for every input
    if (!file.isOpen() && !file.open()) {
        std::abort();
    }
    file.resize(0);
    file.seek(0);
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.flush();

    ConvertedFeed feed(file.fileName(), FeedFormat::TIDEWELL_FUZZ_FORMAT,
                       QStringLiteral("http://a.example/f/"));
    std::vector<std::string> open;
    size_t parts = 0;
    int depth = -1; // of the part before
    while (feed.next()) {
        const XmlScanner::Part &part = feed.part();
        if (++parts > 16 * size + 64) {
            std::abort(); // more parts than the input can make
        }
        if (parts == 1 && (part.kind != XmlScanner::PartKind::StartTag || part.name != "rss")) {
            std::abort();
        }
        if (parts == 2 && part.name != "channel") {
            std::abort();
        }
        if (parts > 1 && (open.empty() || part.depth > depth + 1 || part.depth < 0)) {
            std::abort(); // a part after the document's end, or a level skipped
        }
        switch (part.kind) {
        case XmlScanner::PartKind::StartTag:
        case XmlScanner::PartKind::EmptyTag:
            if (part.name.empty() || part.depth != int(open.size())) {
                std::abort();
            }
            if (part.kind == XmlScanner::PartKind::StartTag && !part.closed) {
                open.push_back(part.name); // a closed one brings its text and end tag with it
            }
            break;
        case XmlScanner::PartKind::EndTag:
            if (open.empty() || open.back() != part.name || part.depth != int(open.size()) - 1) {
                std::abort(); // an end tag always closes the innermost open element
            }
            open.pop_back();
            break;
        case XmlScanner::PartKind::Text:
            if (part.depth != int(open.size()) || part.content.empty()) {
                std::abort();
            }
            break;
        default:
            std::abort(); // the readers make elements and text only
        }
        depth = part.depth;
    }
    if (!open.empty()) {
        std::abort(); // every document ends closed
    }
    if (parts == 0 && feed.readable().ok()) {
        std::abort(); // a refused document always says why
    }
    return 0;
}
