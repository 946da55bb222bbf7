// SPDX-License-Identifier: GPL-3.0-or-later
// The standard dictionary: its type table, reading symbols, the failures and the spellings.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "logic/every_symbol.h"
#include "standard/chord_types.h"
#include "standard/symbol.h"

namespace zelkor::standard {
namespace {

// Cuts the alias list at each blank. A blank at the front or two in a row give an empty alias,
// which every_alias_finds_its_row_alone refuses; one blank at the very end gives none, because the
// loop stops once the rest is empty.
std::vector<std::string> aliases_of(const chord_type& type) {
  std::vector<std::string> aliases;
  std::string_view rest = type.aliases;
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    aliases.emplace_back(rest.substr(0, blank));
    // The last alias has no blank after it. Without the check, npos + 1 would wrap to 0, the rest
    // would stay as it was and the loop would not end.
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  return aliases;
}

// Looks up the written spelling alone, not the aliases, and does not go through find_type, so the
// tests can check find_type and parse_symbol against it. Returns -1 when no row has that spelling.
int row_named(std::string_view spelling) {
  for (std::size_t i = 0; i < chord_types.size(); ++i) {
    if (chord_types[i].spelling == spelling) return static_cast<int>(i);
  }
  return -1;
}

// The tones of a symbol by name, root first as the intervals run, as a set for comparing.
pitch_class_set notes(std::initializer_list<int> pitch_classes) {
  pitch_class_set set = 0;
  for (int p : pitch_classes) set |= pitch_class_bit(p);
  return set;
}

// Black keys have only their flat name here, so an expected F# is written Gb and a D# is Eb.
constexpr int C = 0, Db = 1, D = 2, Eb = 3, E = 4, F = 5, Gb = 6, G = 7, Ab = 8, A = 9, Bb = 10,
              B = 11;

TEST(standard_types, every_listed_type_is_spelled_as_written) {
  const char* listed[] = {
      "",      "m",    "5",     "6",   "m6",    "6/9", "m6/9",   "7",      "maj7", "m7",   "mmaj7",
      "dim",   "dim7", "m7b5",  "aug", "7#5",   "7b5", "maj7#5", "maj7b5", "sus2", "sus4", "7sus2",
      "7sus4", "add9", "madd9", "9",   "maj9",  "m9",  "mmaj9",  "9b5",    "9#5",  "7b9",  "7#9",
      "7#11",  "9#11", "11",    "m11", "maj11", "13",  "m13",    "maj13"};
  // The listed spellings all differ, so each needs a row of its own. With equal sizes that leaves
  // no row over: a type added to the table must be added here too.
  EXPECT_EQ(std::size(listed), chord_types.size());
  for (const char* spelling : listed) {
    SCOPED_TRACE(spelling);
    EXPECT_GE(row_named(spelling), 0);
  }
}

TEST(standard_types, rows_are_sound) {
  std::vector<pitch_class_set> seen;
  for (const chord_type& type : chord_types) {
    SCOPED_TRACE(std::string(type.spelling));
    const pitch_class_set tones = type.tones();
    EXPECT_EQ(type.steps.semitones[0], 0);
    // tones() folds the steps into one octave, so a row with both 2 and 14 semitones would set one
    // bit for two steps and the counts would differ.
    EXPECT_EQ(std::popcount(tones), type.steps.count) << "a tone given twice";
    for (int i = 1; i < type.steps.count; ++i)
      EXPECT_LT(type.steps.semitones[i - 1], type.steps.semitones[i]) << "tones in spelling order";
    EXPECT_EQ(type.may_omit & ~tones, 0u) << "may leave out only its own tones";
    // Tones are counted from the root, so bit 0 is the root itself.
    EXPECT_EQ(type.may_omit & 1u, 0u) << "never the root";
    // Rows are compared from a common root. Types that share their notes only on different roots,
    // as C6 and Am7 do, are two rows by right. The row is added after the loop so that it does not
    // meet itself.
    for (pitch_class_set other : seen) EXPECT_NE(other, tones) << "two rows, one chord";
    seen.push_back(tones);
  }
}

// An alias given to two rows fails here: find_type gives one index for it, while each of the two
// rows expects its own.
TEST(standard_types, every_alias_finds_its_row_alone) {
  for (std::size_t row = 0; row < chord_types.size(); ++row) {
    const chord_type& type = chord_types[row];
    EXPECT_EQ(find_type(type.spelling), static_cast<int>(row)) << type.spelling;
    for (const std::string& alias : aliases_of(type)) {
      SCOPED_TRACE(alias);
      EXPECT_FALSE(alias.empty());
      EXPECT_EQ(find_type(alias), static_cast<int>(row));
    }
  }
}

// Every spelling and every alias on a few roots reads as its row on that root.
TEST(standard_symbol, every_type_and_alias_on_several_roots) {
  struct root_row {
    const char* written;
    int pitch_class;
  };
  // The roots vary how much text comes before the type: a bare letter, a letter with an ASCII
  // sign, a small letter, a flat sign of several bytes, and H for B.
  const root_row roots[] = {{"C", C}, {"F#", Gb}, {"Bb", Bb}, {"e", E}, {"A♭", Ab}, {"H", B}};
  for (const root_row& root : roots) {
    for (std::size_t row = 0; row < chord_types.size(); ++row) {
      std::vector<std::string> forms = aliases_of(chord_types[row]);
      forms.emplace_back(chord_types[row].spelling);
      for (const std::string& form : forms) {
        const std::string text = root.written + form;
        SCOPED_TRACE(text);
        const symbol_reading reading = parse_symbol(text);
        // Stops the test before the empty optional is read below; the forms that follow are then
        // not tried.
        ASSERT_TRUE(reading.symbol.has_value());
        EXPECT_EQ(reading.symbol->root, root.pitch_class);
        EXPECT_EQ(reading.symbol->type, static_cast<int>(row));
        // Guards types that contain a slash: the 9 of C6/9 must not be taken for a bass.
        EXPECT_FALSE(reading.symbol->bass.has_value());
      }
    }
  }
}

// Tones here are pitch classes as they sound, not steps above the root. The bass stands apart from
// them: Am/G has the tones A C E and the bass G, even though G sounds too.
struct notes_row {
  const char* text;
  int root;
  pitch_class_set tones;
  pitch_class_set may_omit;
  std::optional<int> bass;
};

// Plain triads must keep their fifth, while sevenths and larger chords with a perfect fifth may
// drop it. In C6/9/E the first slash belongs to the type and the second starts the bass. Blanks
// around the symbol are ignored.
TEST(standard_symbol, what_symbols_sound) {
  const notes_row rows[] = {
      {"C", C, notes({C, E, G}), 0, {}},
      {"Bb", Bb, notes({Bb, D, F}), 0, {}},
      {"Eb", Eb, notes({Eb, G, Bb}), 0, {}},
      {"Cmaj9", C, notes({C, E, G, B, D}), notes({G}), {}},
      {"F#m7b5", Gb, notes({Gb, A, C, E}), 0, {}},
      {"Am/G", A, notes({A, C, E}), 0, G},
      {"Cadd9", C, notes({C, D, E, G}), notes({G}), {}},
      {"C/E", C, notes({C, E, G}), 0, E},
      {"D/F#", D, notes({D, Gb, A}), 0, Gb},
      {"C6/9", C, notes({C, E, G, A, D}), notes({G}), {}},
      {"C6/9/E", C, notes({C, E, G, A, D}), notes({G}), E},
      {"Cm/maj7", C, notes({C, Eb, G, B}), notes({G}), {}},
      {"G13", G, notes({G, B, D, F, A, E}), notes({D, A}), {}},
      {"C11", C, notes({C, E, G, Bb, D, F}), notes({E, G, D}), {}},
      {"Dm13", D, notes({D, F, A, C, E, G, B}), notes({A, E, G}), {}},
      {"H7", B, notes({B, Eb, Gb, A}), notes({Gb}), {}},
      {"Cb", B, notes({B, Eb, Gb}), 0, {}},
      {"E#m", F, notes({F, Ab, C}), 0, {}},
      {"Fb", E, notes({E, Ab, B}), 0, {}},
      {"C/C", C, notes({C, E, G}), 0, {}},  // a bass on the root is no slash
      {" Am7\t", A, notes({A, C, E, G}), notes({E}), {}},
  };
  for (const notes_row& row : rows) {
    SCOPED_TRACE(row.text);
    const std::optional<chord_notes> wanted = parse_notes(row.text);
    ASSERT_TRUE(wanted.has_value());
    EXPECT_EQ(wanted->root, row.root);
    EXPECT_EQ(wanted->tones, row.tones);
    EXPECT_EQ(wanted->may_omit, row.may_omit);
    EXPECT_EQ(wanted->bass, row.bass);
  }
}

struct type_row {
  const char* text;
  const char* type;  // the spelling it reads as
};

// A lone M is major and a lone m is minor, so case decides there, but longer words such as MAJ and
// Dim read in any case. Several signs come in look-alike pairs that are different characters: the
// two triangles, the degree and ordinal signs, the hyphen and the minus.
TEST(standard_symbol, letter_case_signs_and_parentheses) {
  const type_row rows[] = {
      {"CM7", "maj7"},         {"Cm7", "m7"},       {"CMAJ7", "maj7"},
      {"CMaj7", "maj7"},       {"cm", "m"},         {"CM", ""},
      {"Cmin", "m"},           {"CMIN7", "m7"},     {"Csus", "sus4"},
      {"CSUS2", "sus2"},       {"CDim7", "dim7"},   {"C-", "m"},
      {"C−7", "m7"},           {"C+", "aug"},       {"CAug", "aug"},
      {"CΔ", "maj7"},          {"C∆7", "maj7"},     {"CmΔ7", "mmaj7"},
      {"C°", "dim"},           {"C°7", "dim7"},     {"Cº7", "dim7"},
      {"Cø", "m7b5"},          {"CØ7", "m7b5"},     {"Cm(maj7)", "mmaj7"},
      {"C7(b9)", "7b9"},       {"C7(♯9)", "7#9"},   {"C7♭5", "7b5"},
      {"Cm(add9)", "madd9"},   {"C(add9)", "add9"}, {"Cadd2", "add9"},
      {"C69", "6/9"},          {"Cm69", "m6/9"},    {"C7+", "7#5"},
      {"Cmaj7(#5)", "maj7#5"}, {"CM6", "6"},        {"Cmi7", "m7"},
  };
  for (const type_row& row : rows) {
    SCOPED_TRACE(row.text);
    const symbol_reading reading = parse_symbol(row.text);
    ASSERT_TRUE(reading.symbol.has_value());
    EXPECT_EQ(reading.symbol->root, C);
    // Compared by spelling rather than by index, so these rows hold when the table is reordered.
    EXPECT_EQ(chord_types[static_cast<std::size_t>(reading.symbol->type)].spelling, row.type);
  }
}

// A second b is a flat, so "bb" is Bb while "b" alone is B. Signs wrap round the octave: B# goes
// from 11 to 0 and Cb from 0 to 11.
TEST(standard_symbol, roots) {
  struct root_row {
    const char* text;
    int pitch_class;
  };
  const root_row rows[] = {
      {"C#", Db}, {"c♯", Db}, {"Db", Db}, {"D♭", Db}, {"db", Db}, {"B", B},   {"b", B},
      {"H", B},   {"h", B},   {"Bb", Bb}, {"bb", Bb}, {"B♭", Bb}, {"A#", Bb}, {"E#", F},
      {"B#", C},  {"Cb", B},  {"G", G},   {"gb", Gb}, {"Ab", Ab},
  };
  for (const root_row& row : rows) {
    SCOPED_TRACE(row.text);
    const symbol_reading reading = parse_symbol(row.text);
    ASSERT_TRUE(reading.symbol.has_value());
    EXPECT_EQ(reading.symbol->root, row.pitch_class);
    // A bare root reads as type 0, so the major triad, whose spelling is empty, has to stay the
    // first row of the table.
    EXPECT_EQ(reading.symbol->type, 0);
  }
}

// Offset and length count bytes of the text as given, leading blanks included: " Cq" fails at 2,
// and "H♭m" has a bad root of 4 bytes, one for H and three for the flat.
struct refusal_row {
  const char* text;
  symbol_part part;
  std::size_t offset;
  std::size_t length;
};

// H is already B and takes no sign. A root takes one sign, so in "C##" the second is left to the
// type. The last slash starts the bass: "C/E/G" leaves "/E" as a type. When type and bass are both
// wrong, as in "Cxx/Q", the type is reported.
TEST(standard_symbol, refusals_say_which_part) {
  const refusal_row rows[] = {
      {"", symbol_part::empty, 0, 0},     {"  ", symbol_part::empty, 0, 2},
      {"Cxyz", symbol_part::type, 1, 3},  {"Dsus3", symbol_part::type, 1, 4},
      {"Cmaj8", symbol_part::type, 1, 4}, {"C##", symbol_part::type, 2, 1},
      {"Bbb", symbol_part::type, 2, 1},   {"C 7", symbol_part::type, 1, 2},
      {"C7(b9", symbol_part::type, 1, 4}, {"Cm()", symbol_part::type, 1, 3},
      {"H#", symbol_part::root, 0, 2},    {"Hb", symbol_part::root, 0, 2},
      {"H♭m", symbol_part::root, 0, 4},   {"/E", symbol_part::root, 0, 1},
      {"Xm", symbol_part::root, 0, 1},    {"♯C", symbol_part::root, 0, 3},
      {"Ам", symbol_part::root, 0, 2},  // Cyrillic A
      {"C/", symbol_part::bass, 2, 0},    {"Am/X", symbol_part::bass, 3, 1},
      {"C/H#", symbol_part::bass, 2, 2},  {"C/Ebb", symbol_part::bass, 2, 3},
      {"C/E/G", symbol_part::type, 1, 2}, {"Cxx/E", symbol_part::type, 1, 2},
      {"Cxx/Q", symbol_part::type, 1, 2}, {" Cq", symbol_part::type, 2, 1},
  };
  for (const refusal_row& row : rows) {
    SCOPED_TRACE(row.text);
    const symbol_reading reading = parse_symbol(row.text);
    ASSERT_FALSE(reading.symbol.has_value());
    EXPECT_EQ(reading.error.part, row.part);
    EXPECT_EQ(reading.error.offset, row.offset);
    EXPECT_EQ(reading.error.length, row.length);
  }
}

TEST(standard_spelling, roots_in_three_spellings) {
  // Indexed by pitch class. The standard spelling mixes the signs: C# and F#, but Eb, Ab and Bb.
  const char* standard[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
  const char* sharps[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  const char* flats[] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
  for (int p = 0; p < 12; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(note_name(p, spelling::standard), standard[p]);
    EXPECT_EQ(note_name(p, spelling::sharps), sharps[p]);
    EXPECT_EQ(note_name(p, spelling::flats), flats[p]);
  }
}

// The type goes back to its table spelling, letters become capitals and H becomes B. The rows pair
// sharps with the flats spelling and the reverse to show that typed letters win.
TEST(standard_spelling, symbols_are_written_in_their_spelling) {
  struct row_t {
    const char* text;
    spelling how;
    const char* written;
  };
  const row_t rows[] = {
      {"CM7", spelling::standard, "Cmaj7"},
      {"Cm(maj7)", spelling::standard, "Cmmaj7"},
      {"Cø", spelling::standard, "Cm7b5"},
      {"C°7", spelling::standard, "Cdim7"},
      {"C69", spelling::standard, "C6/9"},
      {"c/e", spelling::standard, "C/E"},
      // A root and a bass are written as they were typed, whatever the spelling.
      {"D#m", spelling::standard, "D#m"},
      {"Gb7", spelling::standard, "Gb7"},
      {"D/F#", spelling::flats, "D/F#"},
      {"D/Gb", spelling::standard, "D/Gb"},
      {"Ebmaj7/Bb", spelling::sharps, "Ebmaj7/Bb"},
      {"A#m7", spelling::flats, "A#m7"},
      {"Hm", spelling::standard, "Bm"},
      {"h7/d#", spelling::flats, "B7/D#"},
      {"G#dim/C#", spelling::standard, "G#dim/C#"},
      {"Cb/Fb", spelling::sharps, "Cb/Fb"},
      {"C+", spelling::standard, "Caug"},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.text);
    const symbol_reading reading = parse_symbol(row.text);
    ASSERT_TRUE(reading.symbol.has_value());
    EXPECT_EQ(spell_symbol(*reading.symbol, row.how), row.written);
  }
}

// A symbol the namer made has no letters: the spelling chooses its root, and its bass follows
// from the root, by degree when it is a chord tone and by its interval from the root otherwise.
TEST(standard_spelling, symbols_without_letters) {
  struct row_t {
    int root;
    const char* type;
    std::optional<int> bass;
    spelling how;
    const char* written;
  };
  // In the third row Bb lies 7 semitones above Eb, the fifth of the chord. The root is written D#,
  // the fifth letter from D is A, and so the bass is A#. Outside the chord, Bb over Db is 9
  // semitones, a sixth: A# from C#, Bb from Db.
  const row_t rows[] = {
      {Gb, "7", {}, spelling::standard, "F#7"},
      {Gb, "7", {}, spelling::flats, "Gb7"},
      {Eb, "maj7", Bb, spelling::sharps, "D#maj7/A#"},
      {Eb, "maj7", Bb, spelling::standard, "Ebmaj7/Bb"},
      {D, "", Gb, spelling::flats, "D/F#"},   // the third of D is F#, whatever the spelling
      {Bb, "", D, spelling::sharps, "A#/D"},  // A# C## E#: the third written D
      {C, "", Bb, spelling::sharps, "C/Bb"},  // a flat seventh below C
      {A, "m", G, spelling::standard, "Am/G"},
      {C, "", Gb, spelling::flats, "C/F#"},   // a sharp fourth
      {C, "", Ab, spelling::sharps, "C/Ab"},  // a flat sixth
      {Db, "", Bb, spelling::standard, "C#/A#"},
      {Db, "", Bb, spelling::flats, "Db/Bb"},
      {Ab, "dim", E, spelling::standard, "Abdim/E"},  // a natural note stays natural: not Fb
      {Db, "", B, spelling::flats, "Db/B"},           // not Cb
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.written);
    // Only pitch classes are filled in. The letters stay unset, which is what makes the spelling
    // choose the names.
    chord_symbol symbol;
    symbol.root = row.root;
    symbol.type = row_named(row.type);
    symbol.bass = row.bass;
    EXPECT_EQ(spell_symbol(symbol, row.how), row.written);
  }
}

// What a spelling writes reads back as the same chord and is written the same again, for every
// root, type, bass and spelling.
TEST(standard_spelling, written_names_read_back) {
  for (spelling how : {spelling::standard, spelling::sharps, spelling::flats}) {
    for (const chord_symbol& symbol : every_symbol(every_root)) {
      const std::string written = spell_symbol(symbol, how);
      SCOPED_TRACE(written);
      const symbol_reading reading = parse_symbol(written);
      ASSERT_TRUE(reading.symbol.has_value());
      EXPECT_EQ(reading.symbol->root, symbol.root);
      EXPECT_EQ(reading.symbol->type, symbol.type);
      // Holds only for symbols whose bass differs from the root, since a bass on the root reads
      // back as none.
      EXPECT_EQ(reading.symbol->bass, symbol.bass);
      // Reading gave the symbol letters, so the spelling no longer matters: F#7 stays F#7 even
      // when flats are asked for.
      for (spelling again : {spelling::standard, spelling::sharps, spelling::flats})
        EXPECT_EQ(spell_symbol(*reading.symbol, again), written);
    }
  }
}

}  // namespace
}  // namespace zelkor::standard
