/*
 * Splits a text into the [start, end) spans of its runs of non-blank characters. It then finds by
 * linear scan which span holds or follows a position.
 */
#include "platform/agent/engine/Words.h"

namespace agent::engine {

std::vector<std::pair<int, int>> WordSpans(const QString& text) {
    std::vector<std::pair<int, int>> out;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        while (i < n && text[i].isSpace()) ++i;
        const int start = i;
        while (i < n && !text[i].isSpace()) ++i;
        if (i > start) out.emplace_back(start, i);
    }
    return out;
}

int WordAt(const std::vector<std::pair<int, int>>& words, int pos) {
    for (size_t i = 0; i < words.size(); ++i)
        if (pos < words[i].second) return int(i);
    return int(words.size());
}

}  // namespace agent::engine
