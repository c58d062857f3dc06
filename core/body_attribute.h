#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace huewright {

// The five colour attributes of the tag, in the order they are stored,
// listed, laid out and written everywhere.
enum class BodyAttribute { BGCOLOR, TEXT, LINK, ALINK, VLINK };

enum class ColourComponent { Red, Green, Blue };

inline constexpr std::array<BodyAttribute, 5> kBodyAttributes{
    BodyAttribute::BGCOLOR, BodyAttribute::TEXT, BodyAttribute::LINK, BodyAttribute::ALINK,
    BodyAttribute::VLINK};

inline constexpr std::array<ColourComponent, 3> kColourComponents{
    ColourComponent::Red, ColourComponent::Green, ColourComponent::Blue};

constexpr std::size_t Index(BodyAttribute attribute) { return static_cast<std::size_t>(attribute); }

constexpr std::size_t Index(ColourComponent component) {
    return static_cast<std::size_t>(component);
}

// The attribute's keyword in the tag, which is also its enumerator's name.
constexpr std::string_view Keyword(BodyAttribute attribute) {
    constexpr std::array<std::string_view, 5> keywords{"BGCOLOR", "TEXT", "LINK", "ALINK", "VLINK"};
    return keywords[Index(attribute)];
}

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    constexpr std::uint8_t operator[](ColourComponent component) const {
        return component == ColourComponent::Red     ? red
               : component == ColourComponent::Green ? green
                                                     : blue;
    }
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// Red in the lowest byte, then green, then blue: the layout in which the
// window toolkit of old took its colours, and in which the preview is painted.
constexpr std::int32_t PackColour(Rgb colour) {
    return colour.red + 256 * colour.green + 65536 * colour.blue;
}

constexpr Rgb UnpackColour(std::int32_t packed) {
    return {static_cast<std::uint8_t>(packed & 0xFF),
            static_cast<std::uint8_t>((packed >> 8) & 0xFF),
            static_cast<std::uint8_t>((packed >> 16) & 0xFF)};
}

// The colour each attribute starts with and returns to on Reset Defaults.
constexpr Rgb DefaultColour(BodyAttribute attribute) {
    constexpr std::array<Rgb, 5> defaults{{
        {255, 255, 255},  // BGCOLOR: white
        {0, 0, 0},        // TEXT: black
        {0, 0, 255},      // LINK: blue
        {255, 0, 0},      // ALINK: red
        {64, 0, 64},      // VLINK: dark purple
    }};
    return defaults[Index(attribute)];
}

}  // namespace huewright
