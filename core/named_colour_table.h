#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "body_attribute.h"

namespace huewright {

struct NamedColour {
    std::string_view displayName;
    Rgb colour;
};

// The named colours of every list, in list order: row k is list position k
// (position 0 is each list's default entry). The values are the web's
// standard colour keywords; the 16 names marked " *" are the HTML 4 colours.
// "Springreen" and "Steelbue" are spelt as users have always seen them, and
// stand for springgreen and steelblue.
// clang-format off
inline constexpr std::array<NamedColour, 140> kNamedColourTable{{
    {"Aliceblue",            {240, 248, 255}},  //   1  #F0F8FF
    {"Antiquewhite",         {250, 235, 215}},  //   2  #FAEBD7
    {"Aqua *",               {  0, 255, 255}},  //   3  #00FFFF
    {"Aquamarine",           {127, 255, 212}},  //   4  #7FFFD4
    {"Azure",                {240, 255, 255}},  //   5  #F0FFFF
    {"Beige",                {245, 245, 220}},  //   6  #F5F5DC
    {"Bisque",               {255, 228, 196}},  //   7  #FFE4C4
    {"Black *",              {  0,   0,   0}},  //   8  #000000
    {"Blanchedalmond",       {255, 235, 205}},  //   9  #FFEBCD
    {"Blue *",               {  0,   0, 255}},  //  10  #0000FF
    {"Blueviolet",           {138,  43, 226}},  //  11  #8A2BE2
    {"Brown",                {165,  42,  42}},  //  12  #A52A2A
    {"Burlywood",            {222, 184, 135}},  //  13  #DEB887
    {"CadetBlue",            { 95, 158, 160}},  //  14  #5F9EA0
    {"Chartreuse",           {127, 255,   0}},  //  15  #7FFF00
    {"Chocolate",            {210, 105,  30}},  //  16  #D2691E
    {"Coral",                {255, 127,  80}},  //  17  #FF7F50
    {"Cornflowerblue",       {100, 149, 237}},  //  18  #6495ED
    {"Cornsilk",             {255, 248, 220}},  //  19  #FFF8DC
    {"Crimson",              {220,  20,  60}},  //  20  #DC143C
    {"Cyan",                 {  0, 255, 255}},  //  21  #00FFFF
    {"Darkblue",             {  0,   0, 139}},  //  22  #00008B
    {"Darkcyan",             {  0, 139, 139}},  //  23  #008B8B
    {"Darkgoldenrod",        {184, 134,  11}},  //  24  #B8860B
    {"Darkgray",             {169, 169, 169}},  //  25  #A9A9A9
    {"Darkgreen",            {  0, 100,   0}},  //  26  #006400
    {"Darkkhaki",            {189, 183, 107}},  //  27  #BDB76B
    {"Darkmagenta",          {139,   0, 139}},  //  28  #8B008B
    {"Darkolivegreen",       { 85, 107,  47}},  //  29  #556B2F
    {"Darkorange",           {255, 140,   0}},  //  30  #FF8C00
    {"Darkorchid",           {153,  50, 204}},  //  31  #9932CC
    {"Darkred",              {139,   0,   0}},  //  32  #8B0000
    {"Darksalmon",           {233, 150, 122}},  //  33  #E9967A
    {"Darkseagreen",         {143, 188, 143}},  //  34  #8FBC8F
    {"Darkslateblue",        { 72,  61, 139}},  //  35  #483D8B
    {"Darkslategray",        { 47,  79,  79}},  //  36  #2F4F4F
    {"Darkturquoise",        {  0, 206, 209}},  //  37  #00CED1
    {"Darkviolet",           {148,   0, 211}},  //  38  #9400D3
    {"Deeppink",             {255,  20, 147}},  //  39  #FF1493
    {"Deepskyblue",          {  0, 191, 255}},  //  40  #00BFFF
    {"Dimgray",              {105, 105, 105}},  //  41  #696969
    {"Dodgerblue",           { 30, 144, 255}},  //  42  #1E90FF
    {"Firebrick",            {178,  34,  34}},  //  43  #B22222
    {"Floralwhite",          {255, 250, 240}},  //  44  #FFFAF0
    {"Forestgreen",          { 34, 139,  34}},  //  45  #228B22
    {"Fuchsia *",            {255,   0, 255}},  //  46  #FF00FF
    {"Gainsboro",            {220, 220, 220}},  //  47  #DCDCDC
    {"Ghostwhite",           {248, 248, 255}},  //  48  #F8F8FF
    {"Gold",                 {255, 215,   0}},  //  49  #FFD700
    {"Goldenrod",            {218, 165,  32}},  //  50  #DAA520
    {"Gray *",               {128, 128, 128}},  //  51  #808080
    {"Green *",              {  0, 128,   0}},  //  52  #008000
    {"Greenyellow",          {173, 255,  47}},  //  53  #ADFF2F
    {"Honeydew",             {240, 255, 240}},  //  54  #F0FFF0
    {"Hotpink",              {255, 105, 180}},  //  55  #FF69B4
    {"Indianred",            {205,  92,  92}},  //  56  #CD5C5C
    {"Indigo",               { 75,   0, 130}},  //  57  #4B0082
    {"Ivory",                {255, 255, 240}},  //  58  #FFFFF0
    {"Khaki",                {240, 230, 140}},  //  59  #F0E68C
    {"Lavender",             {230, 230, 250}},  //  60  #E6E6FA
    {"Lavenderblush",        {255, 240, 245}},  //  61  #FFF0F5
    {"Lawngreen",            {124, 252,   0}},  //  62  #7CFC00
    {"Lemonchiffon",         {255, 250, 205}},  //  63  #FFFACD
    {"Lightblue",            {173, 216, 230}},  //  64  #ADD8E6
    {"Lightcoral",           {240, 128, 128}},  //  65  #F08080
    {"Lightcyan",            {224, 255, 255}},  //  66  #E0FFFF
    {"Lightgoldenrodyellow", {250, 250, 210}},  //  67  #FAFAD2
    {"Lightgreen",           {144, 238, 144}},  //  68  #90EE90
    {"Lightgrey",            {211, 211, 211}},  //  69  #D3D3D3
    {"Lightpink",            {255, 182, 193}},  //  70  #FFB6C1
    {"Lightsalmon",          {255, 160, 122}},  //  71  #FFA07A
    {"Lightseagreen",        { 32, 178, 170}},  //  72  #20B2AA
    {"Lightskyblue",         {135, 206, 250}},  //  73  #87CEFA
    {"Lightslategray",       {119, 136, 153}},  //  74  #778899
    {"Lightsteelblue",       {176, 196, 222}},  //  75  #B0C4DE
    {"Lightyellow",          {255, 255, 224}},  //  76  #FFFFE0
    {"Lime *",               {  0, 255,   0}},  //  77  #00FF00
    {"Limegreen",            { 50, 205,  50}},  //  78  #32CD32
    {"Linen",                {250, 240, 230}},  //  79  #FAF0E6
    {"Magenta",              {255,   0, 255}},  //  80  #FF00FF
    {"Maroon *",             {128,   0,   0}},  //  81  #800000
    {"Mediumaquamarine",     {102, 205, 170}},  //  82  #66CDAA
    {"Mediumblue",           {  0,   0, 205}},  //  83  #0000CD
    {"Mediumorchid",         {186,  85, 211}},  //  84  #BA55D3
    {"Mediumpurple",         {147, 112, 219}},  //  85  #9370DB
    {"Mediumseagreen",       { 60, 179, 113}},  //  86  #3CB371
    {"Mediumslateblue",      {123, 104, 238}},  //  87  #7B68EE
    {"Mediumspringgreen",    {  0, 250, 154}},  //  88  #00FA9A
    {"Mediumturquoise",      { 72, 209, 204}},  //  89  #48D1CC
    {"Mediumvioletred",      {199,  21, 133}},  //  90  #C71585
    {"Midnightblue",         { 25,  25, 112}},  //  91  #191970
    {"Mintcream",            {245, 255, 250}},  //  92  #F5FFFA
    {"Mistyrose",            {255, 228, 225}},  //  93  #FFE4E1
    {"Moccasin",             {255, 228, 181}},  //  94  #FFE4B5
    {"Navajowhite",          {255, 222, 173}},  //  95  #FFDEAD
    {"Navy *",               {  0,   0, 128}},  //  96  #000080
    {"Oldlace",              {253, 245, 230}},  //  97  #FDF5E6
    {"Olive *",              {128, 128,   0}},  //  98  #808000
    {"Olivedrab",            {107, 142,  35}},  //  99  #6B8E23
    {"Orange",               {255, 165,   0}},  // 100  #FFA500
    {"Orangered",            {255,  69,   0}},  // 101  #FF4500
    {"Orchid",               {218, 112, 214}},  // 102  #DA70D6
    {"Palegoldenrod",        {238, 232, 170}},  // 103  #EEE8AA
    {"Palegreen",            {152, 251, 152}},  // 104  #98FB98
    {"Paleturquoise",        {175, 238, 238}},  // 105  #AFEEEE
    {"Palevioletred",        {219, 112, 147}},  // 106  #DB7093
    {"Papayawhip",           {255, 239, 213}},  // 107  #FFEFD5
    {"Peachpuff",            {255, 218, 185}},  // 108  #FFDAB9
    {"Peru",                 {205, 133,  63}},  // 109  #CD853F
    {"Pink",                 {255, 192, 203}},  // 110  #FFC0CB
    {"Plum",                 {221, 160, 221}},  // 111  #DDA0DD
    {"Powderblue",           {176, 224, 230}},  // 112  #B0E0E6
    {"Purple *",             {128,   0, 128}},  // 113  #800080
    {"Red *",                {255,   0,   0}},  // 114  #FF0000
    {"Rosybrown",            {188, 143, 143}},  // 115  #BC8F8F
    {"Royalblue",            { 65, 105, 225}},  // 116  #4169E1
    {"Saddlebrown",          {139,  69,  19}},  // 117  #8B4513
    {"Salmon",               {250, 128, 114}},  // 118  #FA8072
    {"Sandybrown",           {244, 164,  96}},  // 119  #F4A460
    {"Seagreen",             { 46, 139,  87}},  // 120  #2E8B57
    {"Seashell",             {255, 245, 238}},  // 121  #FFF5EE
    {"Sienna",               {160,  82,  45}},  // 122  #A0522D
    {"Silver *",             {192, 192, 192}},  // 123  #C0C0C0
    {"Skyblue",              {135, 206, 235}},  // 124  #87CEEB
    {"Slateblue",            {106,  90, 205}},  // 125  #6A5ACD
    {"Slategray",            {112, 128, 144}},  // 126  #708090
    {"Snow",                 {255, 250, 250}},  // 127  #FFFAFA
    {"Springreen",           {  0, 255, 127}},  // 128  #00FF7F
    {"Steelbue",             { 70, 130, 180}},  // 129  #4682B4
    {"Tan",                  {210, 180, 140}},  // 130  #D2B48C
    {"Teal *",               {  0, 128, 128}},  // 131  #008080
    {"Thistle",              {216, 191, 216}},  // 132  #D8BFD8
    {"Tomato",               {255,  99,  71}},  // 133  #FF6347
    {"Turquoise",            { 64, 224, 208}},  // 134  #40E0D0
    {"Violet",               {238, 130, 238}},  // 135  #EE82EE
    {"Wheat",                {245, 222, 179}},  // 136  #F5DEB3
    {"White *",              {255, 255, 255}},  // 137  #FFFFFF
    {"Whitesmoke",           {245, 245, 245}},  // 138  #F5F5F5
    {"Yellow *",             {255, 255,   0}},  // 139  #FFFF00
    {"Yellowgreen",          {154, 205,  50}},  // 140  #9ACD32
}};
// clang-format on

// "Aqua *" writes its red component as "00", unlike every other row.
inline constexpr int kAquaPosition = 3;

static_assert(kNamedColourTable[kAquaPosition - 1].displayName == "Aqua *");
static_assert(std::count_if(kNamedColourTable.begin(), kNamedColourTable.end(),
                            [](const NamedColour& row) {
                                return row.displayName.ends_with(" *");
                            }) == 16);
static_assert(kNamedColourTable.back().displayName == "Yellowgreen");

}  // namespace huewright
