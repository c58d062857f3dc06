/*
 * Turns the text of a component box into a value from 0 to 255 and says how the box should treat
 * it. ReadComponentText tries plain digits first, because only they can leave the typed text
 * standing. Other texts go to ReadDecimalNumber, which splits off the sign, digits and exponent,
 * and RoundAndClamp then works on the digit characters without floating point. Nothing is stored
 * between calls.
 */
#include "component_text.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace huewright {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t CountDigits(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end - from;
}

// Plain digits of any length, saturating above 255.
unsigned PlainDigitsValue(std::string_view digits) {
    unsigned value = 0;
    for (char c : digits) {
        // The cap of 256 marks the value as too large and keeps the product small: 300 runs 3, 30,
        // 256, and further digits leave it at 256.
        value = std::min(value * 10 + static_cast<unsigned>(c - '0'), 256U);
    }
    return value;
}

// The digits of a decimal mantissa with the point removed, as one sequence.
struct Mantissa {
    std::string_view integerDigits;
    std::string_view fractionDigits;

    std::size_t size() const { return integerDigits.size() + fractionDigits.size(); }
    unsigned operator[](std::size_t i) const {
        const char c =
            i < integerDigits.size() ? integerDigits[i] : fractionDigits[i - integerDigits.size()];
        return static_cast<unsigned>(c - '0');
    }
};

// Rounds mantissa x 10^exponent half away from zero and clamps it to 0..255,
// looking only at the digits that can matter, so that no length overflows.
std::uint8_t RoundAndClamp(const Mantissa& mantissa, long long exponent) {
    std::size_t first = 0;
    while (first < mantissa.size() && mantissa[first] == 0) {
        ++first;
    }
    if (first == mantissa.size()) {
        return 0;
    }
    // Digits of the value before its decimal point, counted from the first
    // significant digit.
    const long long wholeDigits = static_cast<long long>(mantissa.integerDigits.size()) + exponent -
                                  static_cast<long long>(first);
    // For 0.05e2 there is one integer digit, the exponent is 2 and two zeros are skipped, so 1 + 2
    // - 2 = 1 digit stands before the point and the result is 5.
    if (wholeDigits > 3) {
        return 255;  // at least 1000
    }
    // Zero is let through, since .5 has no whole digit but still rounds up to 1.
    if (wholeDigits < 0) {
        return 0;  // below 0.1
    }
    const auto digitAt = [&](long long i) {
        const std::size_t at = first + static_cast<std::size_t>(i);
        // Positions past the written digits read as 0, so 2e2 becomes 200.
        return at < mantissa.size() ? mantissa[at] : 0U;
    };
    unsigned whole = 0;
    for (long long i = 0; i < wholeDigits; ++i) {
        whole = whole * 10 + digitAt(i);
    }
    // The first dropped digit settles the rounding: 2.49 gives 2 and 2.5 gives 3.
    if (digitAt(wholeDigits) >= 5) {
        ++whole;
    }
    return static_cast<std::uint8_t>(std::min(whole, 255U));
}

std::optional<std::uint8_t> ReadDecimalNumber(std::string_view text) {
    const auto begin = std::find_if_not(text.begin(), text.end(), IsBlank);
    const auto end = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
    // In an empty or blank text the two searches meet or cross; past this check number[0] exists.
    if (begin >= end) {
        return std::nullopt;
    }
    const std::string_view number = text.substr(static_cast<std::size_t>(begin - text.begin()),
                                                static_cast<std::size_t>(end - begin));

    std::size_t at = 0;
    bool negative = false;
    if (number[at] == '+' || number[at] == '-') {
        negative = number[at] == '-';
        ++at;
    }
    Mantissa mantissa{number.substr(at, CountDigits(number, at)), {}};
    at += mantissa.integerDigits.size();
    if (at < number.size() && number[at] == '.') {
        ++at;
        mantissa.fractionDigits = number.substr(at, CountDigits(number, at));
        at += mantissa.fractionDigits.size();
    }
    // A lone sign or point has no digits and is rejected, while 5. and .5 pass.
    if (mantissa.size() == 0) {
        return std::nullopt;
    }

    long long exponent = 0;
    if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < number.size() && (number[at] == '+' || number[at] == '-')) {
            negativeExponent = number[at] == '-';
            ++at;
        }
        const std::size_t exponentDigits = CountDigits(number, at);
        if (exponentDigits == 0) {
            return std::nullopt;
        }
        // Far beyond any text length, yet far from overflowing when offset by one.
        constexpr long long saturation = 1'000'000'000'000'000LL;
        for (char c : number.substr(at, exponentDigits)) {
            exponent = std::min(exponent * 10 + (c - '0'), saturation);
        }
        at += exponentDigits;
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    // Leftover characters reject the whole text, as in 12px.
    if (at != number.size()) {
        return std::nullopt;
    }
    const std::uint8_t magnitude = RoundAndClamp(mantissa, exponent);
    // A negative number clamps to 0, but only after the text has proved to be a number.
    return negative ? std::uint8_t{0} : magnitude;
}

}  // namespace

ComponentReading ReadComponentText(std::string_view text) {
    // all_of is true for an empty text, hence the separate test. Leading zeros count as plain
    // digits, so 007 is kept as typed with the value 7.
    if (!text.empty() && std::all_of(text.begin(), text.end(), IsDigit)) {
        const unsigned value = PlainDigitsValue(text);
        if (value > 255) {
            return {ComponentReading::Kind::Replaced, 255};
        }
        return {ComponentReading::Kind::AsTyped, static_cast<std::uint8_t>(value)};
    }
    if (const auto value = ReadDecimalNumber(text)) {
        return {ComponentReading::Kind::Replaced, *value};
    }
    return {ComponentReading::Kind::Rejected, 0};
}

std::uint8_t ComponentValue(std::string_view text) { return ReadComponentText(text).value; }

}  // namespace huewright
