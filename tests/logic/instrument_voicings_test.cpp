// SPDX-License-Identifier: GPL-3.0-or-later
// The voicing finder on every instrument and tuning the program knows: the shapes its players
// know first, the rules on every listed voicing, the guitar's own list, the re-entrant bass.
#include "voicing/instrument_voicings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "construct/parser.h"
#include "model/tunings.h"
#include "standard/symbol.h"
#include "voicing/classic_chord.h"
#include "voicing/voicing.h"

namespace zelkor {
namespace {

instrument preset(std::string_view name) {
  if (const instrument_preset* row = instrument_named(name)) return row->strings;
  const tuning_preset* tuning = guitar_tuning_named(name);
  EXPECT_NE(tuning, nullptr) << name;
  return tuning != nullptr ? tuning->strings : standard_guitar;
}

chord_notes symbol_notes(std::string_view symbol) {
  const std::optional<chord_notes> wanted = standard::parse_notes(symbol);
  EXPECT_TRUE(wanted.has_value()) << symbol;
  return wanted.value_or(chord_notes{});
}

std::vector<std::string> first_words(const instrument& strings, std::string_view symbol,
                                     std::size_t count) {
  const instrument_search found = find_voicings_on(symbol_notes(symbol), strings);
  std::vector<std::string> words;
  for (std::size_t i = 0; i < std::min(count, found.voicings.size()); ++i) {
    words.push_back(chord_book_word(found.voicings[i].frets));
  }
  return words;
}

// The first shape players of each instrument know, from the lowest string in its list.
TEST(instrument_voicings, the_shapes_players_know_first) {
  struct case_row {
    const char* instrument;
    const char* chord;
    const char* word;
  };
  const case_row rows[] = {
      {"guitar", "C", "x32010"},         {"guitar", "G", "320003"},
      {"drop-d", "D", "000232"},         {"drop-d", "Dm", "000231"},
      {"open-g", "G", "000000"},         {"open-d", "D", "000000"},
      {"open-e", "E", "000000"},         {"open-c", "C", "000000"},
      {"dadgad", "Dsus4", "000000"},     {"half-step-down", "Eb", "022100"},
      {"whole-step-down", "C", "xx0232"},
      {"ukulele", "C", "0003"},          {"ukulele", "G", "0232"},
      {"ukulele", "Am", "2000"},         {"ukulele", "F", "2010"},
      {"ukulele", "D", "2220"},          {"ukulele", "A", "2100"},
      {"ukulele", "G7", "0212"},
      {"low-g-ukulele", "C", "0003"},    {"baritone-ukulele", "G", "0003"},
      {"baritone-ukulele", "C", "2010"}, {"mandolin", "G", "0023"},
      {"mandolin", "D", "2002"},         {"mandolin", "C", "0230"},
      {"banjo", "G", "00000"},           {"seven-string", "Em", "x022000"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.instrument << " " << row.chord);
    const std::vector<std::string> words = first_words(preset(row.instrument), row.chord, 1);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front(), row.word);
  }
}

// Every listed voicing of every preset sounds only the chord's tones on that instrument's
// pitches, its root among them, and lies on frets the instrument has.
TEST(instrument_voicings, every_voicing_sounds_the_chord_on_every_preset) {
  std::vector<instrument> all;
  for (const instrument_preset& row : instrument_presets()) all.push_back(row.strings);
  for (const tuning_preset& row : guitar_tunings()) all.push_back(row.strings);
  const char* chords[] = {"C", "Am", "F#m7b5", "G7", "Bbmaj7", "D/F#", "Esus4", "Cadd9"};
  for (std::size_t i = 0; i < all.size(); ++i) {
    const instrument& strings = all[i];
    for (const char* symbol : chords) {
      SCOPED_TRACE(testing::Message() << "instrument " << i << " " << symbol);
      const chord_notes wanted = symbol_notes(symbol);
      const instrument_search found = find_voicings_on(wanted, strings);
      for (const instrument_voicing& v : found.voicings) {
        ASSERT_EQ(v.frets.count, strings.count);
        int lowest = 1000;
        pitch_class_set heard = 0;
        for (int s = 1; s <= strings.count; ++s) {
          if (v.frets[s] == muted) continue;
          ASSERT_TRUE(strings.has_fret(s, v.frets[s])) << chord_book_word(v.frets);
          const note n = strings.note_at(s, v.frets[s]);
          heard |= pitch_class_bit(n.pitch_class());
          lowest = std::min(lowest, n.number);
        }
        const pitch_class_set allowed = wanted.tones | (wanted.bass ? pitch_class_bit(*wanted.bass) : 0);
        ASSERT_EQ(heard & ~allowed, 0u) << chord_book_word(v.frets);
        ASSERT_NE(heard & pitch_class_bit(wanted.root), 0u) << chord_book_word(v.frets);
        if (wanted.bass) {
          ASSERT_EQ(note{lowest}.pitch_class(), *wanted.bass) << chord_book_word(v.frets);
        }
      }
    }
  }
}

// On the guitar in standard tuning, the general search lists what the six-string walk lists,
// in the same order, with the same fingers: the two share the rules, the hand and the weights.
TEST(instrument_voicings, the_general_search_agrees_with_the_guitar_walk) {
  std::vector<chord_notes> chords;
  for (const char* symbol : {"C", "F", "Bm", "G7", "D/F#", "C9", "Am7", "E7#9", "Gmaj7", "C6/9"})
    chords.push_back(symbol_notes(symbol));
  for (const char* name : {"A", "Hm7", "E+5", "Dsus4", "Cdim"})
    chords.push_back(classic_chord_notes(parse_chord_name(name)->tones));
  for (const chord_notes& wanted : chords) {
    for (const fret_range range : {fret_range{}, fret_range{5, 12}}) {
      SCOPED_TRACE(testing::Message() << "root " << wanted.root << " tones " << wanted.tones
                                      << " frets " << range.from << ".." << range.to);
      const voicing_search walk = find_voicings(wanted, range);
      const instrument_search general = search_voicings_on(wanted, standard_guitar, range);
      ASSERT_EQ(general.voicings.size(), walk.voicings.size());
      for (std::size_t i = 0; i < walk.voicings.size(); ++i) {
        const instrument_voicing expected = on_instrument(walk.voicings[i]);
        const instrument_voicing& got = general.voicings[i];
        ASSERT_EQ(got.frets, expected.frets) << i;
        ASSERT_EQ(got.fingers, expected.fingers) << chord_book_word(got.frets);
        ASSERT_EQ(got.bar, expected.bar) << chord_book_word(got.frets);
        ASSERT_EQ(got.cost, expected.cost) << chord_book_word(got.frets);
        ASSERT_EQ(got.bass_first, expected.bass_first) << chord_book_word(got.frets);
      }
    }
  }
}

// The lowest note by pitch, not by string: on the ukulele the G string (G4) sounds above the
// C string, so 0003 has C4 lowest, and a slash chord finds its bass on any string.
TEST(instrument_voicings, the_bass_of_a_re_entrant_tuning) {
  const instrument ukulele = preset("ukulele");
  const chord_notes c_over_e = symbol_notes("C/E");
  for (const instrument_voicing& v : find_voicings_on(c_over_e, ukulele).voicings) {
    int lowest = 1000;
    for (int s = 1; s <= 4; ++s) {
      if (v.frets[s] != muted) lowest = std::min(lowest, ukulele.note_at(s, v.frets[s]).number);
    }
    ASSERT_EQ(note{lowest}.pitch_class(), 4) << chord_book_word(v.frets);
  }
  struct case_row {
    const char* word;  // from the G string
    bool listed;
  };
  // C/E: 0003 sounds G4 C4 E4 C5, C4 lowest: no C/E. 4003 (B4? no: G string at 4 is B4)...
  const case_row rows[] = {
      {"0003", false},  // C4 lowest
      {"x003", false},  // C4 E4 C5: C4 lowest
      {"0x03", true},   // G4 E4 C5: E4 lowest, the G above it
  };
  for (const case_row& row : rows) {
    string_frets frets;
    frets.count = 4;
    for (int i = 0; i < 4; ++i) frets[4 - i] = row.word[i] == 'x' ? muted : row.word[i] - '0';
    EXPECT_EQ(check_voicing_on(c_over_e, frets, ukulele).has_value(), row.listed) << row.word;
  }
  // Where the bass is not ranked, G's first shape has D lowest.
  EXPECT_EQ(first_words(ukulele, "G", 1).front(), "0232");
}

TEST(instrument_voicings, a_capo_counts_the_frets_from_itself) {
  const capo_reading two = read_capo("2", standard_guitar);
  ASSERT_TRUE(two.placed);
  const instrument capo_two = with_capo(standard_guitar, *two.placed);
  // With the capo at 2 the C shape sounds D.
  EXPECT_EQ(first_words(capo_two, "D", 1).front(), "x32010");
  EXPECT_EQ(first_words(capo_two, "A", 1).front(), "320003");
  // A partial capo at 2 over strings 1..5 leaves the low E free: E2 B2 E3 A3 C#4 F#4 open.
  const capo_reading partial = read_capo("2:1-5", standard_guitar);
  ASSERT_TRUE(partial.placed);
  const instrument drop_like = with_capo(standard_guitar, *partial.placed);
  EXPECT_EQ(drop_like.note_at(6, 0), note_in(4, 2));  // the free low E
  EXPECT_EQ(drop_like.note_at(6, 1), note_in(7, 2));  // its first fret above the capo: G2
  EXPECT_EQ(drop_like.note_at(5, 0), note_in(11, 2));  // B2 under the capo
  const std::string esus4 = first_words(drop_like, "Esus4", 1).front();
  EXPECT_EQ(esus4.substr(0, 4), "0000") << esus4;  // the free low E and the capo's B E A
  EXPECT_EQ(first_words(drop_like, "B", 1).front(), "x02220");  // the A shape sounds B
}

// Frets from a chord-book word, the lowest string first: digits, x for muted, (12) above 9.
string_frets frets_of_word(std::string_view word) {
  std::vector<int> frets;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] == 'x') {
      frets.push_back(muted);
    } else if (word[i] == '(') {
      const std::size_t close = word.find(')', i);
      frets.push_back(std::stoi(std::string(word.substr(i + 1, close - i - 1))));
      i = close;
    } else {
      frets.push_back(word[i] - '0');
    }
  }
  string_frets out;
  out.count = static_cast<int>(frets.size());
  for (int s = 1; s <= out.count; ++s) out[s] = frets[frets.size() - static_cast<std::size_t>(s)];
  return out;
}

// Near the nut the hand keeps a finger a fret, so a shape that frets one string alone frets it
// with the finger of its fret, on every instrument: the ring finger for the ukulele's C. Higher
// up, the index; on the mandolin one finger keeps two frets. Shapes of two notes near the nut
// already came out a finger a fret and stay so.
TEST(instrument_voicings, a_lone_note_near_the_nut_takes_the_finger_of_its_fret) {
  struct case_row {
    const char* instrument;
    unsigned capo_fret;  // over every string; 0 for none
    const char* chord;
    const char* word;     // from the lowest string
    const char* fingers;  // the same way
  };
  const case_row rows[] = {
      {"guitar", 0, "Em7", "020000", "020000"},
      {"guitar", 0, "Em7", "070000", "010000"},  // high up the hand moves to the note
      {"guitar", 0, "E7", "020100", "020100"},   // two notes, a finger a fret as before
      {"guitar", 0, "Am7", "x02010", "x02010"},
      {"drop-d", 0, "D", "000232", "000132"},
      {"seven-string", 0, "Em7", "x020000", "x020000"},
      {"ukulele", 0, "C", "0003", "0003"},
      {"ukulele", 0, "Am", "2000", "2000"},
      {"ukulele", 0, "A7", "0100", "0100"},
      {"ukulele", 0, "C7", "0001", "0001"},
      {"ukulele", 0, "Cmaj7", "0002", "0002"},
      {"ukulele", 0, "C", "0007", "0001"},
      {"ukulele", 0, "F", "2010", "2010"},
      {"ukulele", 2, "D", "0003", "0003"},  // the frets count from the capo
      {"low-g-ukulele", 0, "C", "0003", "0003"},
      {"baritone-ukulele", 0, "G", "0003", "0003"},
      {"baritone-ukulele", 0, "Em", "2000", "2000"},
      {"mandolin", 0, "Em7", "0020", "0010"},  // the index keeps frets 1 and 2
      {"mandolin", 0, "Dsus4", "0003", "0002"},
      {"mandolin", 0, "G", "0023", "0012"},
      {"banjo", 0, "G7", "00003", "00003"},
      {"banjo", 0, "Em7", "00002", "00002"},
      {"banjo", 0, "C", "02012", "02013"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.instrument << " capo " << row.capo_fret << " "
                                    << row.chord << " " << row.word);
    instrument strings = preset(row.instrument);
    if (row.capo_fret != 0) {
      strings = with_capo(strings, capo{static_cast<int>(row.capo_fret), (1u << strings.count) - 1});
    }
    const string_frets frets = frets_of_word(row.word);
    ASSERT_EQ(chord_book_word(frets), row.word);
    // As the finder lists it, as it checks one shape, and as any frets are fingered.
    const instrument_search found = find_voicings_on(symbol_notes(row.chord), strings);
    const auto listed = std::find_if(found.voicings.begin(), found.voicings.end(),
                                     [&](const instrument_voicing& v) { return v.frets == frets; });
    ASSERT_NE(listed, found.voicings.end());
    EXPECT_EQ(finger_word(frets, listed->fingers), row.fingers);
    const std::optional<instrument_voicing> checked =
        check_voicing_on(symbol_notes(row.chord), frets, strings);
    ASSERT_TRUE(checked);
    EXPECT_EQ(finger_word(frets, checked->fingers), row.fingers);
    const std::optional<instrument_voicing> hand = fingers_on(frets, strings);
    ASSERT_TRUE(hand);
    EXPECT_EQ(finger_word(frets, hand->fingers), row.fingers);
    EXPECT_EQ(hand->bar, std::nullopt);
  }
}

}  // namespace
}  // namespace zelkor
