/*
 * Checks how wrapText splits text into lines of a given width. Each case pairs a text and a width
 * with the expected lines, and tenPerCharacter stands in for a font, so a width of 90 simply means
 * nine characters.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/TextWrap.h"

using namespace engine;

namespace {

// Every character (not byte) is 10 wide.
float tenPerCharacter(std::string_view s) {
    // UTF-8 continuation bytes have the top bits 10 and add nothing, so "ää" is four bytes but 20
    // wide.
    float w = 0;
    for (char c : s) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) w += 10;
    }
    return w;
}

struct WrapCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << '"' << c.text << "\" in " << c.width; }

class TextWrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapping, BreaksAtSpacesAndInsideWordsTooLongForALine) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(wrapText(c.text, c.width, tenPerCharacter), c.lines) << c.text;
}

using Lines = std::vector<std::string>;

// In 90, "one two" takes 70 and "three" would make it 130, so it moves down; "three four" needs
// 100 and splits too. A line exactly as wide as the limit stays whole, runs of spaces shrink to
// one, and an empty line in the text stays an empty line.
INSTANTIATE_TEST_SUITE_P(Cases, TextWrapping,
                         ::testing::Values(WrapCase{"short", 100, Lines{"short"}}, WrapCase{"", 100, Lines{""}},
                                           WrapCase{"one two three four", 90, Lines{"one two", "three", "four"}},
                                           WrapCase{"fits exactly", 120, Lines{"fits exactly"}},
                                           WrapCase{"spaces   between  words", 200, Lines{"spaces between words"}},
                                           WrapCase{"a scenes/Haukila.json: bad", 60, Lines{"a", "scenes", "/Hauki", "la.jso", "n: bad"}},
                                           WrapCase{"first\nsecond line\n\nlast", 70, Lines{"first", "second", "line", "", "last"}},
                                           // Multi-byte characters are never split.
                                           WrapCase{"ääääää", 30, Lines{"äää", "äää"}},
                                           // Wider than a line on its own: one character per line still makes progress.
                                           WrapCase{"abc", 5, Lines{"a", "b", "c"}}));

}  // namespace
