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
      {"Bm7", chord_of(b, {0, 3, 7, 10}, {7})},
      {"Esus4", chord_of(e, {0, 5, 7})},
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

// The costs the README works through, a pair or one voicing for each rule; a change of weights
// must change the README too.
TEST(voicing_finder, the_readme_worked_examples) {
  struct case_row {
    const char* chord;
    const char* word;
    int cost;
  };
  const case_row rows[] = {
      {"C", "x32010", 13},     {"C", "x35553", 19},     {"C7", "x32310", 18},
      {"C7", "x35353", 18},    {"F", "133211", 18},     {"F", "xx3211", 19},
      {"Fmaj7", "xx3210", 17}, {"Fmaj7", "132211", 18}, {"G", "320003", 12},
      {"G", "32000x", 13},     {"E5", "022xxx", 22},    {"E5", "022x00", 23},
      {"D/F#", "2x0232", 13},  {"D/F#", "200232", 27},  {"C6", "x35555", 18},
      {"Bm7", "x20202", 16},   {"Bm7", "x24232", 17},   {"Esus4", "022200", 7},
      {"Esus4", "002200", 8},  {"E", "079990", 78},     {"Cmaj7", "8x(10)(12)(12)(12)", 50},
      {"C13", "x35355", 36},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.chord << " " << row.word);
    const std::optional<voicing> v =
        check_voicing(known(row.chord), frets_of(row.word), {0, highest_voicing_fret});
    ASSERT_TRUE(v);
    EXPECT_EQ(v->cost, row.cost);
  }
  // The wide reach of high positions, one fret too low: the same grip on Bbmaj7 from fret 6.
  EXPECT_FALSE(check_voicing(chord_of(10, {0, 4, 7, 11}, {7}), frets_of("6x8(10)(10)(10)")));
}

TEST(voicing_finder, fingerings) {
  struct case_row {
    const char* word;
    const char* fingers;
    std::optional<barre> bar;
    std::optional<barre> second_bar;
  };
  const case_row rows[] = {
      {"x32010", "x32010", std::nullopt, std::nullopt},
      {"320003", "210003", std::nullopt, std::nullopt},
      {"xx0232", "xx0132", std::nullopt, std::nullopt},
      {"133211", "134211", barre{1, 6}, std::nullopt},
      {"x24432", "x13421", barre{2, 5}, std::nullopt},
      {"xx3211", "xx3211", barre{1, 2}, std::nullopt},  // the index flat over the top two
      {"x(10)(12)(12)(11)x", "x1342x", std::nullopt, std::nullopt},
      {"022000", "012000", std::nullopt, std::nullopt},
      {"x02220", "x01230", std::nullopt, std::nullopt},  // three fingers rather than one
      {"x35553", "x12341", barre{3, 5}, std::nullopt},
      // The ring finger's barre where no other grip holds the notes.
      {"x35555", "x13333", barre{5, 4, 1, 3}, std::nullopt},
      // A partial barre of the index: the thin E muted, or fretted higher above it.
      {"13321x", "13421x", barre{1, 6, 2, 1}, std::nullopt},
      {"87655x", "43211x", barre{5, 3, 2, 1}, std::nullopt},
      {"x5555(7)", "x11113", barre{5, 5, 2, 1}, std::nullopt},
      {"x13131", "x13141", barre{1, 5}, std::nullopt},  // not x12131: no index stretch
      // Two barres: the index over all six, the ring finger higher up over strings 2..5.
      {"133331", "133331", barre{1, 6}, barre{3, 5, 2, 3}},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.word);
    const std::optional<hand_fingering> hand = finger_frets(frets_of(row.word));
    ASSERT_TRUE(hand);
    EXPECT_EQ(finger_word(frets_of(row.word), hand->fingers), row.fingers);
    EXPECT_EQ(hand->bar, row.bar);
    EXPECT_EQ(hand->second_bar, row.second_bar);
  }
}

// Each limit of the hand from both sides: what one hand can press, and one fret or one string
// more that it cannot.
TEST(voicing_finder, the_hands_limits_from_both_sides) {
  struct case_row {
    const char* what;
    const char* word;
    bool playable;
  };
  const case_row rows[] = {
      {"index to little, four frets low down", "1xxxx4", true},
      {"index to little, five frets low down", "1xxxx5", false},
      {"five frets from fret 7 up", "7xxxx(11)", true},
      {"five frets from fret 6", "6xxxx(10)", false},
      {"six frets even high up", "7xxxx(12)", false},
      {"middle to little two frets", "3x3x5x", true},
      {"middle to little three frets, the ring no nearer", "3x3x6x", false},
      {"index to little three frets", "3xxx6x", true},
      {"five notes with no barre to share them", "x32353", false},
      {"every string under the barre at its fret or higher", "133211", true},
      {"the open thin E under the index's flat", "133210", false},
      {"a muted string under the barre", "1332x1", false},
      {"the thin E muted beside a partial barre", "13321x", true},
      {"a string under the ring finger's barre fretted higher", "x3555(6)", false},
      {"the ring finger's barre over four strings", "x35555", true},
      {"two barres as a hand holds them", "133331", true},
      {"two barres at one fret", "111x11", false},
      {"two fingers at one fret, the lower-numbered on the thinner string", "1xxxx1", true},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.what << ": " << row.word);
    EXPECT_EQ(finger_frets(frets_of(row.word)).has_value(), row.playable);
  }
}

void expect_one_hand(const voicing& v);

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
  EXPECT_LE(high - low, low >= 7 ? 4 : 3) << "beyond the hand's reach";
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
  EXPECT_EQ(v.full, sounding >= 4);
  expect_one_hand(v);
}

// One hand, as a guitarist's hand works: each finger at one fret, in order along the neck and
// within reach of the others; a finger on two strings or more lies flat across every string
// between, which sounds at its fret unless a finger above frets it higher.
void expect_one_hand(const voicing& v) {
  // Frets two fingers may stand apart, [lower][higher]; index to little 4 from fret 7 up.
  static constexpr int reach[5][5] = {
      {0, 0, 0, 0, 0}, {0, 0, 2, 3, 3}, {0, 0, 0, 1, 2}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}};
  std::array<int, 5> fret_of{};
  std::array<int, 5> thinnest{};
  std::array<int, 5> thickest{};
  int low = 1000;
  for (int s = 1; s <= string_count; ++s) {
    const int k = v.fingers[s - 1];
    if (v.frets[s] > 0) low = std::min(low, v.frets[s]);
    if (k == 0) continue;
    if (fret_of[k] != 0) {
      EXPECT_EQ(fret_of[k], v.frets[s]) << "finger " << k << " at two frets";
    }
    fret_of[k] = v.frets[s];
    if (thinnest[k] == 0) thinnest[k] = s;
    thickest[k] = s;
  }
  for (int i = 1; i <= 4; ++i) {
    for (int j = i + 1; j <= 4; ++j) {
      if (fret_of[i] == 0 || fret_of[j] == 0) continue;
      EXPECT_LE(fret_of[i], fret_of[j]) << "fingers " << i << " and " << j << " out of order";
      const int wide = (i == 1 && j == 4 && low >= 7) ? 1 : 0;
      EXPECT_LE(fret_of[j] - fret_of[i], reach[i][j] + wide) << "fingers " << i << ", " << j;
    }
  }
  std::vector<barre> bars;
  for (int k = 1; k <= 4; ++k) {
    if (thinnest[k] == 0 || thinnest[k] == thickest[k]) continue;
    EXPECT_NE(k, 2) << "the middle finger does not bar";
    bars.push_back(barre{fret_of[k], thickest[k], thinnest[k], k});
    for (int s = thinnest[k]; s <= thickest[k]; ++s) {
      EXPECT_GE(v.frets[s], fret_of[k]) << "string " << s << " under the barre sounds lower";
      if (k != 1) {
        EXPECT_EQ(v.fingers[s - 1], k) << "a finger over the barre of finger " << k;
      } else if (v.frets[s] == fret_of[k]) {
        EXPECT_EQ(v.fingers[s - 1], 1);
      }
    }
    if (k == 1) {  // the strings between the index's barre and the thin E
      for (int s = 1; s < thinnest[k]; ++s) {
        EXPECT_TRUE(v.frets[s] == muted || v.frets[s] > fret_of[k]) << "string " << s;
      }
    } else {
      EXPECT_LE(thickest[k] - thinnest[k] + 1, k == 3 ? 4 : 3) << "finger " << k << "'s barre";
    }
  }
  ASSERT_LE(bars.size(), 2u);
  if (bars.size() == 2) {
    EXPECT_EQ(bars[0].finger, 1);
    EXPECT_GT(bars[1].fret, bars[0].fret);
  }
  EXPECT_EQ(v.bar, bars.empty() ? std::nullopt : std::optional<barre>(bars[0]));
  EXPECT_EQ(v.second_bar, bars.size() < 2 ? std::nullopt : std::optional<barre>(bars[1]));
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
    EXPECT_EQ(checked->second_bar, v.second_bar);
    EXPECT_EQ(checked->full, v.full);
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
// still missing). Every voicing's pressed notes lie within four frets from its lowest one (five
// from fret 7 up), so checking every fingering of each hand position in turn checks them all.
TEST(voicing_finder, nothing_is_missed_anywhere_on_the_neck) {
  const char* chords[] = {"F", "Bm", "B7", "Cmaj7", "C9", "C13", "D/F#", "C/G", "G/F"};
  const fret_range ranges[] = {{0, 15}, {0, 24}};
  for (const char* name : chords) {
    for (const fret_range range : ranges) {
      SCOPED_TRACE(testing::Message() << name << " frets " << range.from << ".." << range.to);
      std::set<std::string> accepted;
      for (int position = std::max(range.from, 1); position <= range.to; ++position) {
        std::vector<int> values{muted, 0};
        const int reach = position >= 7 ? 4 : 3;  // five frets from fret 7 up
        for (int fret = position; fret <= std::min(position + reach, range.to); ++fret) {
          values.push_back(fret);
        }
        accepted.merge(accepted_words(known(name), range, values));
      }
      EXPECT_EQ(listed_words(known(name), range), accepted);
    }
  }
}

// Whether `part` sounds the same frets as `whole` on all of its strings, and `whole` more.
bool is_fragment(const voicing& part, const voicing& whole) {
  bool fewer = false;
  for (int s = 1; s <= string_count; ++s) {
    if (part.frets[s] == muted) {
      fewer = fewer || whole.frets[s] != muted;
    } else if (part.frets[s] != whole.frets[s]) {
      return false;
    }
  }
  return fewer;
}

// The list a guitarist reads keeps the ranking's order and leaves out exactly the voicings that
// a voicing ranked before them holds.
TEST(voicing_finder, the_list_leaves_out_fragments_of_earlier_voicings) {
  std::vector<chord_notes> chords;
  for (const named_chord& chord : known_chords()) chords.push_back(chord.wanted);
  for (const std::string& name : combo_entries()) {
    chords.push_back(classic_chord_notes(parse_chord_name(name)->tones));
  }
  for (const chord_notes& chord : chords) {
    const std::vector<voicing> all = find_voicings(chord).voicings;
    const std::vector<voicing> listed = without_fragments(all);
    ASSERT_FALSE(listed.empty());
    std::size_t next = 0;  // where the next listed voicing must stand in the whole list
    for (std::size_t i = 0; i < all.size(); ++i) {
      SCOPED_TRACE(chord_book_word(all[i].frets));
      bool held = false;
      for (std::size_t j = 0; j < i && !held; ++j) held = is_fragment(all[i], all[j]);
      if (held) continue;
      ASSERT_LT(next, listed.size()) << "a voicing no earlier one holds is left out";
      EXPECT_EQ(listed[next].frets, all[i].frets);
      ++next;
    }
    EXPECT_EQ(next, listed.size());
    // The finder's own short list is the same, built without the fragments.
    const std::vector<voicing> short_list =
        find_voicings(chord, {}, voicing_list::without_fragments).voicings;
    ASSERT_EQ(short_list.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
      EXPECT_EQ(short_list[i].frets, listed[i].frets);
      EXPECT_EQ(short_list[i].fingers, listed[i].fingers);
      EXPECT_EQ(short_list[i].bar, listed[i].bar);
      EXPECT_EQ(short_list[i].second_bar, listed[i].second_bar);
      EXPECT_EQ(short_list[i].cost, listed[i].cost);
    }
  }
  // G's 320003 first; its fragments 32000x, 3200xx ... no longer follow it.
  const std::vector<voicing> g = without_fragments(find_voicings(known("G")).voicings);
  EXPECT_EQ(chord_book_word(g[0].frets), "320003");
  for (const voicing& v : g) {
    EXPECT_NE(chord_book_word(v.frets), "32000x");
    EXPECT_NE(chord_book_word(v.frets), "3200xx");
  }
}

// The first voicings, found by a walk that leaves every branch too dear to reach them, are the
// head of the whole list's voicings with the root (the slash bass) lowest, or of the whole list
// where none has; field by field, on every chord of the combo box and the known chords, over
// ranges from a few frets to the whole neck, for one, a few, the voicer's sixteen and more
// voicings than there are.
TEST(voicing_finder, the_first_voicings_are_the_head_of_the_whole_list) {
  std::vector<std::pair<std::string, chord_notes>> chords;
  for (const named_chord& chord : known_chords()) chords.emplace_back(chord.name, chord.wanted);
  for (const std::string& name : combo_entries()) {
    chords.emplace_back(name, classic_chord_notes(parse_chord_name(name)->tones));
  }
  const fret_range ranges[] = {{0, 12}, {0, 24}, {0, 3}, {5, 12}, {9, 9}};
  const std::size_t counts[] = {1, 3, 16, 40, 100000};
  for (const auto& [name, chord] : chords) {
    for (const fret_range range : ranges) {
      const voicing_search whole = find_voicings(chord, range);
      std::vector<voicing> head;
      for (const voicing& v : whole.voicings) {
        if (v.bass_first) head.push_back(v);
      }
      if (head.empty()) head = whole.voicings;
      for (const std::size_t most : counts) {
        SCOPED_TRACE(testing::Message() << name << " frets " << range.from << ".." << range.to
                                        << ", the first " << most);
        const voicing_search first = find_first_voicings(chord, range, most);
        EXPECT_EQ(first.failure, whole.failure);
        ASSERT_EQ(first.voicings.size(), std::min(most, head.size()));
        for (std::size_t i = 0; i < first.voicings.size(); ++i) {
          const voicing& got = first.voicings[i];
          const voicing& wanted = head[i];
          SCOPED_TRACE(chord_book_word(wanted.frets));
          EXPECT_EQ(got.frets, wanted.frets);
          EXPECT_EQ(got.fingers, wanted.fingers);
          EXPECT_EQ(got.bar, wanted.bar);
          EXPECT_EQ(got.second_bar, wanted.second_bar);
          EXPECT_EQ(got.cost, wanted.cost);
          EXPECT_EQ(got.full, wanted.full);
          EXPECT_EQ(got.bass_first, wanted.bass_first);
        }
      }
    }
  }
}

TEST(voicing_finder, full_and_partial_shapes) {
  struct case_row {
    const char* chord;
    const char* word;
    bool full;
  };
  const case_row rows[] = {
      {"C", "x32010", true},    {"C", "xxx010", false},  {"C", "x3201x", true},
      {"C7", "x32310", true},   {"C7", "xx2310", true},  {"C7", "x3231x", true},
      {"E5", "022xxx", false},  {"E5", "022x00", true},  {"C", "x3x01x", false},
      {"C7", "x3201x", false},  // no B flat: not a C7 at all
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.chord << " " << row.word);
    EXPECT_EQ(is_full_shape(known(row.chord), frets_of(row.word)), row.full);
    if (const std::optional<voicing> v = check_voicing(known(row.chord), frets_of(row.word))) {
      EXPECT_EQ(v->full, row.full);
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
