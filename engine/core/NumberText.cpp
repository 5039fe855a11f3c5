#include "engine/core/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` is from_chars's plain decimal form: strtod alone would also take
// leading blanks, a '+', hex and words such as "inf".
bool isDecimal(std::string_view text) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        return i - start;
    };
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

// strtod and strtof round correctly, as from_chars does; the game never changes
// the C locale, so the decimal point is '.'.
template <class T>
std::optional<T> parse(std::string_view text) {
    if (!isDecimal(text)) return std::nullopt;
    const std::string copy(text);
    errno = 0;
    const T value = [&] {
        if constexpr (std::is_same_v<T, float>) {
            return std::strtof(copy.c_str(), nullptr);
        } else {
            return std::strtod(copy.c_str(), nullptr);
        }
    }();
    // Too small for even the smallest subnormal, or too large: from_chars refuses both.
    if (errno == ERANGE && (value == 0 || !std::isfinite(value))) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// The digits of the nearest `precision`-digit decimal and its power of ten
// (value = d.ddd x 10^exponent), from printf's correctly rounded %e.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal decimalOf(double magnitude, int precision) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, magnitude);
    const std::string_view text = buffer;
    const std::size_t e = text.find('e');
    Decimal d;
    for (char c : text.substr(0, e)) {
        if (isDigit(c)) d.digits += c;
    }
    d.exponent = std::atoi(buffer + e + 1);
    return d;
}

// The next decimal up with as many digits ("1.99" -> "2.00" keeps its count: "200", one power up).
Decimal nextUp(Decimal d) {
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    } else {
        ++d.digits[i - 1];
    }
    return d;
}

// The texts below are appended piece by piece: GCC 12 at -O3 falsely flags the
// same concatenation with + under -Wrestrict.
template <class T>
bool readsBackAs(const Decimal& d, T magnitude) {
    const std::string_view digits = d.digits;
    std::string text(digits.substr(0, 1));
    text += '.';
    text += digits.substr(1);
    text += 'e';
    text += std::to_string(d.exponent);
    return parse<T>(text) == magnitude;
}

template <class T>
std::string shortest(T value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    const T magnitude = std::fabs(value);
    if (magnitude == 0) return sign + "0";

    // The fewest digits that read back as the same value. Just above a power of
    // two the values below lie twice as close, so the nearest decimal can miss
    // on that side while the next one up still reads back.
    Decimal d;
    for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
        d = decimalOf(magnitude, precision);
        if (readsBackAs(d, magnitude)) break;
        if (const Decimal up = nextUp(d); readsBackAs(up, magnitude)) {
            d = up;
            break;
        }
    }
    const int count = static_cast<int>(d.digits.size());

    std::string scientific = d.digits.substr(0, 1);
    if (count > 1) {
        scientific += '.';
        scientific += std::string_view(d.digits).substr(1);
    }
    const int power = std::abs(d.exponent);
    scientific += std::string(d.exponent < 0 ? "e-" : "e+") + (power < 10 ? "0" : "") + std::to_string(power);

    std::string fixed;
    if (d.exponent >= count - 1) {
        // A whole number: its exact digits, which are the closest of that many.
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(magnitude));
        fixed = buffer;
    } else if (d.exponent >= 0) {
        fixed =
            d.digits.substr(0, static_cast<std::size_t>(d.exponent) + 1) + "." + d.digits.substr(static_cast<std::size_t>(d.exponent) + 1);
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

std::optional<double> parseDouble(std::string_view text) { return parse<double>(text); }
std::optional<float> parseFloat(std::string_view text) { return parse<float>(text); }

std::string shortestText(double value) { return shortest(value); }
std::string shortestText(float value) { return shortest(value); }

}  // namespace engine
