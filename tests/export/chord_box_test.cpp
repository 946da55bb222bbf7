// SPDX-License-Identifier: GPL-3.0-or-later
// The chord box: which frets it spans, what it refuses, and the SVG as xmllint validates it
// against the SVG 1.1 DTD and as rsvg-convert paints it, checked pixel by pixel.
#include "export/chord_box.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "export/readers.h"
#include "faults/fault_places.h"
#include "support/text_codec.h"

namespace zelkor {
namespace {

namespace geo = box_geometry;
// Checks the chord box at three levels: the fret window chosen for a fingering, the refusals, and
// the drawing. Each picture row goes through chord_box_svg into a scratch file, which xmllint
// validates and counts elements in; rsvg-convert then paints it and expect_picture samples the
// pixels. Expected counts and sample points are derived from the frets with window_of, row_of and
// the box_geometry constants, so they move with those, while the first test pins the window itself
// in plain numbers. Frets are listed from string 1, the highest, and indexed from 1, whereas the
// fingers array is indexed from 0.
constexpr int x = muted;

// The SVG 1.1 DTD as Debian's w3c-sgml-lib ships it.
constexpr const char* svg11_dtd =
    "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd";

TEST(chord_box, the_box_starts_under_the_nut_unless_the_shape_lies_higher) {
  struct case_row {
    const char* what;
    fingering frets;
    int base_fret, rows;
  };
  // In these rows the base fret is 1 while no fret passes 4, and otherwise the lowest pressed
  // fret; open and muted strings do not count. The rows run to the highest fret but never number
  // fewer than 5: frets 2 to 12 give 12 - 2 + 1 = 11, and frets 9 to 12 would need 4 and get 5.
  const case_row rows[] = {
      {"the start-up chord", {{0, 2, 2, 2, 0, 0}}, 1, 5},
      {"every string muted", {{x, x, x, x, x, x}}, 1, 5},
      {"every string open", {{0, 0, 0, 0, 0, 0}}, 1, 5},
      {"a barre on fret 1", {{1, 1, 2, 3, 3, 1}}, 1, 5},
      {"up to fret 4: under the nut", {{4, 4, 4, 4, 4, 4}}, 1, 5},
      {"from fret 5: a position", {{5, 5, 5, 5, 5, 5}}, 5, 5},
      {"G from fret 3 reaches fret 5", {{3, 3, 4, 5, 5, 3}}, 3, 5},
      {"from fret 1 to fret 5 stays under the nut", {{3, 1, 5, 2, 3, 3}}, 1, 5},
      {"A from fret 9", {{9, 10, 9, 11, 12, 9}}, 9, 5},
      {"open strings beside a high shape", {{0, 0, 9, 9, 7, 0}}, 7, 5},
      {"a wide shape gets more rows", {{0, 2, 2, 2, 0, 12}}, 2, 11},
      {"fret 1 and fret 8", {{1, x, x, x, x, 8}}, 1, 8},
      {"the last fret", {{24, x, x, x, x, x}}, 24, 5},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.what);
    const fret_window window = window_of(row.frets);
    EXPECT_EQ(window.base_fret, row.base_fret);
    EXPECT_EQ(window.rows, row.rows);
  }
}

TEST(chord_box, what_a_box_cannot_show_is_refused) {
  const fingering f{{1, 1, 2, 3, 3, 1}};
  // The barre reads fret, first string, last string, finger: fret 1 over strings 1 to 6 with
  // finger 1. Strings 1, 2 and 6 lie at its fret and carry its finger, which makes the box
  // consistent.
  const chord_box good{"F", f, {1, 1, 2, 4, 3, 1}, box_barre{1, 1, 6, 1}};
  struct case_row {
    const char* what;
    chord_box box;
    std::optional<refusal> expected;
  };
  // Each row changes a fresh copy of the good box, so a refusal can come only from what that row
  // changed.
  const auto with = [&](auto change) {
    chord_box b = good;
    change(b);
    return b;
  };
  const case_row rows[] = {
      {"the barre chord as given", good, std::nullopt},
      {"no name", with([](chord_box& b) { b.name.clear(); }), refusal{refusal_reason::empty_name}},
      {"a name that is not UTF-8", with([](chord_box& b) { b.name = "F\xC0"; }),
       refusal{refusal_reason::not_text}},
      {"a line feed in the name", with([](chord_box& b) { b.name = "F\nm"; }),
       refusal{refusal_reason::character, U'\n'}},
      {"a C1 control character", with([](chord_box& b) { b.name = "F\u0085"; }),
       refusal{refusal_reason::character, U'\u0085'}},
      {"a fret off the neck", with([](chord_box& b) { b.frets[2] = 25; }),
       refusal{refusal_reason::fret_off_neck, 0, 2, 25}},
      {"a fifth finger", with([](chord_box& b) { b.fingers[3] = 5; }),
       refusal{refusal_reason::bad_finger, 0, 4, 5}},
      {"a finger on an open string", with([](chord_box& b) {
         // String 1 becomes open but keeps finger 1. The barre is moved off it to start at string
         // 2, otherwise the box would have a bad barre as well and the row would not single out
         // the finger.
         b.frets[1] = 0;
         b.bar->first_string = 2;
       }),
       refusal{refusal_reason::bad_finger, 0, 1, 1}},
      {"a barre across an open string", with([](chord_box& b) {
         // The counterpart of the row above: the finger is cleared and the barre still crosses the
         // open string, so only the barre is left to refuse.
         b.frets[1] = 0;
         b.fingers[0] = 0;
       }),
       refusal{refusal_reason::bad_barre}},
      {"a barre above a pressed string", with([](chord_box& b) { b.bar->fret = 2; }),
       refusal{refusal_reason::bad_barre}},
      {"a barre over one string", with([](chord_box& b) { b.bar->first_string = 6; }),
       refusal{refusal_reason::bad_barre}},
      {"a barre past the sixth string", with([](chord_box& b) { b.bar->last_string = 7; }),
       refusal{refusal_reason::bad_barre}},
      {"a barre with no finger", with([](chord_box& b) { b.bar->finger = 0; }),
       refusal{refusal_reason::bad_barre}},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.what);
    // The check and the renderer must give the same answer, down to the string and value in the
    // refusal, and the bytes are empty exactly when there is one.
    EXPECT_EQ(check_chord_box(row.box), row.expected);
    const rendered_file svg = chord_box_svg(row.box);
    EXPECT_EQ(svg.refused, row.expected);
    EXPECT_EQ(svg.bytes.empty(), row.expected.has_value());
  }
}

TEST(chord_box, the_plain_box_of_the_program_s_chord_has_its_first_name_in_utf8) {
  // The chord text comes in as Windows-1251 and may list several names separated by commas; the
  // box keeps the first and holds it in UTF-8. With no fingers and no barre it is drawn with plain
  // dots.
  const chord_box box =
      plain_chord_box(zelkor_test::cp1251_of("C6,Am7"), fingering{{0, 1, 0, 2, 0, 0}});
  EXPECT_EQ(box.name, "C6");
  EXPECT_EQ(box.fingers, (std::array<int, 6>{}));
  EXPECT_FALSE(box.bar.has_value());
  EXPECT_EQ(plain_chord_box(zelkor_test::cp1251_of("неизвестен"), {}).name, "неизвестен");
}

struct picture_row {
  const char* what;
  chord_box box;
  const char* fingers;  // the finger numbers in the picture, in document order
};
// Finger numbers are expected from the lowest string up, with the barre's number once and first.
// For F the fingers from string 1 are 1, 1, 2, 4, 3, 1; strings 1, 2 and 6 belong to the barre, so
// the picture reads 1, then 3, 4, 2.
const picture_row pictures[] = {
    {"open A minor, plain dots", {"Am", {{0, 1, 2, 2, 0, x}}, {}, {}}, ""},
    {"open A minor with its fingers", {"Am", {{0, 1, 2, 2, 0, x}}, {0, 1, 3, 2, 0, 0}, {}}, "231"},
    {"F, a full barre on the first fret",
     {"F", {{1, 1, 2, 3, 3, 1}}, {1, 1, 2, 4, 3, 1}, box_barre{1, 1, 6, 1}},
     "1342"},
    {"B minor, a barre over five strings at 2",
     {"Bm", {{2, 3, 4, 4, 2, x}}, {1, 2, 4, 3, 1, 0}, box_barre{2, 1, 5, 1}},
     "1342"},
    {"high: A from fret 9, plain", {"A", {{9, 10, 9, 11, 12, 9}}, {}, {}}, ""},
    {"A as the E-shape barre at 5",
     {"A", {{5, 5, 6, 7, 7, 5}}, {1, 1, 2, 4, 3, 1}, box_barre{5, 1, 6, 1}},
     "1342"},
    {"a slash chord with a muted inner string", {"D/F#", {{2, 3, 2, 0, x, 2}}, {}, {}}, ""},
    {"a wide shape over eleven rows", {"A", {{0, 2, 2, 2, 0, 12}}, {}, {}}, ""},
    {"no chord, every string muted", {"неизвестен", {{x, x, x, x, x, x}}, {}, {}}, ""},
    {"a name with XML's own characters", {"A<&>", {{0, 2, 2, 2, 0, 0}}, {}, {}}, ""},
};

// A string that the barre presses at its own fret shows no dot of its own.
bool held_by_barre(const chord_box& box, int string) {
  // Lying under the barre is not enough, the fret must match too: in F strings 3 to 5 are inside
  // its span but pressed at frets 2, 3 and 3, so they keep their dots. The test of box.bar comes
  // first because the rest reads through it.
  return box.bar && box.frets[string] == box.bar->fret && string >= box.bar->first_string &&
         string <= box.bar->last_string;
}

// A string can be dark in two rows: in F string 3 is covered by the bar in row 1 and has its own
// dot in row 2. Open and muted strings have no row, hence the test for fret 1 or more before
// row_of.
bool pressed_in_row(const chord_box& box, int string, int row, const fret_window& window) {
  if (box.frets[string] >= 1 && row_of(window, box.frets[string]) == row) return true;
  return box.bar && string >= box.bar->first_string && string <= box.bar->last_string &&
         row_of(window, box.bar->fret) == row;
}

// The painted picture: a dot (or the bar) exactly where the frets say, the nut or the position
// label, the rings and crosses above the strings, the name on top.
void expect_picture(const zelkor_test::grey_image& png, const chord_box& box) {
  const fret_window window = window_of(box.frets);
  // The samples below use box units as pixel positions, which holds only if the picture is painted
  // at one pixel a unit. A wrong size therefore ends this function before any sampling.
  ASSERT_EQ(png.width, geo::width);
  ASSERT_EQ(png.height, geo::height(window));
  for (int s = 1; s <= string_count; ++s) {
    SCOPED_TRACE("string " + std::to_string(s));
    const double sx = geo::string_x(s);
    for (int r = 1; r <= window.rows; ++r) {
      const double y = geo::row_centre_y(r);
      // Halfway between the string and the dot's edge: off the string's line, inside a dot.
      EXPECT_EQ(png.dark(sx - 5, y), pressed_in_row(box, s, r, window)) << "row " << r;
      // Two dark neighbours do not prove a bar: in open A minor strings 3 and 4 are both pressed
      // at fret 2, yet the gap between them must stay white. String s + 1 lies to the left, so the
      // gap is at sx minus half the string gap.
      if (s < string_count) {
        // Between this string and the next lower one, only a barre over both is painted.
        const bool bar_over_both = pressed_in_row(box, s, r, window) &&
                                   pressed_in_row(box, s + 1, r, window) && box.bar &&
                                   row_of(window, box.bar->fret) == r &&
                                   s >= box.bar->first_string && s + 1 <= box.bar->last_string;
        // Low in the row, clear of the finger number in the middle of the bar.
        EXPECT_EQ(png.dark(sx - geo::string_gap / 2, y + 8), bar_over_both) << "gap, row " << r;
      }
    }
    const int fret = box.frets[s];
    // The two samples tell the marks apart: a cross is dark at its centre, a ring is white there
    // and dark 6 to the right. A pressed string must be light at both.
    EXPECT_EQ(png.dark(sx, geo::mark_y), fret == muted) << "the centre of the mark";
    EXPECT_EQ(png.dark(sx + 6, geo::mark_y), fret == 0) << "the ring of an open string";
    if (fret >= 1 && !held_by_barre(box, s)) {
      const double y = geo::row_centre_y(row_of(window, fret));
      // A finger number is white on its dot; a plain dot is black all over its middle.
      EXPECT_EQ(png.all_dark(sx - 5, y - 6, sx + 5, y + 6), box.fingers[s - 1] == 0) << "finger";
    }
  }
  // Midway between two strings no string line can be mistaken for the nut just above the top.
  const double between_6_and_5 = geo::string_x(6) + geo::string_gap / 2;
  EXPECT_EQ(png.dark(between_6_and_5, geo::top - 3), window.base_fret == 1) << "the nut";
  // The area searched ends 2 short of the leftmost edge of a dot on string 6, so such a dot in the
  // first row does not pass for the label.
  EXPECT_EQ(
      png.any_dark(0, geo::top, geo::string_x(6) - geo::dot_radius - 2, geo::top + geo::fret_gap),
      window.base_fret > 1)
      << "the position label";
  EXPECT_TRUE(png.any_dark(geo::width / 2 - 10, 12, geo::width / 2 + 10, geo::name_baseline))
      << "the name";
  EXPECT_FALSE(png.any_dark(0, geo::name_baseline + 4, geo::width, geo::mark_y - 8))
      << "nothing between the name and the marks";
}

// Returns the result without blanks and line feeds, so separate text nodes run together and
// expected values must contain no blanks either. Status 10 with no output is accepted as an empty
// result, which is what a box without finger numbers gives.
std::string query(const std::string& file, const std::string& xpath) {
  const auto r = zelkor_test::run_tool("xmllint", {"--nonet", "--xpath", xpath, file});
  constexpr int empty_node_set = 10;
  EXPECT_TRUE(r.status == 0 || (r.status == empty_node_set && r.out.empty())) << r.err;
  std::string out = r.out;
  std::erase_if(out, [](char c) { return c == '\n' || c == ' '; });
  return out;
}

TEST(chord_box, the_svg_is_valid_svg_1_1_and_paints_the_dots_where_the_frets_say) {
  for (const picture_row& row : pictures) {
    SCOPED_TRACE(row.what);
    const rendered_file svg = chord_box_svg(row.box);
    ASSERT_FALSE(svg.refused.has_value());
    faults::scratch dir;
    const std::string file = dir / "chord.svg";
    zelkor_test::write_file(file, svg.bytes);

    // With --nonet xmllint may not fetch anything, so validation depends on the DTD installed
    // locally.
    const auto valid =
        zelkor_test::run_tool("xmllint", {"--noout", "--nonet", "--dtdvalid", svg11_dtd, file});
    EXPECT_EQ(valid.status, 0) << valid.err;
    EXPECT_EQ(valid.err, "");
    EXPECT_NE(svg.bytes.find("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\""),
              std::string::npos);

    const fret_window window = window_of(row.box.frets);
    int dots = 0;
    int open = 0;
    int muted_strings = 0;
    // Counts what the picture should hold. F gives 3 dots, as the barre takes strings 1, 2 and 6,
    // with nothing open or muted.
    for (int s = 1; s <= string_count; ++s) {
      const int fret = row.box.frets[s];
      open += fret == 0;
      muted_strings += fret == muted;
      dots += fret >= 1 && !held_by_barre(row.box, s);
    }
    // The nut stands in for the top fret line, so a box higher up has one line more. F on fret 1
    // gives 6/5/3/1/0/0/1, and the same shape at fret 5 gives 6/6/3/1/0/0/0.
    EXPECT_EQ(query(file,
                    "concat(count(//*[@class='string']),'/',count(//*[@class='fret']),'/',"
                    "count(//*[@class='dot']),'/',count(//*[@class='barre']),'/',"
                    "count(//*[@class='open']),'/',count(//*[@class='muted']),'/',"
                    "count(//*[@class='nut']))"),
              "6/" + std::to_string(window.rows + (window.base_fret > 1)) + '/' +
                  std::to_string(dots) + '/' + (row.box.bar ? "1" : "0") + '/' +
                  std::to_string(open) + '/' + std::to_string(muted_strings) + '/' +
                  (window.base_fret == 1 ? "1" : "0"));
    EXPECT_EQ(query(file, "string(//*[@class='position'])"),
              window.base_fret > 1 ? std::to_string(window.base_fret) + "fr" : "");
    // query drops blanks, so the expected name has to lose them too. The string value is
    // unescaped, so a name such as A<&> compares as it was given.
    std::string name = row.box.name;
    std::erase(name, ' ');
    EXPECT_EQ(query(file, "string(//*[@class='name'])"), name);
    // The elements are matched by local name because a plain svg or title in XPath would not match
    // elements in the SVG namespace.
    EXPECT_EQ(query(file, "string(/*[local-name()='svg']/*[local-name()='title'])"), name);
    std::string fingers;
    for (const char c : query(file, "//*[@class='finger']/text()")) fingers += c;
    EXPECT_EQ(fingers, row.fingers);

    const std::string png = dir / "chord.png";
    // No size or zoom is passed, so the picture keeps its own size, which expect_picture insists
    // on.
    const auto painted = zelkor_test::run_tool("rsvg-convert", {"-o", png, file});
    ASSERT_EQ(painted.status, 0) << painted.err;
    EXPECT_EQ(painted.err, "");
    const auto pnm = zelkor_test::run_tool("pngtopnm", {png});
    ASSERT_EQ(pnm.status, 0) << pnm.err;
    const auto image = zelkor_test::read_pnm(pnm.out);
    ASSERT_TRUE(image.has_value());
    expect_picture(*image, row.box);
  }
}

// A name too long for the box is squeezed to its width instead of running off the picture.
TEST(chord_box, a_long_name_is_fitted_to_the_box) {
  const std::string svg =
      chord_box_svg(chord_box{"Am" + std::string(40, 'x'), {{0, 1, 2, 2, 0, x}}, {}, {}}).bytes;
  // The 216 is written out here, so a change to the width available for the name must be made here
  // as well.
  EXPECT_NE(svg.find("textLength=\"216\" lengthAdjust=\"spacingAndGlyphs\""), std::string::npos);
  const std::string short_one =
      chord_box_svg(chord_box{"Am7sus4", {{0, 1, 2, 2, 0, x}}, {}, {}}).bytes;
  // A short name must carry no textLength, since that attribute would stretch it to the full width
  // just as it squeezes a long one.
  EXPECT_EQ(short_one.find("textLength"), std::string::npos);
}

}  // namespace
}  // namespace zelkor
