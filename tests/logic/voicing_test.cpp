// SPDX-License-Identifier: GPL-3.0-or-later
// The voicing finder: the shapes guitarists know first, the rules on every listed voicing,
// nothing missed, the order, the fingerings, the failures and the program's chords as chord notes.
#include "voicing/voicing.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

#include "construct/parser.h"
#include "standard/symbol.h"
#include "voicing/chord_word.h"
#include "voicing/classic_chord.h"
#include "voicing/hand.h"

namespace zelkor {
namespace {

// A chord from its root's pitch class and the semitones of its tones above the root.
chord_notes chord_of(int root, std::initializer_list<int> intervals,
                     std::initializer_list<int> may_omit = {}, int bass = -1) {
  chord_notes wanted;
  wanted.root = root;
  for (const int i : intervals) wanted.tones |= pitch_class_bit((root + i) % 12);
  for (const int i : may_omit) wanted.may_omit |= pitch_class_bit((root + i) % 12);
  if (bass >= 0) wanted.bass = bass;
  return wanted;
}

constexpr int c = 0, d = 2, e = 4, f = 5, fs = 6, g = 7, a = 9, b = 11;

// A chord-book word, low E first, frets above 9 in parentheses => frets, string 1 first.
fingering frets_of(std::string_view word) {
  fingering frets;
  int s = string_count;
  for (std::size_t i = 0; i < word.size(); ++i, --s) {
    if (word[i] == 'x') {
      frets[s] = muted;
    } else if (word[i] == '(') {
      const std::size_t close = word.find(')', i);
      frets[s] = std::stoi(std::string(word.substr(i + 1, close - i - 1)));
      i = close;
    } else {
      frets[s] = word[i] - '0';
    }
  }
  return frets;
}

struct named_chord {
  const char* name;
  chord_notes wanted;
};

// The chords of the shapes every guitarist knows, written as the standard dictionary means them:
// the fifth of a seventh chord may be left out, nothing else.
const std::vector<named_chord>& known_chords() {
  static const std::vector<named_chord> chords{
      {"C", chord_of(c, {0, 4, 7})},
      {"A", chord_of(a, {0, 4, 7})},
      {"G", chord_of(g, {0, 4, 7})},
      {"E", chord_of(e, {0, 4, 7})},
      {"D", chord_of(d, {0, 4, 7})},
      {"Am", chord_of(a, {0, 3, 7})},
      {"Em", chord_of(e, {0, 3, 7})},
      {"Dm", chord_of(d, {0, 3, 7})},
      {"F", chord_of(f, {0, 4, 7})},
      {"Bm", chord_of(b, {0, 3, 7})},
      {"B7", chord_of(b, {0, 4, 7, 10}, {7})},
      {"C7", chord_of(c, {0, 4, 7, 10}, {7})},
      {"G7", chord_of(g, {0, 4, 7, 10}, {7})},
      {"D7", chord_of(d, {0, 4, 7, 10}, {7})},
      {"A7", chord_of(a, {0, 4, 7, 10}, {7})},
      {"E7", chord_of(e, {0, 4, 7, 10}, {7})},
      {"Am7", chord_of(a, {0, 3, 7, 10}, {7})},
      {"Dm7", chord_of(d, {0, 3, 7, 10}, {7})},
      {"Em7", chord_of(e, {0, 3, 7, 10}, {7})},
      {"Cmaj7", chord_of(c, {0, 4, 7, 11}, {7})},
      {"Fmaj7", chord_of(f, {0, 4, 7, 11}, {7})},
      {"Dsus4", chord_of(d, {0, 5, 7})},
      {"Asus2", chord_of(a, {0, 2, 7})},
      {"E5", chord_of(e, {0, 7})},
      {"D/F#", chord_of(d, {0, 4, 7}, {}, fs)},
      {"C/G", chord_of(c, {0, 4, 7}, {}, g)},
      {"C6", chord_of(c, {0, 4, 7, 9}, {7})},
      {"C9", chord_of(c, {0, 4, 7, 10, 2}, {7})},
      {"C13", chord_of(c, {0, 4, 7, 10, 2, 5, 9}, {7, 2, 5})},
      {"G/F", chord_of(g, {0, 4, 7}, {}, f)},  // a bass outside the chord
  };
  return chords;
}

chord_notes known(std::string_view name) {
  for (const named_chord& chord : known_chords()) {
    if (name == chord.name) return chord.wanted;
  }
  ADD_FAILURE() << "no chord " << name;
  return {};
}

// Each chord of the tables is the chord its name says, as the standard dictionary reads the
// name: its root, its tones (a table may add one that a voicing may leave out, as C13 its
// eleventh) and its bass.
TEST(voicing_finder, each_chord_of_the_tables_is_the_one_its_name_says) {
  for (const named_chord& chord : known_chords()) {
    SCOPED_TRACE(chord.name);
    const std::optional<chord_notes> named = standard::parse_notes(chord.name);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->root, chord.wanted.root);
    EXPECT_EQ(named->tones & ~chord.wanted.tones, 0u) << "tones the name has and the table lacks";
    EXPECT_EQ(chord.wanted.tones & ~named->tones & ~chord.wanted.may_omit, 0u)
        << "tones the table requires and the name lacks";
    EXPECT_EQ(named->bass, chord.wanted.bass);
  }
}

TEST(voicing_finder, the_shapes_guitarists_know_come_first) {
  struct case_row {
    const char* chord;
    const char* first;
  };
  const case_row rows[] = {
      {"C", "x32010"},     {"A", "x02220"},     {"G", "320003"},     {"E", "022100"},
      {"D", "xx0232"},     {"Am", "x02210"},    {"Em", "022000"},    {"Dm", "xx0231"},
      {"F", "133211"},     {"Bm", "x24432"},    {"B7", "x21202"},    {"C7", "x32310"},
      {"G7", "320001"},    {"D7", "xx0212"},    {"A7", "x02020"},    {"E7", "020100"},
      {"Am7", "x02010"},   {"Dm7", "xx0211"},   {"Em7", "020000"},   {"Cmaj7", "x32000"},
      {"Fmaj7", "xx3210"}, {"Dsus4", "xx0233"}, {"Asus2", "x02200"}, {"E5", "022xxx"},
      {"D/F#", "2x0232"},  {"C/G", "332010"},   {"C6", "x32210"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.chord);
    const voicing_search found = find_voicings(known(row.chord));
    ASSERT_EQ(found.failure, voicing_failure::none);
    EXPECT_EQ(chord_book_word(found.voicings.front().frets), row.first);
  }
}

// The issue's own example: the complete x32353 is no playable shape at all (five fingers),
// and the complete barre x35353 ranks after the usual x32310, which leaves out the fifth.
TEST(voicing_finder, leaving_out_the_fifth_costs_little) {
  const chord_notes c7 = known("C7");
  EXPECT_FALSE(check_voicing(c7, frets_of("x32353")));
  const std::optional<voicing> usual = check_voicing(c7, frets_of("x32310"));
  const std::optional<voicing> barre = check_voicing(c7, frets_of("x35353"));
  ASSERT_TRUE(usual && barre);
  EXPECT_TRUE(ranks_before(*usual, *barre));
  // Leaving out a tone the chord may not leave out is no voicing of it.
  EXPECT_FALSE(check_voicing(c7, frets_of("x3201x")));  // no B flat
}

// The costs the README works through; a change of weights must change the README too.
TEST(voicing_finder, the_readme_worked_examples) {
  struct case_row {
    const char* chord;
    const char* word;
    int cost;
  };
  const case_row rows[] = {
      {"C", "x32010", 8},      {"C", "x35553", 21},     {"C7", "x32310", 12},
      {"C7", "x35353", 19},    {"F", "133211", 15},     {"F", "xx3211", 16},
      {"G", "320003", 10},     {"G", "32000x", 11},     {"E5", "022xxx", 19},
      {"E5", "022x00", 20},    {"D/F#", "2x0232", 15},  {"D/F#", "200232", 28},
      {"Fmaj7", "xx3210", 14}, {"Fmaj7", "132211", 15},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.chord << " " << row.word);
    const std::optional<voicing> v = check_voicing(known(row.chord), frets_of(row.word));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->cost, row.cost);
  }
}

TEST(voicing_finder, fingerings) {
  struct case_row {
    const char* word;
    const char* fingers;
    std::optional<barre> bar;
  };
  const case_row rows[] = {
      {"x32010", "x32010", std::nullopt},
      {"320003", "210003", std::nullopt},
      {"xx0232", "xx0132", std::nullopt},
      {"133211", "134211", barre{1, 6}},
      {"x24432", "x13421", barre{2, 5}},
      {"xx3211", "xx3211", barre{1, 2}},  // the index lies flat over the top two strings
      {"x(10)(12)(12)(11)x", "x1342x", std::nullopt},
      {"022000", "012000", std::nullopt},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.word);
    const std::optional<hand_fingering> hand = finger_frets(frets_of(row.word));
    ASSERT_TRUE(hand);
    EXPECT_EQ(finger_word(frets_of(row.word), hand->fingers), row.fingers);
    EXPECT_EQ(hand->bar, row.bar);
  }
  // Five fretted notes with no barre to share them, and a stretch over five frets.
  EXPECT_FALSE(finger_frets(frets_of("x32353")));
  EXPECT_FALSE(finger_frets(frets_of("x3x007")));
  // A barre must reach the top string: 13321x needs five fingers.
  EXPECT_FALSE(finger_frets(frets_of("13321x")));
}

// The rules of a playable voicing, written out again here on their own, without the finder.
void expect_obeys_every_rule(const chord_notes& chord, const voicing& v, fret_range range) {
  static constexpr std::array<int, string_count> open_note{64, 59, 55, 50, 45, 40};
  int sounding = 0;
  int lowest_note = 1000;
  int low = 1000;
  int high = 0;
  pitch_class_set heard = 0;
  for (int s = 1; s <= string_count; ++s) {
    const int fret = v.frets[s];
    if (fret == muted) {
      EXPECT_EQ(v.fingers[s - 1], 0);
      continue;
    }
    ++sounding;
    lowest_note = std::min(lowest_note, open_note[s - 1] + fret);
    heard |= pitch_class_bit((open_note[s - 1] + fret) % 12);
    if (fret == 0) {
      EXPECT_EQ(v.fingers[s - 1], 0);
      continue;
    }
    EXPECT_GE(fret, std::max(range.from, 1));
    EXPECT_LE(fret, range.to);
    EXPECT_GE(v.fingers[s - 1], 1);
    EXPECT_LE(v.fingers[s - 1], 4);
    low = std::min(low, fret);
    high = std::max(high, fret);
  }
  EXPECT_GE(sounding, 3);
  EXPECT_LE(high - low, 3) << "more than four frets under one hand";
  const pitch_class_set outside = heard & ~chord.tones;
  if (chord.bass) {
    EXPECT_EQ(lowest_note % 12, *chord.bass);
    EXPECT_EQ(outside & ~pitch_class_bit(*chord.bass), 0u);
    if (outside != 0) {  // the foreign bass sounds nowhere but at the bottom
      for (int s = 1; s <= string_count; ++s) {
        const int note = open_note[s - 1] + v.frets[s];
        if (v.frets[s] != muted && note % 12 == *chord.bass) {
          EXPECT_EQ(note, lowest_note);
        }
      }
    }
  } else {
    EXPECT_EQ(outside, 0u);
  }
  EXPECT_NE(heard & pitch_class_bit(chord.root), 0u);
  EXPECT_EQ(chord.tones & ~heard & ~chord.may_omit, 0u);
  EXPECT_EQ(v.bass_first, lowest_note % 12 == (chord.bass ? *chord.bass : chord.root));
  // One hand: a finger a note, save the index's barre; fingers climb with the frets.
  std::array<int, 5> strings_per_finger{};
  for (int s = 1; s <= string_count; ++s) {
    if (v.frets[s] > 0) ++strings_per_finger[v.fingers[s - 1]];
  }
  for (int finger = 2; finger <= 4; ++finger) EXPECT_LE(strings_per_finger[finger], 1);
  for (int s = 1; s <= string_count; ++s) {
    for (int t = 1; t <= string_count; ++t) {
      if (v.frets[s] > 0 && v.frets[t] > v.frets[s]) {
        EXPECT_GT(v.fingers[t - 1], v.fingers[s - 1]) << "strings " << s << " and " << t;
      }
    }
  }
  if (v.bar) {
    EXPECT_EQ(v.bar->fret, low);
    EXPECT_GE(v.bar->strings, 2);
    for (int s = 1; s <= v.bar->strings; ++s) {
      EXPECT_GE(v.frets[s], low) << "string " << s << " under the barre";
      if (v.frets[s] == low) {
        EXPECT_EQ(v.fingers[s - 1], 1);
      }
    }
  } else {
    EXPECT_LE(strings_per_finger[1], 1);
  }
}

void expect_every_listed_voicing_obeys(const chord_notes& chord, fret_range range) {
  const voicing_search found = find_voicings(chord, range);
  ASSERT_EQ(found.failure, voicing_failure::none);
  std::set<std::string> seen;
  for (std::size_t i = 0; i < found.voicings.size(); ++i) {
    const voicing& v = found.voicings[i];
    SCOPED_TRACE(chord_book_word(v.frets));
    expect_obeys_every_rule(chord, v, range);
    // The walk keeps its own account of each voicing; the plain check must agree with it.
    const std::optional<voicing> checked = check_voicing(chord, v.frets, range);
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->cost, v.cost);
    EXPECT_EQ(checked->fingers, v.fingers);
    EXPECT_EQ(checked->bar, v.bar);
    EXPECT_EQ(checked->bass_first, v.bass_first);
    EXPECT_TRUE(seen.insert(chord_book_word(v.frets)).second) << "listed twice";
    if (i > 0) {
      EXPECT_TRUE(ranks_before(found.voicings[i - 1], v)) << "out of order";
    }
  }
}

TEST(voicing_finder, every_voicing_of_every_combo_name_obeys_every_rule) {
  for (const std::string& name : combo_entries()) {
    SCOPED_TRACE(name);
    expect_every_listed_voicing_obeys(classic_chord_notes(parse_chord_name(name)->tones), {});
  }
}

TEST(voicing_finder, every_voicing_of_the_known_chords_obeys_every_rule) {
  for (const named_chord& chord : known_chords()) {
    SCOPED_TRACE(chord.name);
    expect_every_listed_voicing_obeys(chord.wanted, {});
    expect_every_listed_voicing_obeys(chord.wanted, {5, 12});
  }
}

std::set<std::string> listed_words(const chord_notes& chord, fret_range range) {
  std::set<std::string> listed;
  for (const voicing& v : find_voicings(chord, range).voicings) {
    listed.insert(chord_book_word(v.frets));
  }
  return listed;
}

// Every fingering whose strings each take one of `values`, put through the plain check.
std::set<std::string> accepted_words(const chord_notes& chord, fret_range range,
                                     const std::vector<int>& values) {
  std::set<std::string> accepted;
  fingering frets;
  std::array<std::size_t, string_count> at{};
  for (;;) {
    for (int s = 1; s <= string_count; ++s) frets[s] = values[at[s - 1]];
    if (check_voicing(chord, frets, range)) accepted.insert(chord_book_word(frets));
    int s = 0;
    while (s < string_count && ++at[s] == values.size()) at[s++] = 0;
    if (s == string_count) break;
  }
  return accepted;
}

// The pruned walk misses nothing: over a small range it lists exactly the fingerings that a
// plain check of all of them accepts.
TEST(voicing_finder, nothing_is_missed) {
  const fret_range ranges[] = {{0, 4}, {6, 10}};
  for (const named_chord& chord : known_chords()) {
    for (const fret_range range : ranges) {
      SCOPED_TRACE(testing::Message() << chord.name << " frets " << range.from << ".." << range.to);
      std::vector<int> values{muted, 0};
      for (int fret = std::max(range.from, 1); fret <= range.to; ++fret) values.push_back(fret);
      EXPECT_EQ(listed_words(chord.wanted, range), accepted_words(chord.wanted, range, values));
    }
  }
}

// Nor over the whole neck, where the walk prunes most (the hand's reach, the barre, the tones
// still missing). Every voicing's pressed notes lie within four frets from its lowest one, so
// checking every fingering of each hand position in turn checks them all.
TEST(voicing_finder, nothing_is_missed_anywhere_on_the_neck) {
  const char* chords[] = {"F", "Bm", "B7", "Cmaj7", "C9", "C13", "D/F#", "C/G", "G/F"};
  const fret_range ranges[] = {{0, 15}, {0, 24}};
  for (const char* name : chords) {
    for (const fret_range range : ranges) {
      SCOPED_TRACE(testing::Message() << name << " frets " << range.from << ".." << range.to);
      std::set<std::string> accepted;
      for (int position = std::max(range.from, 1); position <= range.to; ++position) {
        std::vector<int> values{muted, 0};
        for (int fret = position; fret <= std::min(position + 3, range.to); ++fret) {
          values.push_back(fret);
        }
        accepted.merge(accepted_words(known(name), range, values));
      }
      EXPECT_EQ(listed_words(known(name), range), accepted);
    }
  }
}

// Equal cost keeps one documented order: lower hand position, more strings, then the frets
// from the low E up with x first; and the same list every run.
TEST(voicing_finder, equal_rank_keeps_a_stable_order) {
  const std::vector<voicing> first = find_voicings(known("G")).voicings;
  const std::vector<voicing> again = find_voicings(known("G")).voicings;
  ASSERT_EQ(first.size(), again.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].frets, again[i].frets);

  struct case_row {
    const char* before;
    const char* after;
  };
  const case_row rows[] = {
      {"x32010", "x(10)(10)9(10)x"},  // lower position
      {"332010", "xxx010"},           // same position, more strings
      {"x32010", "3x2010"},           // same position and strings: x first from the low E up
      {"x32010", "x32013"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.before << " before " << row.after);
    voicing a;
    voicing b;
    a.frets = frets_of(row.before);
    b.frets = frets_of(row.after);
    a.cost = b.cost = 10;
    a.bass_first = b.bass_first = true;
    EXPECT_TRUE(ranks_before(a, b));
    EXPECT_FALSE(ranks_before(b, a));
    // The bass group and the cost come before all of that.
    b.cost = 9;
    EXPECT_TRUE(ranks_before(b, a));
    a.bass_first = false;
    b.cost = 30;
    EXPECT_TRUE(ranks_before(b, a));
  }
}

TEST(voicing_finder, failures_are_values) {
  struct case_row {
    const char* what;
    chord_notes chord;
    fret_range range;
    voicing_failure failure;
  };
  chord_notes no_root = chord_of(c, {4, 7});
  no_root.root = c;
  chord_notes omit_root = chord_of(c, {0, 4, 7}, {0});
  const case_row rows[] = {
      {"root outside the tones", no_root, {}, voicing_failure::bad_chord},
      {"root left out", omit_root, {}, voicing_failure::bad_chord},
      {"range upside down", known("C"), {7, 5}, voicing_failure::bad_range},
      {"range beyond fret 24", known("C"), {0, 25}, voicing_failure::bad_range},
      // Seven tones that must all sound on six strings.
      {"seven required tones",
       chord_of(c, {0, 2, 4, 5, 7, 9, 11}),
       {},
       voicing_failure::no_voicing},
      // Only fret 20, where the open strings would have to supply C, E and G alone.
      {"a range of one fret", known("F"), {20, 20}, voicing_failure::no_voicing},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.what);
    const voicing_search found = find_voicings(row.chord, row.range);
    EXPECT_EQ(found.failure, row.failure);
    EXPECT_TRUE(found.voicings.empty());
  }
}

// The open strings sound with any range: from fret 1 and from fret 0 find the same voicings.
TEST(voicing_finder, open_strings_sound_from_any_start) {
  const std::vector<voicing> from0 = find_voicings(known("C"), {0, 15}).voicings;
  const std::vector<voicing> from1 = find_voicings(known("C"), {1, 15}).voicings;
  ASSERT_EQ(from0.size(), from1.size());
  for (std::size_t i = 0; i < from0.size(); ++i) EXPECT_EQ(from0[i].frets, from1[i].frets);
  // From fret 3 the hand leaves the open shapes for the A-shape barre.
  const std::vector<voicing> from3 = find_voicings(known("C"), {3, 15}).voicings;
  ASSERT_FALSE(from3.empty());
  EXPECT_EQ(chord_book_word(from3.front().frets), "x35553");
}

TEST(classic_chord, the_fifth_of_a_four_tone_chord_may_be_left_out) {
  struct case_row {
    const char* name;
    pitch_class_set may_omit;
  };
  const case_row rows[] = {
      {"C", 0},
      {"Cm", 0},
      {"Csus2", 0},
      {"C7", pitch_class_bit(g)},
      {"Cmaj7", pitch_class_bit(g)},
      {"C6", pitch_class_bit(g)},
      {"Cm7", pitch_class_bit(g)},
      {"C7sus4", pitch_class_bit(g)},
      {"C+5", 0},
      {"Cm-5", 0},
      {"Cdim", 0},
      {"A7", pitch_class_bit(e)},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.name);
    const chord_notes wanted = classic_chord_notes(parse_chord_name(row.name)->tones);
    EXPECT_EQ(wanted.may_omit, row.may_omit);
    EXPECT_FALSE(wanted.bass);
  }
  const chord_notes c7 = classic_chord_notes(parse_chord_name("C7")->tones);
  EXPECT_EQ(c7.root, c);
  EXPECT_EQ(c7.tones,
            pitch_class_bit(c) | pitch_class_bit(e) | pitch_class_bit(g) | pitch_class_bit(10));
  // The program's "H" is A sharp: H7 is A#7.
  EXPECT_EQ(classic_chord_notes(parse_chord_name("H7")->tones).root, 10);
}

TEST(chord_word, from_the_low_e_up) {
  struct case_row {
    const char* word;
    fingering frets;
  };
  const case_row rows[] = {
      {"x32010", {{0, 1, 0, 2, 3, muted}}},
      {"x(10)(12)(12)(11)x", {{muted, 11, 12, 12, 10, muted}}},
      {"xxxxxx", {{muted, muted, muted, muted, muted, muted}}},
      {"9(24)0000", {{0, 0, 0, 0, 24, 9}}},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.word);
    EXPECT_EQ(chord_book_word(row.frets), row.word);
    EXPECT_EQ(frets_of(row.word), row.frets);
  }
}

}  // namespace
}  // namespace zelkor
