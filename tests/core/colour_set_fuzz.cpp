// Plays arbitrary sequences of typed texts, list picks and resets on one
// colour set, as the window would, and checks after every step that nothing
// shown or copied can be corrupted.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "core/body_tag.h"
#include "core/colour_set.h"
#include "core/component_text.h"
#include "core/named_colour_list.h"
#include "recording_display.h"

namespace {

using namespace huewright;

// Hands out the fuzzer's bytes from front to back without copying them. The position stays at or
// below size, since both readers stop there, so size - at in Bytes cannot wrap round. When the
// bytes run out, Byte gives 0 and Bytes a shorter or empty view, so a step cut off in the middle
// still completes.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    bool Empty() const { return at >= size; }
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::string_view Bytes(std::size_t count) {
        count = std::min(count, size - at);
        const std::string_view bytes(reinterpret_cast<const char*>(data + at), count);
        at += count;
        return bytes;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

// Aborts instead of returning a result, because a fuzzer takes a crash as its finding and keeps
// the input that led to it. Unlike assert, it still checks when NDEBUG is defined.
void Require(bool condition, const char* what) {
    if (!condition) {
        std::cerr << "invariant broken: " << what << '\n';
        std::abort();
    }
}

// strspn counts the leading characters found in the set, so "0f" gives 1 and fails.
bool IsTwoUpperHex(const std::string& part) {
    return part.size() == 2 && std::strspn(part.c_str(), "0123456789ABCDEF") == 2;
}

void CheckInvariants(const ColourSet& colours, const testing::RecordingDisplay& display) {
    for (BodyAttribute attribute : kBodyAttributes) {
        const AttributeColour& colour = colours.Colour(attribute);
        std::string joined;
        std::int32_t packed = 0;
        for (ColourComponent component : kColourComponents) {
            const std::string& part = colour.HexPart(component);
            Require(IsTwoUpperHex(part), "hex part is two upper-case hex digits");
            const std::string& box = display.boxes[Index(attribute)][Index(component)];
            Require(box == colour.ComponentText(component), "box shows the component text");
            const unsigned value = ComponentValue(box);
            // stoul throws on a text that is no number, so the digit check above has to come
            // first.
            Require(std::stoul(part, nullptr, 16) == value, "hex part agrees with the box");
            Require(ReadComponentText(box).kind != ComponentReading::Kind::Rejected,
                    "box holds a number");
            joined += part;
            // Red lands in the lowest byte: 64, 0 and 64 give 64 + 64 * 65536 = 4194368.
            packed += static_cast<std::int32_t>(value) << (8 * Index(component));
        }
        Require(colour.attributeCode == joined && joined.size() == 6, "code joins the parts");
        Require(display.labels[Index(attribute)] == colour.attributeCode, "label shows the code");
        Require(colour.packedColour == packed, "packed colour agrees with the box");
        Require(display.preview[Index(attribute)] == packed, "preview shows the packed colour");
        Require(packed >= 0 && packed <= 16777215, "packed colour within range");
    }
    Require(BuildBodyTag(colours.AttributeCodes()).size() == 86, "tag is 86 characters");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testing::RecordingDisplay display;
    ColourSet colours(display);
    colours.ApplyDefaults();  // as the window does before anything can be typed
    Input input(data, size);
    while (!input.Empty()) {
        const std::uint8_t op = input.Byte();
        const auto attribute = static_cast<BodyAttribute>(input.Byte() % 5);
        switch (op % 3) {
        case 0: {
            const auto component = static_cast<ColourComponent>(input.Byte() % 3);
            // The inner call runs first: a length byte precedes the text, which therefore has at
            // most 255 bytes.
            const std::string_view typed = input.Bytes(input.Byte());
            // The user's typing has already put the text into the box.
            display.boxes[Index(attribute)][Index(component)] = typed;
            // When typed is no number, this call has to put the former text back into the box, or
            // the box check below fails.
            colours.SetComponentText(attribute, component, typed);
            break;
        }
        case 1: {
            // Mostly positions in and around the list, now and then any int.
            const std::uint8_t raw = input.Byte();
            // Bytes 0 to 254 give -50 to 204. For 255 the position starts at 205 and the next
            // bytes overwrite it; if too few remain, the rest of the int keeps its part of 205.
            int position = static_cast<int>(raw) - 50;
            if (raw == 255) {
                const std::string_view bytes = input.Bytes(sizeof position);
                std::memcpy(&position, bytes.data(), bytes.size());
            }
            SelectNamedColour(colours, attribute, position);
            break;
        }
        default:
            colours.ApplyDefaults();
            break;
        }
        // The checks read the boxes, labels and preview, not the call log, which would otherwise
        // grow with the input.
        display.calls.clear();
        CheckInvariants(colours, display);
    }
    return 0;
}
