/*
 * Runs the engine's number parsing and writing beside std::from_chars and std::to_chars and
 * demands the same result. standardParse and standardText wrap the library calls so that both
 * sides have the same shape: an optional number for reading, a string for writing. Chosen edge
 * cases come first, then all powers of two in range and pseudo-random bit patterns, which are also
 * read back to their starting value.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/NumberText.h"

using namespace engine;

namespace {

// The native standard library has the floating-point charconv that the browser
// build lacks: ours must agree with it exactly.
template <class T>
std::optional<T> standardParse(std::string_view text) {
    // Succeeds just when the whole text was consumed and the result is finite. "1e5x" stops at the
    // x and is refused; "inf" is valid for from_chars, so the isfinite test has to turn it away.
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class T>
std::string standardText(T value) {
    std::array<char, 512> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminating zero, so the string is cut at the returned end pointer.
    return std::string(buffer.data(), result.ptr);
}

TEST(NumberText, ReadsWhatFromCharsReadsAndRefusesTheRest) {
    // Both types read the same texts because their limits differ: 3.5e38 is an ordinary double but
    // too large for a float, and 1e-46 is too small for one. The last entry is a digit outside
    // ASCII.
    for (const char* text : {"0",
                             "-0",
                             "1",
                             "-1.5",
                             "0.016666666666666666",
                             ".5",
                             "5.",
                             "-.25",
                             "1e3",
                             "1E3",
                             "2.5e-3",
                             "1e+2",
                             "007",
                             "123456789012345678901234567890",
                             "1e308",
                             "1e309",
                             "1e-320",
                             "1e-400",
                             "4.9e-324",
                             "3.4e38",
                             "3.5e38",
                             "1e-45",
                             "1e-46",
                             "",
                             "-",
                             "+1",
                             " 1",
                             "1 ",
                             "1e",
                             "1e+",
                             ".",
                             "-.",
                             "e5",
                             "0x10",
                             "inf",
                             "-inf",
                             "nan",
                             "infinity",
                             "1.2.3",
                             "1,5",
                             "--1",
                             "1e5x",
                             "١"}) {
        // Two empty optionals compare equal, so this line checks refusals as well as values.
        EXPECT_EQ(parseDouble(text), standardParse<double>(text)) << "double '" << text << "'";
        EXPECT_EQ(parseFloat(text), standardParse<float>(text)) << "float '" << text << "'";
    }
    // These expectations are written out, so they hold the parser to known results without going
    // through the library.
    EXPECT_EQ(parseDouble("-12.5"), -12.5);
    EXPECT_EQ(parseFloat("0.1"), 0.1f);
    EXPECT_FALSE(parseDouble("1e309"));
}

TEST(NumberText, WritesWhatToCharsWrites) {
    // The list includes both zeros, the smallest subnormal and smallest normal double, the largest
    // double, and 2^53 + 1, which a double cannot hold and rounds to 2^53.
    for (double value : {0.0,
                         -0.0,
                         1.0,
                         -1.0,
                         0.5,
                         0.1,
                         1.0 / 3,
                         1.0 / 60,
                         100.0,
                         1e4,
                         1e5,
                         123456.0,
                         1e15,
                         1e16,
                         1e17,
                         1e21,
                         1e22,
                         1e23,
                         123456789012345678.0,
                         9007199254740993.0,
                         0.0001,
                         0.00001,
                         1.5e-7,
                         5e-324,
                         2.2250738585072014e-308,
                         std::numeric_limits<double>::max(),
                         640.25,
                         1279.999}) {
        EXPECT_EQ(shortestText(value), standardText(value)) << value;
    }
    // Floats need their own run: 0.1f is written "0.1", while the same value widened to double
    // needs 0.10000000149011612 to be read back exactly.
    for (float value : {0.0f, -0.0f, 1.0f, 0.1f, 1.0f / 3, 0.7071f, 123456792.0f, 1e10f, 3.4028235e38f, 1e-45f, 1e-38f, 959.5f}) {
        EXPECT_EQ(shortestText(value), standardText(value)) << value;
    }
    // The shorter notation wins: "1e+05" has five characters, "100000" has six.
    EXPECT_EQ(shortestText(1e5), "1e+05");
    EXPECT_EQ(shortestText(0.25f), "0.25");
}

// Every power of two (where the round-trip interval is lopsided) and a spread
// of random bit patterns, each written as to_chars would and read back exactly.
TEST(NumberText, RoundTripsLikeToCharsAcrossTheRange) {
    // The bounds are the exponents of the smallest subnormal and the largest power of two in a
    // double; the float loop below does the same with -149 and 127.
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double value = std::ldexp(1.0, exponent);
        ASSERT_EQ(shortestText(value), standardText(value)) << "2^" << exponent;
    }
    for (int exponent = -149; exponent <= 127; ++exponent) {
        const float value = std::ldexp(1.0f, exponent);
        ASSERT_EQ(shortestText(value), standardText(value)) << "2^" << exponent;
    }
    // The seed is fixed and the generator's output is set by the standard, so a failure comes back
    // on the next run.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Taking raw bits as a number spreads the values over all exponents, which a uniform range
        // would not do.
        const auto d = std::bit_cast<double>(random());
        const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Some patterns are infinities or NaNs; the parser refuses such values and a NaN does not
        // even equal itself, so they are skipped.
        if (std::isfinite(d)) {
            const std::string text = shortestText(d);
            ASSERT_EQ(text, standardText(d));
            ASSERT_EQ(parseDouble(text), d) << text;
        }
        if (std::isfinite(f)) {
            const std::string text = shortestText(f);
            ASSERT_EQ(text, standardText(f));
            ASSERT_EQ(parseFloat(text), f) << text;
        }
    }
}

}  // namespace
