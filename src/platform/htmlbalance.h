#pragma once

#include <QString>

namespace tidewell::platform {

// An HTML fragment (an entry's body) made safe to place inside a page: every element it opens is closed
// before the fragment ends and no end tag closes an element of the page around it, a comment that never
// ends and a '<' that starts no tag are shown as text, and a paragraph is closed where a block starts, as
// HTML5 parsers do. Balanced markup comes back unchanged, byte for byte.
QString balancedHtml(const QString &html);

} // namespace tidewell::platform
