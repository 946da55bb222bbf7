// SPDX-License-Identifier: GPL-3.0-or-later
// The three save layouts, byte for byte.
#include "export/layouts.h"

#include <gtest/gtest.h>

#include "support/text_codec.h"

namespace zelkor {
namespace {

using zelkor_test::cp1251_of;
constexpr int x = muted;

// One fingering with its three expected files. A Cyrillic letter takes two bytes in these UTF-8
// literals, so they are converted before comparing and their own lengths are not the expected byte
// counts.
struct example {
  const char* chord_text;  // UTF-8
  // Index 0 is string 1, the high E. The text and full layouts list the strings in this order; the
  // grid runs the other way, with string 6 leftmost.
  fingering frets;
  const char* text;  // the expected files, UTF-8, line feeds included
  const char* reduced;
  const char* full;
  // The first row's text: 8 bytes of label, 1 of chord name, 16 of string list, 8 of bracketed
  // frets and a line feed make 34.
  std::size_t text_size, reduced_size, full_size;  // in Windows-1251 bytes
};

// The grid starts at the lowest fret, but not below 1, and ends one row past the highest: frets 3
// to 5 give rows 3 to 6. A muted string shows its x in the first row only. On the full diagram
// fret n marks the nth of 14 cells, and a mute puts its x in the first.
const example examples[] = {
    {"A",
     {{0, 2, 2, 2, 0, 0}},
     "Аккорд: A (E,B,G,D,A,E): (022200)\n",
     "Аккорд: A (E,B,G,D,A,E): \n"
     "    1  | | | | | | \n"
     "    2  | | * * * | \n"
     "    3  | | | | | | \n",
     "Аккорд: A\n"
     "E --------------\n"
     "B -*------------\n"
     "G -*------------\n"
     "D -*------------\n"
     "A --------------\n"
     "E --------------\n",
     34,
     86,
     112},
    {"C",
     {{0, 1, 0, 2, 3, x}},
     "Аккорд: C (E,B,G,D,A,E): (01023x)\n",
     "Аккорд: C (E,B,G,D,A,E): \n"
     "    1  x | | | * | \n"
     "    2  | | * | | | \n"
     "    3  | * | | | | \n"
     "    4  | | | | | | \n",
     "Аккорд: C\n"
     "E --------------\n"
     "B *-------------\n"
     "G --------------\n"
     "D -*------------\n"
     "A --*-----------\n"
     "E x-------------\n",
     34,
     106,
     112},
    {"G",
     {{3, 3, 4, 5, 5, 3}},
     "Аккорд: G (E,B,G,D,A,E): (334553)\n",
     "Аккорд: G (E,B,G,D,A,E): \n"
     "    3  * | | | * * \n"
     "    4  | | | * | | \n"
     "    5  | * * | | | \n"
     "    6  | | | | | | \n",
     "Аккорд: G\n"
     "E --*-----------\n"
     "B --*-----------\n"
     "G ---*----------\n"
     "D ----*---------\n"
     "A ----*---------\n"
     "E --*-----------\n",
     34,
     106,
     112},
    {"A",
     {{9, 10, 9, 11, 12, 9}},
     "Аккорд: A (E,B,G,D,A,E): (910911129)\n",
     "Аккорд: A (E,B,G,D,A,E): \n"
     "    9  * | | * | * \n"
     "    10  | | | | * | \n"
     "    11  | | * | | | \n"
     "    12  | * | | | | \n"
     "    13  | | | | | | \n",
     "Аккорд: A\n"
     "E --------*-----\n"
     "B ---------*----\n"
     "G --------*-----\n"
     "D ----------*---\n"
     "A -----------*--\n"
     "E --------*-----\n",
     37,
     130,
     112},
    {"неизвестен",
     {{x, x, x, x, x, x}},
     "Аккорд: неизвестен (E,B,G,D,A,E): (xxxxxx)\n",
     "Аккорд: неизвестен (E,B,G,D,A,E): \n"
     "    1  x x x x x x \n",
     "Аккорд: неизвестен\n"
     "E x-------------\n"
     "B x-------------\n"
     "G x-------------\n"
     "D x-------------\n"
     "A x-------------\n"
     "E x-------------\n",
     43,
     55,
     121},
};

TEST(layouts, worked_examples_byte_for_byte) {
  for (const example& e : examples) {
    // The name A occurs twice, so the trace uses the text line, which also holds the frets.
    SCOPED_TRACE(e.text);
    const std::string chord_text = cp1251_of(e.chord_text);
    const std::string text = text_layout(chord_text, e.frets);
    const std::string reduced = reduced_layout(chord_text, e.frets);
    const std::string full = full_layout(chord_text, e.frets);
    EXPECT_EQ(text, cp1251_of(e.text));
    EXPECT_EQ(reduced, cp1251_of(e.reduced));
    EXPECT_EQ(full, cp1251_of(e.full));
    // The counts do not pass through cp1251_of, so they still catch a conversion that changes the
    // length of input and expected text alike.
    EXPECT_EQ(text.size(), e.text_size);
    EXPECT_EQ(reduced.size(), e.reduced_size);
    EXPECT_EQ(full.size(), e.full_size);
    EXPECT_EQ(render_layout(layout::reduced, chord_text, e.frets), reduced);
  }
}

TEST(layouts, lowest_and_highest) {
  EXPECT_EQ(lowest_fret({{0, 2, 2, 2, 0, 0}}), 0);
  // A muted string counts as -1, below an open one.
  EXPECT_EQ(lowest_fret({{0, 1, 0, 2, 3, x}}), -1);
  // With all strings muted the result is 0, not -1, so the grid still ends at row 1 and has one
  // row.
  EXPECT_EQ(highest_fret({{x, x, x, x, x, x}}), 0);
  EXPECT_EQ(highest_fret({{9, 10, 9, 11, 12, 9}}), 12);
}

TEST(layouts, edges) {
  // All open: one grid row of "| " cells, and no mark on the full diagram.
  EXPECT_EQ(fret_grid(0, 0, {{0, 0, 0, 0, 0, 0}}), "    1  | | | | | | \n");
  const std::string open_full = full_layout("E", {{0, 0, 0, 0, 0, 0}});
  EXPECT_EQ(open_full.find('*'), std::string::npos);
  // Above fret 14: no mark on the full diagram, still marked in the grid row of its fret.
  const fingering high{{15, 0, 0, 0, 0, 0}};
  EXPECT_EQ(full_layout("E", high).substr(10, 17), "E --------------\n");
  // The open strings make the lowest fret 0, so the grid runs from row 1 down to row 16.
  const std::string grid = fret_grid(lowest_fret(high), highest_fret(high), high);
  EXPECT_NE(grid.find("    15  | | | | | * \n"), std::string::npos);
  EXPECT_NE(grid.find("    16  | | | | | | \n"), std::string::npos);
  // A string cycled to 243..252 after a failed name is written as its number.
  EXPECT_EQ(text_layout("A", {{250, 0, 0, 0, 0, 0}}).substr(25), "(25000000)\n");
  // The chord text goes out byte for byte, whatever it holds.
  EXPECT_EQ(text_layout("a\x01\xFF", {{0, 0, 0, 0, 0, 0}}).substr(8, 3), "a\x01\xFF");
}

}  // namespace
}  // namespace zelkor
