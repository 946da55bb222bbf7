// SPDX-License-Identifier: GPL-3.0-or-later
// The quick ways to the voicer's shapes and the easiest capo give what the plain ways give:
// each chord's shapes against the finder's whole list ranked anew, the capo search against
// every capo voiced in full.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "song/capo_search.h"
#include "song/progression.h"
#include "standard/symbol.h"

namespace zelkor::song {
namespace {

std::string described(const shape& v) {
  std::ostringstream out;
  out << chord_book_word(v.frets) << ' ' << finger_word(v.frets, v.fingers) << " cost " << v.cost
      << " bass " << v.bass_first;
  if (v.bar) out << " barre " << v.bar->fret << '/' << v.bar->first_string << '-' << v.bar->strings;
  return out.str();
}

std::vector<std::string> described(const std::vector<shape>& shapes) {
  std::vector<std::string> out;
  for (const shape& v : shapes) out.push_back(described(v));
  return out;
}

// The shapes as the voicer defines them on the guitar: the finder's whole list, the root-low
// shapes (all shapes where none is), ordered by cost with ties in the list's order, the first
// `count`; then each that mutes the thin E with its points added, in that order again.
std::vector<shape> plain_shapes(const chord_notes& chord, int highest_fret, int count) {
  const instrument_search found = find_voicings_on(chord, standard_guitar, {0, highest_fret});
  std::vector<shape> shapes;
  for (const shape& v : found.voicings) {
    if (v.bass_first) shapes.push_back(v);
  }
  if (shapes.empty()) shapes = found.voicings;
  const auto by_cost = [](const shape& a, const shape& b) { return a.cost < b.cost; };
  std::stable_sort(shapes.begin(), shapes.end(), by_cost);
  if (shapes.size() > static_cast<std::size_t>(count)) shapes.resize(static_cast<std::size_t>(count));
  for (shape& v : shapes) v.cost += v.frets[1] == muted ? moving_weights.muted_thin_string : 0;
  std::stable_sort(shapes.begin(), shapes.end(), by_cost);
  return shapes;
}

TEST(shape_choice, the_first_shapes_are_those_of_the_whole_list) {
  static const char* const roots[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
  static const char* const types[] = {"", "m", "7", "maj7", "m7", "sus4", "dim", "aug",
                                      "9", "m7b5", "6", "add9", "/E", "m/G", "7/B"};
  struct case_row {
    int highest_fret;
    int count;
  };
  const case_row rows[] = {{12, shapes_per_chord}, {12, 3}, {5, shapes_per_chord}, {3, 40},
                           {0, shapes_per_chord}, {12, 1}};
  for (const case_row& r : rows) {
    for (const char* root : roots) {
      for (const char* type : types) {
        const std::string name = std::string(root) + type;
        const std::optional<chord_notes> chord = standard::parse_notes(name);
        ASSERT_TRUE(chord.has_value()) << name;
        SCOPED_TRACE(name + " to fret " + std::to_string(r.highest_fret) + ", " +
                     std::to_string(r.count) + " shapes");
        forget_kept_shapes();
        const std::vector<shape> quick = shapes_to_choose(*chord, standard_guitar, {}, r.highest_fret, r.count);
        EXPECT_EQ(described(quick), described(plain_shapes(*chord, r.highest_fret, r.count)));
        // Kept and asked again: the same.
        EXPECT_EQ(described(shapes_to_choose(*chord, standard_guitar, {}, r.highest_fret, r.count)),
                  described(quick));
      }
    }
  }
}

voicing_request request_of(const std::string& song, bool one_shape_per_chord,
                           const voicer_choices& choices = {}) {
  voicing_request request;
  request.one_shape_per_chord = one_shape_per_chord;
  request.choices = choices;
  std::vector<std::string> names;
  std::istringstream words(song);
  for (std::string name; words >> name;) {
    auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end()) {
      names.push_back(name);
      request.chords.push_back({name, standard::parse_symbol(name).symbol, std::nullopt});
      at = names.end() - 1;
    }
    request.sequence.push_back(static_cast<int>(at - names.begin()));
  }
  return request;
}

std::vector<std::string> words_of(const voiced_chords& voiced) {
  std::vector<std::string> out = voiced.names;
  for (const shape& v : voiced.shapes) out.push_back(chord_book_word(v.frets));
  for (const int move : voiced.moves) out.push_back(std::to_string(move));
  return out;
}

// The easiest capo the voicer finds for the request is the best of every capo voiced in full:
// the same capo, the same total and the same shapes.
void expect_the_best_of_every_capo(voicing_request request) {
  const std::optional<voiced_chords> easiest = voice_chords(request);
  std::optional<voiced_chords> plain;
  for (int capo = 0; capo <= highest_capo; ++capo) {
    request.capo = capo;
    std::optional<voiced_chords> here = voice_chords(request);
    if (here && (!plain || here->total < plain->total)) plain = std::move(here);
  }
  ASSERT_EQ(easiest.has_value(), plain.has_value());
  if (!plain) return;
  EXPECT_EQ(easiest->capo, plain->capo);
  EXPECT_EQ(easiest->total, plain->total);
  EXPECT_EQ(words_of(*easiest), words_of(*plain));
}

TEST(shape_choice, the_easiest_capo_is_the_one_every_capo_voiced_in_full_gives) {
  const char* const songs[] = {
      "Bb Gm Eb F Bb Gm Eb F Eb F Bb Gm Cm F Bb Bb7 Eb Ebm Bb F/A Gm F",
      "C G Am F C G F C",
      "Ab Fm Db Eb Ab Fm Db Eb",
      "Eb Cm Ab Bb Eb Cm Ab Bb",
      "E F F# G G# A Bb B",
      "Dm7 G7 Cmaj7 Am7 Dm7 G7 Cmaj7",
      "F#m D A E F#m D A E Bm D E",
      "Db Bbm Gb Ab Db Gb Ab Db",
      "B F#/A# G#m E B F# E B",
      "C#m A E B C#m A B",
      "G",
  };
  voicer_choices near_fifth;
  near_fifth.position = 5;
  voicer_choices open;
  open.prefer_open = true;
  for (const char* song : songs) {
    for (const bool one_shape : {false, true}) {
      for (const voicer_choices& choices : {voicer_choices{}, near_fifth, open}) {
        SCOPED_TRACE(std::string(song) + (one_shape ? ", one shape a chord" : ", as played") +
                     (choices.position ? ", near fret 5" : choices.prefer_open ? ", open" : ""));
        forget_kept_shapes();
        voicing_request request = request_of(song, one_shape, choices);
        ASSERT_NO_FATAL_FAILURE(expect_the_best_of_every_capo(request));
      }
    }
  }
}

// The player's own shapes in the capo search: a chord's {define} kept wherever it is played
// (and no capo above its lowest string), the hand's shape before the first chord.
TEST(shape_choice, the_easiest_capo_with_given_shapes_is_the_one_every_capo_gives) {
  struct case_row {
    const char* song;
    const char* given_chord;  // the chord given a shape, or none
    fingering given;          // from the nut, string 1 first
    bool with_start;
  };
  const case_row rows[] = {
      {"Bb Gm Eb F Bb Gm Eb F Cm F Bb Bb7 Eb Ebm Bb F/A Gm F", "F", {{1, 1, 2, 3, 3, 1}}, true},
      {"Bb Gm Eb F Bb Gm Eb F Cm F Bb Bb7 Eb Ebm Bb F/A Gm F", "Gm", {{3, 3, 3, 5, 5, 3}}, false},
      {"C G Am F C G F C", "G", {{3, 0, 0, 0, 2, 3}}, true},
      {"Ab Fm Db Eb Ab Fm Db Eb", "Db", {{4, 6, 6, 6, 4, muted}}, true},
      {"F#m D A E F#m D A E Bm D E", "A", {{5, 5, 6, 7, 7, 5}}, false},
      {"Dm7 G7 Cmaj7 Am7 Dm7 G7 Cmaj7", nullptr, {}, true},
  };
  const fingering start{{0, 1, 0, 2, 3, muted}};  // x32010 from the capo
  for (const case_row& r : rows) {
    for (const bool one_shape : {false, true}) {
      SCOPED_TRACE(std::string(r.song) + (r.given_chord ? std::string(", given ") + r.given_chord : "") +
                   (r.with_start ? ", from a start shape" : "") +
                   (one_shape ? ", one shape a chord" : ", as played"));
      forget_kept_shapes();
      voicing_request request = request_of(r.song, one_shape);
      if (r.with_start) request.start = frets_on_guitar(start);
      for (written_chord& chord : request.chords) {
        if (r.given_chord != nullptr && chord.name == r.given_chord) chord.given = frets_on_guitar(r.given);
      }
      ASSERT_NO_FATAL_FAILURE(expect_the_best_of_every_capo(request));
    }
  }
}

}  // namespace
}  // namespace zelkor::song
