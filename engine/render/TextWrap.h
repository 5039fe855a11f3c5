#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Breaks text into lines no wider than `maxWidth`, at spaces where it can
// and inside a word (between UTF-8 characters) where one word alone is too
// wide, such as a long file path. Line breaks in the text are kept.
// `width` measures a piece of text.
std::vector<std::string> wrapText(std::string_view text, float maxWidth, const std::function<float(std::string_view)>& width);

}  // namespace engine
