#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Decimal text for floating-point numbers, written and read alike with every
// standard library the game is built with (the browser build's has no
// floating-point std::from_chars or std::to_chars).

// The number that the whole of `text` spells, in std::from_chars's plain
// decimal form ("-12.5", "3e-2", ".5"; no sign '+', blanks or hex), rounded to
// the nearest value; none when anything is left over, or the value is not
// finite or out of range.
std::optional<double> parseDouble(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

// The shortest text that parseDouble (or parseFloat) reads back as exactly
// `value`, laid out as std::to_chars lays it out: fixed or scientific,
// whichever is shorter, fixed on a tie ("0.25", "1e+05", "-0").
std::string shortestText(double value);
std::string shortestText(float value);

}  // namespace engine
