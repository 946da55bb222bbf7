// SPDX-License-Identifier: GPL-3.0-or-later
// The table of export formats: every row is reachable by its word and renders the chord as its
// own renderer does, and what a chord box refuses every format refuses.
#include "export/export_formats.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "export/chord_box.h"
#include "export/chordpro.h"
#include "export/fingered_box.h"
#include "model/tunings.h"
#include "voicing/instrument_voicings.h"
#include "sound/wav.h"

namespace zelkor {
namespace {

constexpr int x = muted;
const fingering am{{0, 1, 2, 2, 0, x}};

TEST(export_formats, every_row_has_its_own_word_and_suffix) {
  std::set<std::string_view> words, suffixes;
  for (const export_type& type : export_types) {
    SCOPED_TRACE(type.word);
    EXPECT_TRUE(words.insert(type.word).second);
    EXPECT_TRUE(suffixes.insert(type.suffix).second);
    EXPECT_EQ(&export_type_of(type.format), &type);
    EXPECT_EQ(export_type_named(type.word), &type);
    EXPECT_NE(type.filter.find("*." + std::string(type.suffix) + ")"), std::string_view::npos);
  }
  EXPECT_EQ(export_type_named("text"), nullptr);
  EXPECT_EQ(export_type_named("SVG"), nullptr);
}

TEST(export_formats, each_format_renders_the_chord_as_its_renderer_does) {
  struct case_row {
    export_format format;
    std::string bytes;
  };
  const std::string svg = chord_box_svg(fingered_chord_box("Am", am)).bytes;
  const case_row rows[] = {
      {export_format::chordpro, chordpro_song("Am", am).bytes},
      {export_format::svg, svg},
      {export_format::png, "pixels of " + svg},
      {export_format::wav, *strum_wav(am)},
  };
  const svg_to_pixels pixels = [](const std::string& from) { return "pixels of " + from; };
  for (const case_row& row : rows) {
    SCOPED_TRACE(export_type_of(row.format).word);
    const rendered_file file = render_chord(row.format, "Am", am, pixels);
    EXPECT_FALSE(file.refused);
    EXPECT_EQ(file.bytes, row.bytes);
  }
}

TEST(export_formats, pixels_without_a_renderer_are_no_file_and_no_refusal) {
  for (const svg_to_pixels& pixels :
       {svg_to_pixels{}, svg_to_pixels([](const std::string&) { return std::nullopt; })}) {
    const rendered_file file = render_chord(export_format::png, "Am", am, pixels);
    EXPECT_TRUE(file.bytes.empty());
    EXPECT_FALSE(file.refused);
  }
}

// The sound has no name to refuse, but it refuses the frets a diagram refuses, as the
// diagrams do; a name no format can carry is refused by all but the sound.
TEST(export_formats, what_a_chord_box_refuses_every_format_refuses) {
  const fingering off_neck{{0, 1, 2, 25, 0, x}};
  const refusal fret_refusal{refusal_reason::fret_off_neck, 0, 4, 25};
  for (const export_type& type : export_types) {
    SCOPED_TRACE(type.word);
    const rendered_file file = render_chord(type.format, "Am", off_neck,
                                            [](const std::string& svg) { return svg; });
    EXPECT_EQ(file.refused, fret_refusal);
    EXPECT_TRUE(file.bytes.empty());
    const rendered_file unnamed = render_chord(type.format, ",Am", am,
                                               [](const std::string& svg) { return svg; });
    EXPECT_EQ(unnamed.refused.has_value(), type.kind != export_kind::sound);
  }
}

// On another tuning with a capo each format tells the capo as its readers expect it; on the
// standard guitar without one the instrument's renderer gives the guitar's own bytes.
TEST(export_formats, a_chord_on_another_tuning_tells_its_capo) {
  const instrument dadgad = guitar_tuning_named("dadgad")->strings;
  const string_frets open = frets_on_guitar(fingering{{0, 0, 0, 0, 0, 0}});
  const instrument played = with_capo(dadgad, capo{2, 0x3Fu});
  const rendered_file song = render_chord(export_format::chordpro, "Esus4", open, played, {2, {}});
  EXPECT_EQ(song.bytes, "{capo: 2}\n{define: Esus4 base-fret 1 frets 0 0 0 0 0 0}\n[Esus4]\n");
  const rendered_file box = render_chord(export_format::svg, "Esus4", open, played, {2, {}});
  EXPECT_NE(box.bytes.find(">capo 2</text>"), std::string::npos);
  const rendered_file some = render_chord(export_format::svg, "B", frets_on_guitar(am), played,
                                          {2, "1-5"});
  EXPECT_NE(some.bytes.find(">capo 2, strings 1-5</text>"), std::string::npos);
  EXPECT_EQ(render_chord(export_format::png, "Esus4", open, played, {2, {}}).bytes, "")
      << "no pixels without a drawer";
  const auto pixels = [](const std::string& svg) { return std::optional<std::string>("px" + svg); };
  EXPECT_EQ(render_chord(export_format::png, "Esus4", open, played, {2, {}}, pixels).bytes,
            "px" + box.bytes);
  // A fret off the neck is refused for the sound as for the guitar.
  string_frets off = open;
  off[1] = 25;
  EXPECT_TRUE(render_chord(export_format::wav, "Esus4", off, played, {2, {}}).refused);

  const fingering shapes[] = {am, {{0, 1, 0, 2, 3, x}}, {{1, 3, 3, 2, 1, 1}}, {{5, 5, 6, 7, 7, 5}}};
  for (const export_type& type : export_types) {
    for (const fingering& frets : shapes) {
      SCOPED_TRACE(testing::Message() << type.word << ' ' << chord_book_word(frets_on_guitar(frets)));
      EXPECT_EQ(render_chord(type.format, "Am", frets_on_guitar(frets), standard_guitar, {}, pixels).bytes,
                render_chord(type.format, "Am", frets, pixels).bytes);
    }
  }
}

// The finger numbers a chord box draws, in the picture's order (the lowest string first).
std::string drawn_fingers(const std::string& svg) {
  std::string fingers;
  const std::string mark = "class=\"finger\"";
  for (std::size_t at = svg.find(mark); at != std::string::npos; at = svg.find(mark, at + 1)) {
    const std::size_t text = svg.find('>', at) + 1;
    fingers += svg.substr(text, svg.find('<', text) - text);
  }
  return fingers;
}

// The box draws the finder's own hand: a lone note near the nut with the finger of its fret.
TEST(export_formats, a_chord_box_draws_a_lone_notes_finger_of_its_fret) {
  struct case_row {
    const char* instrument;
    const char* chord;
    std::vector<int> frets;  // from the lowest string
    const char* fingers;
  };
  const case_row rows[] = {
      {"guitar", "Em7", {0, 2, 0, 0, 0, 0}, "2"},
      {"guitar", "C", {x, 3, 2, 0, 1, 0}, "321"},
      {"ukulele", "C", {0, 0, 0, 3}, "3"},
      {"ukulele", "Am", {2, 0, 0, 0}, "2"},
      {"ukulele", "A7", {0, 1, 0, 0}, "1"},
      {"mandolin", "Em7", {0, 0, 2, 0}, "1"},
      {"banjo", "G7", {0, 0, 0, 0, 3}, "3"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.instrument << " " << row.chord);
    const instrument played = instrument_named(row.instrument)->strings;
    string_frets frets;
    frets.count = static_cast<int>(row.frets.size());
    for (int s = 1; s <= frets.count; ++s) frets[s] = row.frets[row.frets.size() - static_cast<std::size_t>(s)];
    const rendered_file box = render_chord(export_format::svg, row.chord, frets, played);
    EXPECT_EQ(drawn_fingers(box.bytes), row.fingers);
    if (frets.count == string_count) {
      EXPECT_EQ(drawn_fingers(render_chord(export_format::svg, row.chord, guitar_fingering(frets)).bytes),
                row.fingers);
    }
  }
}

}  // namespace
}  // namespace zelkor
