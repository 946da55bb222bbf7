// SPDX-License-Identifier: GPL-3.0-or-later
// The progression voicer: the shapes it chooses on progressions guitarists know, the same
// minimum as a plain search over every combination, its ties, and the capo it suggests.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "cli/in_process.h"
#include "song/capo_search.h"
#include "song/progression.h"
#include "standard/fingering_word.h"
#include "standard/symbol.h"
#include "model/tunings.h"

namespace zelkor::song {
namespace {

using cli::run;

chord_notes notes(const std::string& symbol) {
  const std::optional<chord_notes> read = standard::parse_notes(symbol);
  EXPECT_TRUE(read.has_value()) << symbol;
  return read.value_or(chord_notes{});
}

fingering frets_of(const char* word) {
  const standard::fingering_word_reading read = standard::read_fingering_word(word);
  EXPECT_TRUE(read.frets.has_value()) << word;
  return read.frets.value_or(fingering{});
}

// A progression of distinct chords in the order given, each with its first `shapes` shapes.
progression_input input_of(const std::vector<std::string>& chords, int shapes,
                           const char* start = nullptr,
                           const instrument& strings = standard_guitar) {
  progression_input input;
  std::vector<std::string> distinct;
  for (const std::string& name : chords) {
    auto at = std::find(distinct.begin(), distinct.end(), name);
    if (at == distinct.end()) {
      distinct.push_back(name);
      input.shapes.push_back(shapes_to_choose(notes(name), strings, {}, 12, shapes));
      at = distinct.end() - 1;
    }
    input.sequence.push_back(static_cast<int>(at - distinct.begin()));
  }
  if (start != nullptr) input.start = given_shape(frets_of(start));
  return input;
}

// The cost of playing chord i in shape picks[i], by the definition.
int chain_cost(const progression_input& input, const std::vector<int>& picks) {
  int total = 0;
  for (std::size_t i = 0; i < picks.size(); ++i) {
    const song::shape& shape = input.shapes[input.sequence[i]][picks[i]];
    total += shape.cost;
    if (i > 0) {
      total += move_cost(input.shapes[input.sequence[i - 1]][picks[i - 1]], shape);
    } else if (input.start) {
      total += move_cost(*input.start, shape);
    }
  }
  return total;
}

// Every combination of `choices[i]` values, each handed to `visit`.
void each_combination(const std::vector<int>& choices, const std::function<void(const std::vector<int>&)>& visit) {
  std::vector<int> at(choices.size(), 0);
  while (true) {
    visit(at);
    std::size_t i = 0;
    while (i < at.size() && ++at[i] == choices[i]) at[i++] = 0;
    if (i == at.size()) return;
  }
}

struct short_progression {
  std::vector<std::string> chords;
  const char* start;
  const instrument* strings = &standard_guitar;
};
// Row format: the chords played, the hand's shape before them (or none).
const short_progression short_progressions[] = {
    {{"G", "Em", "C", "D"}, nullptr},
    {{"Dm7", "G7", "Cmaj7"}, nullptr},
    {{"C", "C#", "D", "D#", "E"}, nullptr},
    {{"F", "Bb", "C", "F", "Bb"}, nullptr},
    {{"Am", "E7", "Am", "Dm", "E7"}, "x32010"},
    {{"D/F#", "G", "A7sus4", "Bm"}, "x(10)(12)(12)(11)x"},
    {{"C", "Am", "F", "G7", "C"}, nullptr, &instrument_named("ukulele")->strings},
    {{"G", "D", "Em", "C"}, nullptr, &instrument_named("mandolin")->strings},
};

TEST(progression_voicer, finds_the_minimum_a_search_of_every_combination_finds) {
  for (const short_progression& row : short_progressions) {
    SCOPED_TRACE(testing::PrintToString(row.chords));
    const progression_input input = input_of(row.chords, 4, row.start, *row.strings);
    std::vector<int> choices;
    for (const int chord : input.sequence) choices.push_back(static_cast<int>(input.shapes[chord].size()));
    int least = -1;
    each_combination(choices, [&](const std::vector<int>& picks) {
      const int cost = chain_cost(input, picks);
      if (least < 0 || cost < least) least = cost;
    });
    const voiced_progression voiced = voice_progression(input);
    EXPECT_EQ(voiced.total, least);
    EXPECT_EQ(chain_cost(input, voiced.picks), voiced.total) << "the total is what the shapes cost";
  }
}

TEST(progression_voicer, one_shape_a_chord_finds_the_minimum_of_every_combination) {
  for (const short_progression& row : short_progressions) {
    SCOPED_TRACE(testing::PrintToString(row.chords));
    const progression_input input = input_of(row.chords, 4, row.start, *row.strings);
    std::vector<int> choices;
    for (const auto& shapes : input.shapes) choices.push_back(static_cast<int>(shapes.size()));
    int least = -1;
    each_combination(choices, [&](const std::vector<int>& picks) {
      const int cost = song_cost(input, picks);
      if (least < 0 || cost < least) least = cost;
    });
    const voiced_song voiced = voice_song(input);
    EXPECT_EQ(voiced.total, least);
    EXPECT_EQ(song_cost(input, voiced.picks), voiced.total);
  }
}

TEST(progression_voicer, equal_costs_go_to_the_lower_position_whatever_the_order) {
  // One chord, the same shape at fret 5 and at fret 3, equally dear: the lower wins, listed
  // first or second.
  shape high = given_shape(frets_of("x57775"));
  shape low = given_shape(frets_of("x35553"));
  high.cost = low.cost = 20;
  for (const bool low_first : {true, false}) {
    SCOPED_TRACE(low_first);
    progression_input input;
    input.shapes.push_back(low_first ? std::vector{low, high} : std::vector{high, low});
    input.sequence = {0, 0};
    const voiced_progression voiced = voice_progression(input);
    for (const int pick : voiced.picks) EXPECT_EQ(input.shapes[0][pick].frets, low.frets);
    const voiced_song song = voice_song(input);
    EXPECT_EQ(input.shapes[0][song.picks[0]].frets, low.frets);
  }
}

TEST(progression_voicer, moves_count_the_hand_and_the_fingers) {
  struct row {
    const char* from;
    const char* to;
    int move;
  };
  // Row format: the shape before, the shape after, the move between them.
  const row rows[] = {
      {"x32010", "x32010", 0},   // nothing moves
      {"x35553", "x57775", 6},   // the same shape two frets up: the shift alone
      {"x32010", "xx0232", 9},   // C to D: three fingers lifted and landed
      {"133211", "x32010", 0},   // F to C: the index and the ring finger stay, two tones held
      {"x43121", "x32010", 5},   // the index stays at fret 1 (its barre over the B string)
      {"022000", "320003", 0},   // Em to G: the index stays on the A string, three tones held
      {"133211", "244322", 3},   // the barre shape one fret up: every finger slides
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.from) + " to " + r.to);
    EXPECT_EQ(move_cost(given_shape(frets_of(r.from)), given_shape(frets_of(r.to))), r.move);
  }
}

// The moves weighed sixteen at a time are move_cost's, one by one: between every two shapes the
// voicer weighs for a few chords on every instrument, fewer than sixteen to a chord too, with
// the voicer's weights and with weights that tell landing from lifting and staying from held.
TEST(progression_voicer, the_moves_weighed_together_are_the_moves_one_by_one) {
  static const char* const names[] = {"C", "F", "Bb", "Gm", "D7", "Ebmaj7", "F#m7b5", "A/C#",
                                      "E", "Cm/G"};
  move_weights odd = moving_weights;
  odd.per_shift_fret = 5;
  odd.per_landing = 7;
  odd.per_lift = 3;
  odd.per_staying = 4;
  odd.per_held_tone = 2;
  for (const instrument_preset& preset : instrument_presets()) {
    std::vector<shape> shapes;
    for (const char* name : names) {
      const chord_notes notes = standard::notes_of(*standard::parse_symbol(name).symbol);
      const std::vector<shape> found = shapes_to_choose(notes, preset.strings, {}, 12, 9);
      shapes.insert(shapes.end(), found.begin(), found.end());
    }
    std::vector<hand_summary> summaries;
    for (const shape& one : shapes) summaries.push_back(summarize(one));
    for (const move_weights* weights : {&moving_weights, static_cast<const move_weights*>(&odd)}) {
      for (std::size_t first = 0; first < summaries.size(); first += 11) {
        // Eleven shapes a block: lanes left empty at the end of each.
        const std::size_t count = std::min<std::size_t>(11, summaries.size() - first);
        const hand_lanes lanes = lanes_of(&summaries[first], count);
        ASSERT_EQ(lanes.count, static_cast<int>(count));
        for (std::size_t from = 0; from < summaries.size(); ++from) {
          std::array<int, move_lanes> moves{};
          move_costs(summaries[from], lanes, *weights, moves.data());
          for (std::size_t j = 0; j < count; ++j) {
            SCOPED_TRACE(std::string(preset.name) + ": " + chord_book_word(shapes[from].frets) +
                         " to " + chord_book_word(shapes[first + j].frets));
            EXPECT_EQ(moves[j], move_cost(summaries[from], summaries[first + j], *weights));
          }
        }
      }
    }
  }
}

TEST(progression_voicer, hand_positions) {
  struct row {
    const char* word;
    int position;
  };
  // Row format: a shape, the fret the hand sits at.
  const row rows[] = {
      {"320003", 1}, {"xx0232", 1}, {"022000", 1}, {"000000", 1}, {"133211", 1},
      {"x35553", 3}, {"x(12)(14)(14)(13)(12)", 12}, {"x20453", 2}, {"xx0775", 5},
  };
  for (const row& r : rows) {
    EXPECT_EQ(hand_position(given_shape(frets_of(r.word))), r.position) << r.word;
  }
}

TEST(progression_cli, prints_each_chord_its_shape_fingers_and_move_then_the_total) {
  cli::expect_reports({
      {{"progression", "G", "Em", "C", "D"},
       "G\t320003\t210003\t0\nEm\t022000\t012000\t0\nC\tx32010\tx32010\t0\n"
       "D\txx0232\txx0132\t9\ntotal\t52\n"},
      // A ii-V-I in the open position, and with the hand kept at the third fret.
      {{"progression", "Dm7", "G7", "Cmaj7"},
       "Dm7\txx0211\txx0211\t0\nG7\t320001\t320001\t1\nCmaj7\tx32000\tx21000\t2\ntotal\t38\n"},
      {{"progression", "--position", "5", "Dm7", "G7", "Cmaj7"},
       "Dm7\tx57565\tx13121\t0\nG7\txx5767\txx1324\t0\nCmaj7\t875557\t421113\t5\ntotal\t72\n"},
      {{"progression", "--position", "3", "Dm7", "G7", "Cmaj7"},
       "Dm7\tx53535\tx21314\t0\nG7\t353433\t131211\t2\nCmaj7\tx35453\tx13241\t0\ntotal\t59\n"},
      // A chromatic line that stays in one place: the line cliche, a line stepping down by
      // semitones (A, G#, G on the G string, F# on the thin E) in the first position.
      {{"progression", "Am", "Am(maj7)", "Am7", "Am6"},
       "Am\tx02210\tx02310\t0\nAm(maj7)\tx02110\tx03120\t5\nAm7\tx02010\tx02010\t3\n"
       "Am6\tx02212\tx02314\t0\ntotal\t40\n"},
      // A chromatic run of major chords: the E-form barre slides up one fret a chord (every
      // finger sliding, 3 for the shift), then the hand comes back to the open A.
      {{"progression", "E", "F", "F#", "G", "G#", "A"},
       "E\t022100\t023100\t0\nF\t133211\t134211\t6\nF#\t244322\t134211\t3\n"
       "G\t355433\t134211\t3\nG#\t466544\t134211\t3\nA\tx02220\tx01230\t16\ntotal\t124\n"},
      // The shape before the first chord counts in its move, and is not printed.
      {{"progression", "--start", "133211", "C", "G"},
       "C\tx32010\tx32010\t0\nG\t320003\t210003\t8\ntotal\t33\n"},
      {{"progression", "--capo", "auto", "Bb", "Gm", "Eb", "F"},
       "capo 3: G Em C D\nG\t320003\t210003\t0\nEm\t022000\t012000\t0\nC\tx32010\tx32010\t0\n"
       "D\txx0232\txx0132\t9\ntotal\t64\n"},
      // Any instrument: the ukulele's four strings, from the G.
      {{"progression", "--instrument", "ukulele", "C", "Am", "F", "G"},
       "C\t0003\t0003\t0\nAm\t2000\t2000\t1\nF\t2010\t2010\t0\nG\t0232\t0132\t8\ntotal\t31\n"},
      {{"progression", "--capo", "2", "A", "D", "E"},
       "capo 2: G C D\nG\t320003\t210003\t0\nC\tx32010\tx32010\t8\nD\txx0232\txx0132\t9\n"
       "total\t63\n"},
  });
}

TEST(progression_cli, instruments_strummed_across_every_string_get_whole_shapes) {
  struct row {
    const char* instrument;
    std::vector<std::string> chords;
    std::vector<std::string> words;
  };
  // Row format: the instrument, the chords, the chord-book word of each (from the lowest string
  // in the instrument's list). Each is the shape players of that instrument strum; before, the
  // ukulele took Am x000 and F x010 (a finger fewer to put down).
  const row rows[] = {
      {"ukulele", {"C", "Am", "F", "G"}, {"0003", "2000", "2010", "0232"}},
      {"ukulele", {"G", "Em", "C", "D"}, {"0232", "0432", "0003", "2220"}},
      {"low-g-ukulele", {"C", "Am", "F", "G"}, {"0003", "2000", "2010", "0232"}},
      // The baritone's strings are the guitar's top four: G Em C D as the guitar's shapes.
      {"baritone-ukulele", {"G", "Em", "C", "D"}, {"0003", "2000", "2010", "0232"}},
      {"baritone-ukulele", {"G", "C", "D", "G"}, {"0003", "2010", "0232", "0003"}},
      {"mandolin", {"G", "C", "D", "G"}, {"0023", "0230", "2002", "0023"}},
      {"mandolin", {"G", "D", "Em", "C"}, {"0023", "2002", "0220", "0230"}},
      // A muted string where no whole shape is near: the banjo's D leaves the short g (no tone
      // of D) unplayed rather than fret it at the seventh fret.
      {"banjo", {"G", "C", "D", "G"}, {"00000", "02012", "x0234", "00000"}},
      // The guitar leaves bass strings out but strums its thin E: G is 320003 after C, and
      // after D it keeps the ring finger on the B string's third fret (320033); before, it took
      // 32000x and 32003x, the thin E damped. The small F keeps its four strings.
      {"guitar", {"C", "G"}, {"x32010", "320003"}},
      {"guitar", {"D", "G"}, {"xx0232", "320033"}},
      {"guitar", {"G", "C", "D", "G", "Em", "C", "G", "D"},
       {"320003", "x32010", "xx0232", "320033", "022000", "x32010", "320033", "xx0232"}},
      {"guitar", {"C", "G", "Am", "F"}, {"x32010", "320003", "x02210", "xx3211"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.instrument) + " " + testing::PrintToString(r.chords));
    std::vector<std::string> args{"progression", "--instrument", r.instrument};
    args.insert(args.end(), r.chords.begin(), r.chords.end());
    const cli::run_result result = run(args);
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> words;
    for (std::size_t at = 0; at < result.out.size();) {
      const std::size_t end = result.out.find('\n', at);
      const std::string line = result.out.substr(at, end - at);
      at = end == std::string::npos ? result.out.size() : end + 1;
      const std::size_t tab = line.find('\t');
      if (line.rfind("total", 0) == 0 || tab == std::string::npos) continue;
      words.push_back(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
    }
    EXPECT_EQ(words, r.words) << result.out;
  }
}

TEST(progression_cli, the_capo_suggestion) {
  struct row {
    std::vector<std::string> chords;
    const char* capo_line;
  };
  // Row format: the chords as written, the first line of --capo auto.
  const row rows[] = {
      {{"Bb", "Gm", "Eb", "F"}, "capo 3: G Em C D\n"},
      {{"Ab", "Fm", "Db", "Eb"}, "capo 1: G Em C D\n"},
      {{"B", "E", "F#", "G#m"}, "capo 2: A D E F#m\n"},
      {{"Eb", "Cm", "Ab", "Bb"}, "capo 1: D Bm G A\n"},
      {{"Cm", "Ab"}, "capo 1: Bm G\n"},  // as easy as capo 3 (Am F)
      {{"C", "G", "Am", "F"}, "capo 0: C G Am F\n"},  // already easy: no capo
      {{"A", "D"}, "capo 0: A D\n"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.chords));
    std::vector<std::string> args{"progression", "--capo", "auto"};
    args.insert(args.end(), r.chords.begin(), r.chords.end());
    const cli::run_result result = run(args);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, result.out.find('\n') + 1), r.capo_line);
  }
  // The tie above is a real one: the lower capo wins it.
  auto total_at = [](const char* capo) {
    const cli::run_result r = run({"progression", "--capo", capo, "Cm", "Ab"});
    return r.out.substr(r.out.rfind("total"));
  };
  EXPECT_EQ(total_at("1"), total_at("3"));
}

TEST(progression_cli, refuses_what_it_cannot_read) {
  struct row {
    std::vector<std::string> args;
    int status;
    const char* err;
  };
  // Row format: the arguments, the exit status, the message.
  const row rows[] = {
      {{"progression"}, 2, "zelkor-cli: progression needs one chord or more\n"},
      {{"progression", "C", "Cxyz"}, 1,
       "zelkor-cli: not a chord symbol: 'Cxyz' (the chord type 'xyz' is not understood)\n"},
      {{"progression", "--capo", "13", "C"}, 2,
       "zelkor-cli: the capo '13': the fret '13' is not 1 to 12 (or auto, to find the easiest)\n"},
      {{"progression", "--capo", "2:1-5", "C"}, 2,
       "zelkor-cli: a capo over some strings does not go with progression and song: give its fret "
       "alone, or auto\n"},
      {{"progression", "--instrument", "lute", "C"}, 2, "zelkor-cli: unknown instrument 'lute'; "},
      {{"progression", "--instrument", "ukulele", "--start", "x32010", "C"}, 2,
       "zelkor-cli: the start shape 'x32010' is no chord-book word of 4 strings (x, 0..9 or a fret "
       "in parentheses each)\n"},
      {{"progression", "--capo", "1", "--capo", "2", "C"}, 2, "zelkor-cli: --capo given twice\n"},
      {{"progression", "--position", "13", "C"}, 2,
       "zelkor-cli: --position must be a whole number from 0 to 12, not '13'\n"},
      {{"progression", "--start", "x3201", "C"}, 2,
       "zelkor-cli: the start shape 'x3201' is no chord-book word of 6 strings"},
      {{"progression", "C", "--limit", "3"}, 2,
       "zelkor-cli: unknown option '--limit'; try 'zelkor-cli --help'\n"},
      {{"progression", "C", "--capo"}, 2, "zelkor-cli: --capo needs a fret or auto\n"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.args));
    const cli::run_result result = run(r.args);
    EXPECT_EQ(result.status, r.status);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.substr(0, std::string_view(r.err).size()), r.err);
  }
}

}  // namespace
}  // namespace zelkor::song
