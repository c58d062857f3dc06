// Prints the five default codes, BGCOLOR's first, as the program shows them
// ("FFFFFF 000000 ..."), from the core's DefaultColour: the shell tests take
// the defaults from here, so that they follow a change of a default.

#include <cstdio>

#include "core/body_attribute.h"

int main() {
    const char* separator = "";
    for (const huewright::BodyAttribute attribute : huewright::kBodyAttributes) {
        const huewright::Rgb colour = huewright::DefaultColour(attribute);
        std::printf("%s%02X%02X%02X", separator, colour.red, colour.green, colour.blue);
        separator = " ";
    }
    std::printf("\n");
    return 0;
}
