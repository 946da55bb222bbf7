// SPDX-License-Identifier: GPL-3.0-or-later
// Chord tones spelled by their degree: the chord formulas musicians use, every type on every
// written root, the simpler enharmonic, basses and the notes the strings sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standard/chord_types.h"
#include "standard/symbol.h"
#include "standard/tone_spelling.h"

namespace zelkor::standard {
namespace {

// Each type as musicians write its formula: degrees of the major scale with b, bb or #.
struct formula_row {
  const char* type;
  const char* degrees;
};
// Row format: the type's spelling, its degrees from the root in the order of its steps.
constexpr formula_row formulas[] = {
    {"", "1 3 5"},
    {"m", "1 b3 5"},
    {"5", "1 5"},
    {"7", "1 3 5 b7"},
    {"m7", "1 b3 5 b7"},
    {"maj7", "1 3 5 7"},
    {"sus4", "1 4 5"},
    {"sus2", "1 2 5"},
    {"6", "1 3 5 6"},
    {"m6", "1 b3 5 6"},
    {"dim", "1 b3 b5"},
    {"aug", "1 3 #5"},
    {"7sus4", "1 4 5 b7"},
    {"add9", "1 3 5 9"},
    {"m7b5", "1 b3 b5 b7"},
    {"dim7", "1 b3 b5 bb7"},
    {"madd9", "1 b3 5 9"},
    {"mmaj7", "1 b3 5 7"},
    {"7sus2", "1 2 5 b7"},
    {"9", "1 3 5 b7 9"},
    {"m9", "1 b3 5 b7 9"},
    {"maj9", "1 3 5 7 9"},
    {"6/9", "1 3 5 6 9"},
    {"m6/9", "1 b3 5 6 9"},
    {"7#9", "1 3 5 b7 #9"},
    {"7b9", "1 3 5 b7 b9"},
    {"7b5", "1 3 b5 b7"},
    {"7#5", "1 3 #5 b7"},
    {"maj7#5", "1 3 #5 7"},
    {"maj7b5", "1 3 b5 7"},
    {"9b5", "1 3 b5 b7 9"},
    {"9#5", "1 3 #5 b7 9"},
    {"7#11", "1 3 5 b7 #11"},
    {"mmaj9", "1 b3 5 7 9"},
    {"9#11", "1 3 5 b7 9 #11"},
    {"11", "1 3 5 b7 9 11"},
    {"m11", "1 b3 5 b7 9 11"},
    {"13", "1 3 5 b7 9 13"},
    {"m13", "1 b3 5 b7 9 11 13"},
    {"maj11", "1 3 5 7 9 11"},
    {"maj13", "1 3 5 7 9 13"},
};

struct degree {
  int number;      // 1..13
  int alteration;  // -2 .. +1
};

std::vector<degree> degrees_of(std::string_view text) {
  std::vector<degree> list;
  std::size_t at = 0;
  while (at < text.size()) {
    degree d{0, 0};
    for (; text[at] == 'b' || text[at] == '#'; ++at) d.alteration += text[at] == '#' ? 1 : -1;
    for (; at < text.size() && text[at] != ' '; ++at) d.number = d.number * 10 + (text[at] - '0');
    list.push_back(d);
    ++at;
  }
  return list;
}

// Semitones of a degree above the root: the major scale, then the alteration.
int semitones_of(degree d) {
  constexpr int major_scale[] = {0, 2, 4, 5, 7, 9, 11};
  return major_scale[(d.number - 1) % 7] + 12 * ((d.number - 1) / 7) + d.alteration;
}

int row_named(std::string_view spelling) {
  for (std::size_t i = 0; i < chord_types.size(); ++i) {
    if (chord_types[i].spelling == spelling) return static_cast<int>(i);
  }
  return -1;
}

int signs_in(const std::string& name) { return static_cast<int>(name.size()) - 1; }

TEST(tone_spelling, every_type_has_its_formula) {
  ASSERT_EQ(std::size(formulas), chord_types.size());
  for (const formula_row& row : formulas) {
    SCOPED_TRACE(row.type);
    const int type = row_named(row.type);
    ASSERT_GE(type, 0);
    const chord_type& chord = chord_types[static_cast<std::size_t>(type)];
    const std::vector<degree> degrees = degrees_of(row.degrees);
    ASSERT_EQ(static_cast<int>(degrees.size()), chord.steps.count);
    for (int i = 0; i < chord.steps.count; ++i) {
      EXPECT_EQ(semitones_of(degrees[static_cast<std::size_t>(i)]),
                chord.steps.semitones[static_cast<std::size_t>(i)]);
      EXPECT_EQ(letters_above_root(chord, i),
                (degrees[static_cast<std::size_t>(i)].number - 1) % 7);
    }
  }
}

// Every type on every root, written on each letter with or without a sign, and without letters
// in each spelling: one sign at most, each tone on the letter of its degree, and where that
// letter would need two signs, on the next letter towards which they point.
TEST(tone_spelling, every_type_on_every_root) {
  std::vector<chord_symbol> roots;
  for (int letter = 0; letter < 7; ++letter) {
    for (int sign = -1; sign <= 1; ++sign) {
      chord_symbol symbol;
      symbol.root_letter = static_cast<note_letter>(letter);
      symbol.root = (natural_pitch_class(*symbol.root_letter) + sign + 12) % 12;
      roots.push_back(symbol);
    }
  }
  for (int root = 0; root < 12; ++root) {
    chord_symbol symbol;
    symbol.root = root;
    roots.push_back(symbol);
  }
  for (const formula_row& row : formulas) {
    const std::vector<degree> degrees = degrees_of(row.degrees);
    for (chord_symbol symbol : roots) {
      symbol.type = row_named(row.type);
      for (spelling how : {spelling::standard, spelling::sharps, spelling::flats}) {
        const spelled_note root = spelled_root(symbol, how);
        SCOPED_TRACE(root.text() + row.type);
        if (symbol.root_letter) {
          EXPECT_EQ(root.letter, *symbol.root_letter) << "as written";
        } else {
          EXPECT_EQ(root.text(), note_name(symbol.root, how)) << "as the spelling names it";
        }
        const std::vector<spelled_tone> tones = spell_tones(symbol, how);
        ASSERT_EQ(tones.size(), degrees.size());
        for (std::size_t i = 0; i < tones.size(); ++i) {
          const spelled_tone& tone = tones[i];
          SCOPED_TRACE(tone.note.text());
          EXPECT_LE(signs_in(tone.note.text()), 1) << "no double sharps or flats";
          EXPECT_EQ(tone.note.pitch_class(), (symbol.root + semitones_of(degrees[i])) % 12);
          EXPECT_EQ(tone.pitch_class, tone.note.pitch_class());
          const note_letter on_degree = letter_above(root.letter, (degrees[i].number - 1) % 7);
          const int up = (tone.pitch_class - natural_pitch_class(on_degree) + 12) % 12;
          const int signs = up > 5 ? up - 12 : up;
          if (signs >= -1 && signs <= 1) {
            EXPECT_EQ(tone.note.letter, on_degree) << "on the letter of its degree";
          } else {
            EXPECT_EQ(tone.note.letter, letter_above(on_degree, signs > 0 ? 1 : -1))
                << "the simpler enharmonic, next to the letter of its degree";
          }
        }
      }
    }
  }
}

std::string joined(const std::vector<spelled_tone>& tones) {
  std::string text;
  for (const spelled_tone& tone : tones) {
    if (!text.empty()) text += ' ';
    text += tone.note.text();
  }
  return text;
}

TEST(tone_spelling, chords_as_musicians_spell_them) {
  struct row_t {
    const char* symbol;
    spelling how;
    const char* tones;
  };
  const row_t rows[] = {
      {"E7#9", spelling::standard, "E G# B D G"},  // the #9, F double sharp, written G
      {"H7", spelling::standard, "B D# F# A"},
      {"B7", spelling::flats, "B D# F# A"},
      {"Bbm7", spelling::sharps, "Bb Db F Ab"},
      {"A#m7", spelling::flats, "A# C# E# G#"},
      {"Gb", spelling::sharps, "Gb Bb Db"},
      {"F#", spelling::flats, "F# A# C#"},
      {"Cdim7", spelling::standard, "C Eb Gb A"},  // Bbb written A
      {"C#dim7", spelling::standard, "C# E G Bb"},
      {"Gbm7b5", spelling::standard, "Gb A C Fb"},  // Bbb and Dbb written A and C
      {"Db7b9", spelling::standard, "Db F Ab Cb D"},
      {"G13", spelling::standard, "G B D F A E"},
      {"Dm13", spelling::standard, "D F A C E G B"},
      {"C#7#5", spelling::standard, "C# E# A B"},  // the #5, G double sharp, written A
      {"Bb7#11", spelling::standard, "Bb D F Ab E"},
      {"Am/G", spelling::standard, "A C E G"},  // a bass outside the chord comes last
      {"C/Gb", spelling::standard, "C E G Gb"},
      {"D/F#", spelling::flats, "D F# A"},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.symbol);
    const symbol_reading reading = parse_symbol(row.symbol);
    ASSERT_TRUE(reading.symbol.has_value());
    EXPECT_EQ(joined(spell_tones(*reading.symbol, row.how)), row.tones);
  }
}

TEST(tone_spelling, simpler_enharmonics) {
  struct row_t {
    int pitch_class;
    note_letter letter;
    const char* written;
  };
  const row_t rows[] = {
      {4, note_letter::E, "E"},   {5, note_letter::E, "E#"}, {3, note_letter::E, "Eb"},
      {6, note_letter::E, "F#"},  // E double sharp
      {2, note_letter::E, "D"},   // E double flat
      {7, note_letter::F, "G"},   {3, note_letter::F, "Eb"}, {11, note_letter::C, "Cb"},
      {10, note_letter::C, "Bb"},  // C double flat
      {1, note_letter::B, "C#"},  {9, note_letter::B, "A"},  {8, note_letter::F, "G#"},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.written);
    EXPECT_EQ(on_letter(row.pitch_class, row.letter).text(), row.written);
  }
}

// The notes each string sounds, for the names beside the board.
TEST(tone_spelling, notes_the_strings_sound) {
  constexpr int x = muted;
  struct row_t {
    const char* symbol;  // "" for a fingering without a chord
    spelling how;
    fingering frets;  // string 1 first
    std::array<const char*, string_count> names;
  };
  const row_t rows[] = {
      {"Ab7", spelling::sharps, {{4, 4, 5, 4, 6, 4}}, {"Ab", "Eb", "C", "Gb", "Eb", "Ab"}},
      {"E7#9", spelling::standard, {{x, 8, 7, 6, 7, x}}, {"", "G", "D", "G#", "E", ""}},
      {"Gb", spelling::sharps, {{2, 2, 3, 4, 4, 2}}, {"Gb", "Db", "Bb", "Gb", "Db", "Gb"}},
      {"F#", spelling::flats, {{2, 2, 3, 4, 4, 2}}, {"F#", "C#", "A#", "F#", "C#", "F#"}},
      {"", spelling::flats, {{2, 2, 3, 4, 4, 2}}, {"Gb", "Db", "Bb", "Gb", "Db", "Gb"}},
      {"Am/G", spelling::standard, {{0, 1, 2, 2, x, 3}}, {"E", "C", "A", "E", "", "G"}},
      {"C", spelling::standard, {{x, x, 3, x, x, 6}}, {"", "", "Bb", "", "", "Bb"}},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.symbol);
    std::optional<chord_symbol> chord;
    if (*row.symbol != '\0') chord = parse_symbol(row.symbol).symbol;
    const std::array<std::string, string_count> names =
        string_tone_names(row.frets, chord, row.how);
    for (int s = 0; s < string_count; ++s)
      EXPECT_EQ(names[static_cast<std::size_t>(s)], row.names[static_cast<std::size_t>(s)])
          << s + 1;
  }
}

}  // namespace
}  // namespace zelkor::standard
