#include "feeds/firstuse.h"

#include <cstring>
#include <QHash>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TIDEWELL_AES_HASH 1
#endif

namespace tidewell::feeds {

namespace {

#ifdef TIDEWELL_AES_HASH
// Two AES rounds a 16-byte block under a key made from the run's seed, as Qt hashes where it is built
// for such processors (Debian's Qt is not, and its fallback was a tenth of the validation).
__attribute__((target("aes,sse4.1"))) quint32 aesHash(QStringView text, size_t seed) {
    const auto *bytes = reinterpret_cast<const char *>(text.utf16());
    size_t left = size_t(text.size()) * sizeof(char16_t);
    const __m128i key = _mm_set_epi64x(qint64(seed ^ left), qint64(seed * 0x9E3779B97F4A7C15ull));
    __m128i state = _mm_aesenc_si128(key, key);
    for (; left >= 16; left -= 16, bytes += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
        state = _mm_aesenc_si128(_mm_aesenc_si128(_mm_xor_si128(state, block), key), key);
    }
    if (left > 0) {
        alignas(16) char tail[16] = {};
        std::memcpy(tail, bytes, left);
        const __m128i block = _mm_load_si128(reinterpret_cast<const __m128i *>(tail));
        state = _mm_aesenc_si128(_mm_aesenc_si128(_mm_xor_si128(state, block), key), key);
    }
    state = _mm_aesenc_si128(state, key);
    return quint32(_mm_cvtsi128_si32(state)) ^ quint32(_mm_extract_epi32(state, 2));
}
#endif

quint32 textHash(QStringView text) {
#ifdef TIDEWELL_AES_HASH
    static const bool aes = __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse4.1");
    if (aes) {
        return aesHash(text, QHashSeed::globalSeed());
    }
#endif
    return quint32(qHash(text, QHashSeed::globalSeed()));
}

} // namespace

std::optional<int> FirstUse::use(QStringView text, int line) {
    // Past 4 G UTF-16 units of texts (no feed holds that many guids) a text is no longer kept.
    if (m_texts.size() + size_t(text.size()) >= kEmpty) {
        return std::nullopt;
    }
    if ((m_count + 1) * 4 > m_slots.size() * 3) {
        grow();
    }
    // Seeded per run, so no feed can be made to land all its texts on one slot.
    const quint32 hash = textHash(text);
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
