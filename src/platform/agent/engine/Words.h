#pragma once
// Words of a text as the balloon reveals them: runs of non-blank characters.

#include <QString>
#include <utility>
#include <vector>

namespace agent::engine {

// [start, end) of every word.
std::vector<std::pair<int, int>> WordSpans(const QString& text);
// The index of the word that holds (or, in a gap, follows) a position; the word count when none.
int WordAt(const std::vector<std::pair<int, int>>& words, int pos);

}  // namespace agent::engine
