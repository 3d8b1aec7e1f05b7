#pragma once

#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace tidewell::platform {
class Progress;
}

namespace tidewell::feeds {

// The validator's marker checks (plain, case-sensitive substring tests on the lines of the text, with the
// element list of items.dat) in one pass over the bytes: the text is handed over block by block, as the
// feed check reads it, and no line is kept. The per-line element check covers the lines of the trimmed
// text (from the first "<item>" line, or the second line when there is none, down to the first
// "</channel>" after it); as that range is known only at its end, the rows of both possible ranges are
// gathered until the first "<item>" decides.
class MarkerChecks final {
public:
    explicit MarkerChecks(const QStringList &elements);
    ~MarkerChecks();
    MarkerChecks(const MarkerChecks &) = delete;
    MarkerChecks &operator=(const MarkerChecks &) = delete;

    // The next bytes of the text.
    void feed(std::string_view block);
    // The end of the text: the rows in order, and whether "</channel>" is missing (the checks then end
    // early, without the per-line rows). progress gets the maximum and every position of the per-line
    // check.
    void finish(platform::Progress &progress, QStringList &rows, bool &stopped);

private:
    class Marks;
    void piece(std::string_view piece, bool lineEnds);
    void endLine();

    const QStringList m_elements;
    Marks *m_marks;
    // Line splitting across blocks.
    bool m_skipLineFeed = false; // the last line ended at a CR: an LF right after it belongs to it
    bool m_openLine = false;     // a piece of the current line was fed without its end
    // What the whole text holds.
    std::vector<bool> m_found;
    int m_starts = 0;
    int m_ends = 0;
    size_t m_line = 0; // index of the current line
    size_t m_firstItem;
    size_t m_channelEndFromItem;   // first "</channel>" at or below the first "<item>" line
    size_t m_channelEndFromSecond; // first "</channel>" below the first line
    // The per-line rows of the two ranges: while no "<item>" line is seen, of the range below the first
    // line; from it on, of the range below it.
    QStringList m_rowsWithoutItem;
    QStringList m_rowsFromItem;
    std::vector<qsizetype> m_lineElements; // scratch: the elements opened and not closed on a line
};

} // namespace tidewell::feeds
