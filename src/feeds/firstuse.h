#pragma once

#include <optional>
#include <QStringView>
#include <vector>

namespace tidewell::feeds {

// The texts met so far, each with the line of its first use: the guids and the media addresses of a feed,
// where one used twice is a finding. The texts lie one after the other in one buffer and the table holds
// their hashes and places only, so 100,000 of them cost no allocation each and growing the table hashes
// nothing again.
class FirstUse final {
public:
    // The line text was first used on; nullopt when it is new, and it is kept with line.
    std::optional<int> use(QStringView text, int line);

private:
    // 16 bytes, so the table's random reads touch few cache lines.
    struct Slot {
        quint32 hash = 0;
        quint32 length = kEmpty;
        quint32 offset = 0;
        int line = 0;
    };
    static constexpr quint32 kEmpty = 0xFFFFFFFF;
    void grow();

    std::vector<char16_t> m_texts;
    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

} // namespace tidewell::feeds
