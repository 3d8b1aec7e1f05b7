#include "feeds/firstuse.h"

#include <QHash>

namespace tidewell::feeds {

std::optional<int> FirstUse::use(QStringView text, int line) {
    // Past 4 G UTF-16 units of texts (no feed holds that many guids) a text is no longer kept.
    if (m_texts.size() + size_t(text.size()) >= kEmpty) {
        return std::nullopt;
    }
    if ((m_count + 1) * 4 > m_slots.size() * 3) {
        grow();
    }
    // Seeded per run, so no feed can be made to land all its texts on one slot.
    const auto hash = quint32(qHash(text, QHashSeed::globalSeed()));
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot &slot = m_slots[i];
        if (slot.length == kEmpty) {
            slot = {hash, quint32(text.size()), quint32(m_texts.size()), line};
            m_texts.insert(m_texts.end(), text.utf16(), text.utf16() + text.size());
            ++m_count;
            return std::nullopt;
        }
        if (slot.hash == hash && slot.length == size_t(text.size()) &&
            QStringView(m_texts.data() + slot.offset, slot.length) == text) {
            return slot.line;
        }
    }
}

void FirstUse::grow() {
    std::vector<Slot> old(std::max<size_t>(64, m_slots.size() * 2));
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.length != kEmpty) {
            size_t i = slot.hash & mask;
            while (m_slots[i].length != kEmpty) {
                i = (i + 1) & mask;
            }
            m_slots[i] = slot;
        }
    }
}

} // namespace tidewell::feeds
