// SPDX-License-Identifier: GPL-3.0-or-later
// The voicing finder against the shapes chord books print first: the open chords and the
// movable grips of the E, A, D, C and G forms, for every common type, slash chords and
// inversions. Each row says where the finder puts the book's shape; the rows alternate between
// the half the ranking's weights were fitted on and the half held out to judge them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "standard/symbol.h"
#include "voicing/chord_word.h"
#include "voicing/voicing.h"

namespace zelkor {
namespace {

// The half plays no part in the expected place: the ranking test treats both alike, and only the
// row count below reads it.
enum class half { tuning, held_out };
// The three places are separate bands of the rank counted from 0: first is 0, top_three is 1 or 2,
// and listed is 3 or more. They do not nest, so a shape that rises to the top no longer fits a row
// marked top_three.
enum class place { first, top_three, listed };

// One expectation: search for the symbol from from_fret upwards, find the voicing that reads as
// word, and compare its position with where. The symbol and from_fret together identify a row, so
// a second grip of the same chord needs another from_fret.
struct book_row {
  // This must be a spelling that parse_symbol reads, or the row fails before any search. It is
  // also compared as plain text when looking for repeats, so two spellings of one chord would
  // count as different rows.
  const char* symbol;
  // Becomes the lower end of the searched range. C appears with 0, 3 and 8: the open x32010, then
  // x35553, then 8(10)(10)988. The higher start leaves out the lower grips that would otherwise
  // compete for the first place.
  int from_fret;     // the book's page for the grip higher up: fretted notes from here
  // Compared character by character with the finder's own word, so it must be written in exactly
  // that form, with x for a muted string. The parentheses keep two-digit frets apart: 8(10)(10)988
  // reads as 8, 10, 10, 9, 8, 8.
  const char* word;  // from the low E up, frets above 9 in parentheses
  // When rows are added, keep both halves at a hundred or more, since the second test counts them
  // by this field.
  half which;
  // Holds the band that the shape falls in now, so a change to the ranking that moves a shape
  // across a band edge, up or down, needs this value looked at again.
  place where;
};

using enum half;
using enum place;

// The shapes, one chord a row (a chord again only for a grip higher up the neck).
constexpr book_row book[] = {
      {"C", 0, "x32010", tuning, first},
      {"A", 0, "x02220", held_out, first},
      {"G", 0, "320003", tuning, first},
      {"E", 0, "022100", held_out, first},
      {"D", 0, "xx0232", tuning, first},
      {"F", 0, "133211", held_out, first},
      {"F#", 0, "244322", tuning, first},
      {"Ab", 0, "466544", held_out, first},
      {"Bb", 0, "x13331", tuning, first},
      {"B", 0, "x24442", held_out, first},
      {"C#", 0, "x46664", tuning, first},
      {"Eb", 0, "x68886", held_out, top_three},
      {"Am", 0, "x02210", tuning, first},
      {"Em", 0, "022000", held_out, first},
      {"Dm", 0, "xx0231", tuning, first},
      {"Fm", 0, "133111", held_out, first},
      {"F#m", 0, "244222", tuning, first},
      {"Gm", 0, "355333", held_out, first},
      {"G#m", 0, "466444", tuning, first},
      {"Bbm", 0, "x13321", held_out, first},
      {"Bm", 0, "x24432", tuning, first},
      {"Cm", 0, "x35543", held_out, first},
      {"C#m", 0, "x46654", tuning, first},
      {"Ebm", 0, "x68876", held_out, top_three},
      {"C7", 0, "x32310", tuning, first},
      {"A7", 0, "x02020", held_out, first},
      {"G7", 0, "320001", tuning, first},
      {"E7", 0, "020100", held_out, first},
      {"D7", 0, "xx0212", tuning, first},
      {"B7", 0, "x21202", held_out, first},
      {"F7", 0, "131211", tuning, first},
      {"F#7", 0, "242322", held_out, first},
      {"Ab7", 0, "464544", tuning, first},
      {"Bb7", 0, "x13131", held_out, first},
      {"C#7", 0, "x46464", tuning, first},
      {"Eb7", 0, "x68686", held_out, top_three},
      {"Am7", 0, "x02010", tuning, first},
      {"Em7", 0, "020000", held_out, first},
      {"Dm7", 0, "xx0211", tuning, first},
      {"Fm7", 0, "131111", held_out, first},
      {"F#m7", 0, "242222", tuning, first},
      {"Gm7", 0, "353333", held_out, first},
      {"G#m7", 0, "464444", tuning, first},
      {"Bbm7", 0, "x13121", held_out, first},
      {"Bm7", 0, "x20202", tuning, first},
      {"Cm7", 0, "x35343", held_out, top_three},
      {"C#m7", 0, "x46454", tuning, top_three},
      {"Ebm7", 0, "x68676", held_out, top_three},
      {"Cmaj7", 0, "x32000", tuning, first},
      {"Fmaj7", 0, "xx3210", held_out, first},
      {"Gmaj7", 0, "320002", tuning, first},
      {"Amaj7", 0, "x02120", held_out, first},
      {"Dmaj7", 0, "xx0222", tuning, first},
      {"Emaj7", 0, "021100", held_out, first},
      {"F#maj7", 0, "2x332x", tuning, listed},
      {"Abmaj7", 0, "4x554x", held_out, listed},
      {"Bbmaj7", 0, "x13231", tuning, first},
      {"Bmaj7", 0, "x24342", held_out, top_three},
      {"C#maj7", 0, "x46564", tuning, first},
      {"Ebmaj7", 0, "x68786", held_out, top_three},
      {"Am7b5", 0, "x01013", tuning, first},
      {"Bm7b5", 0, "x2323x", held_out, top_three},
      {"Cm7b5", 0, "x3434x", tuning, top_three},
      {"C#m7b5", 0, "x4545x", held_out, top_three},
      {"Dm7b5", 0, "xx0111", tuning, first},
      {"Ebm7b5", 0, "x6767x", held_out, top_three},
      {"Em7b5", 0, "012030", tuning, listed},
      {"F#m7b5", 0, "2x221x", held_out, listed},
      {"Gm7b5", 0, "3x332x", tuning, listed},
      {"G#m7b5", 0, "4x443x", held_out, listed},
      {"Bbm7b5", 0, "x1212x", tuning, top_three},
      {"Adim7", 0, "x01212", held_out, first},
      {"Bdim7", 0, "x2313x", tuning, listed},
      {"Cdim7", 0, "x3424x", held_out, top_three},
      {"C#dim7", 0, "x4535x", tuning, top_three},
      {"Ddim7", 0, "xx0101", held_out, first},
      {"Ebdim7", 0, "xx1212", tuning, first},
      {"Edim7", 0, "012020", held_out, first},
      {"Fdim7", 0, "xx3434", tuning, listed},
      {"F#dim7", 0, "2x121x", held_out, listed},
      {"Gdim7", 0, "3x232x", tuning, listed},
      {"G#dim7", 0, "4x343x", held_out, listed},
      {"Bbdim7", 0, "x1202x", tuning, top_three},
      {"Asus4", 0, "x02230", held_out, first},
      {"Bsus4", 0, "x24452", tuning, top_three},
      {"Csus4", 0, "x33011", held_out, first},
      {"Dsus4", 0, "xx0233", tuning, first},
      {"Esus4", 0, "022200", held_out, first},
      {"Fsus4", 0, "133311", tuning, first},
      {"F#sus4", 0, "244422", held_out, first},
      {"Absus4", 0, "466644", tuning, first},
      {"Bbsus4", 0, "x13341", held_out, first},
      {"C#sus4", 0, "x46674", tuning, first},
      {"Asus2", 0, "x02200", held_out, first},
      {"Bsus2", 0, "x24422", tuning, first},
      {"Csus2", 0, "x30033", held_out, first},
      {"Dsus2", 0, "xx0230", tuning, first},
      {"Fsus2", 0, "xx3011", held_out, top_three},
      {"Bbsus2", 0, "x13311", tuning, first},
      {"C#sus2", 0, "x46644", held_out, first},
      {"A7sus4", 0, "x02030", tuning, first},
      {"B7sus4", 0, "x24252", held_out, listed},
      {"C7sus4", 0, "x33311", tuning, first},
      {"D7sus4", 0, "xx0213", held_out, first},
      {"E7sus4", 0, "020200", tuning, first},
      {"F7sus4", 0, "131311", held_out, first},
      {"F#7sus4", 0, "242422", tuning, first},
      {"G7sus4", 0, "353533", held_out, top_three},
      {"Bb7sus4", 0, "x13141", tuning, top_three},
      {"C#7sus4", 0, "x46474", held_out, listed},
      {"A6", 0, "x02222", tuning, first},
      {"B6", 0, "x24444", held_out, top_three},
      {"Bb6", 0, "x13333", tuning, top_three},
      {"C6", 0, "x32210", held_out, first},
      {"D6", 0, "xx0202", tuning, first},
      {"E6", 0, "022120", held_out, first},
      {"G6", 0, "320000", tuning, first},
      {"C#6", 0, "x46666", held_out, first},
      {"Am6", 0, "x02212", tuning, first},
      {"Dm6", 0, "xx0201", held_out, first},
      {"Em6", 0, "022020", tuning, first},
      {"Bm6", 0, "x20102", held_out, first},
      {"Gm6", 0, "3x2333", tuning, listed},
      {"Cadd9", 0, "x32033", held_out, top_three},
      {"Gadd9", 0, "320203", tuning, first},
      {"Eadd9", 0, "022102", held_out, first},
      {"Aadd9", 0, "x02420", tuning, first},
      {"Fadd9", 0, "xx3213", held_out, first},
      {"C9", 0, "x32333", tuning, top_three},
      {"D9", 0, "x54555", held_out, first},
      {"E9", 0, "020102", tuning, first},
      {"A9", 0, "x02423", held_out, first},
      {"B9", 0, "x21222", tuning, first},
      {"C#9", 0, "x43444", held_out, first},
      {"Eb9", 0, "x65666", tuning, first},
      {"G13", 0, "3x3455", held_out, listed},
      {"E13", 0, "020120", tuning, top_three},
      {"F13", 0, "1x1233", held_out, listed},
      {"A13", 0, "5x5677", tuning, listed},
      {"C13", 0, "x3x355", held_out, listed},
      {"E7#9", 0, "x7678x", tuning, listed},
      {"Em9", 0, "022032", held_out, top_three},
      {"Cm9", 0, "x31333", tuning, first},
      {"Am(maj7)", 0, "x02110", held_out, first},
      {"Em(maj7)", 0, "021000", tuning, first},
      {"Dm(maj7)", 0, "xx0221", held_out, first},
      {"C6/9", 0, "x32233", tuning, first},
      {"E6/9", 0, "022122", held_out, first},
      {"Caug", 0, "x32110", tuning, first},
      {"Eaug", 0, "032110", held_out, first},
      {"Aaug", 0, "x03221", tuning, first},
      {"Gaug", 0, "321003", held_out, first},
      {"Daug", 0, "xx0332", tuning, first},
      {"E5", 0, "022xxx", held_out, first},
      {"A5", 0, "x022xx", tuning, first},
      {"G5", 0, "355xxx", held_out, listed},
      {"C5", 0, "x355xx", tuning, first},
      {"D5", 0, "xx023x", held_out, first},
      {"F5", 0, "133xxx", tuning, first},
      {"B5", 0, "x244xx", held_out, top_three},
      {"F#5", 0, "244xxx", tuning, first},
      {"Bb5", 0, "x133xx", held_out, first},
      {"C#5", 0, "x466xx", tuning, first},
      {"C/E", 0, "032010", held_out, top_three},
      {"G/B", 0, "x20003", tuning, first},
      {"D/F#", 0, "2x0232", held_out, first},
      {"C/G", 0, "332010", tuning, first},
      {"Am/G", 0, "3x2210", held_out, first},
      {"Am/E", 0, "002210", tuning, first},
      {"F/C", 0, "x33211", held_out, first},
      {"F/A", 0, "x03211", tuning, first},
      {"D/A", 0, "x00232", held_out, first},
      {"A/E", 0, "002220", tuning, first},
      {"E/B", 0, "x22100", held_out, first},
      {"Em/G", 0, "322000", tuning, first},
      {"Em/B", 0, "x22000", held_out, first},
      {"D/C", 0, "x30232", tuning, top_three},
      {"Dm/C", 0, "x30231", held_out, first},
      {"G/F", 0, "1x0003", tuning, top_three},
      {"A/G", 0, "3x2220", held_out, first},
      {"E/G#", 0, "4x2100", tuning, listed},
      {"G", 3, "355433", held_out, first},
      {"A", 5, "577655", tuning, first},
      {"C", 8, "8(10)(10)988", held_out, first},
      {"D", 10, "(10)(12)(12)(11)(10)(10)", tuning, first},
      {"C", 3, "x35553", held_out, first},
      {"D", 5, "x57775", tuning, first},
      {"E", 7, "x79997", held_out, first},
      {"G", 10, "x(10)(12)(12)(12)(10)", tuning, first},
      {"F", 8, "x8(10)(10)(10)8", held_out, first},
      {"Am", 5, "577555", tuning, first},
      {"Bm", 7, "799777", held_out, first},
      {"Cm", 8, "8(10)(10)888", tuning, first},
      {"Dm", 10, "(10)(12)(12)(10)(10)(10)", held_out, first},
      {"Dm", 5, "x57765", tuning, first},
      {"Em", 7, "x79987", held_out, first},
      {"Am", 12, "x(12)(14)(14)(13)(12)", tuning, first},
      {"Fm", 8, "x8(10)(10)98", held_out, first},
      {"Gm", 10, "x(10)(12)(12)(11)(10)", tuning, first},
      {"G7", 3, "353433", held_out, first},
      {"A7", 5, "575655", tuning, first},
      {"C7", 8, "8(10)8988", held_out, first},
      {"D7", 10, "(10)(12)(10)(11)(10)(10)", tuning, first},
      {"C7", 3, "x35353", held_out, first},
      {"D7", 5, "x57575", tuning, first},
      {"E7", 7, "x79797", held_out, first},
      {"F7", 8, "x8(10)8(10)8", tuning, first},
      {"Am7", 5, "575555", held_out, first},
      {"Bm7", 7, "797777", tuning, first},
      {"Cm7", 8, "8(10)8888", held_out, first},
      {"Dm7", 5, "x57565", tuning, first},
      {"Em7", 7, "x79787", held_out, top_three},
      {"Fm7", 8, "x8(10)898", tuning, first},
      {"Cmaj7", 3, "x35453", held_out, first},
      {"Dmaj7", 5, "x57675", tuning, first},
      {"Emaj7", 7, "x79897", held_out, first},
      {"Gmaj7", 3, "3x443x", tuning, listed},
      {"Amaj7", 5, "5x665x", held_out, listed},
      {"Csus4", 3, "x35563", tuning, first},
      {"Dsus4", 5, "x57785", held_out, first},
      {"Gsus4", 3, "355533", tuning, listed},
      {"D7sus4", 5, "x57585", held_out, top_three},
      {"A7sus4", 5, "575755", tuning, first},
};

// Where the shape stands in the finder's list of the chord (from its from_fret up to 15): 0
// first, -1 when it is not listed.
int rank_of(const book_row& row) {
  // The symbol goes through the same parser as user-style chord text, so a row also tests that its
  // symbol can be read.
  const standard::symbol_reading reading = standard::parse_symbol(row.symbol);
  if (!reading.symbol) {
    // This function returns an int, and the ASSERT macros can only be used in functions returning
    // void, so the failure is recorded here and the function goes on to return. The -1 then makes
    // the caller's own check fail as well.
    ADD_FAILURE() << "not a chord symbol";
    return -1;
  }
  // The search runs up to fret 15, which covers the whole table: its highest note is fret 14, in
  // the Am grip from fret 12. A row with a higher shape would need a wider range here.
  const voicing_search found = find_voicings(standard::notes_of(*reading.symbol),
                                             fret_range{row.from_fret, 15});
  // The finder's order is its ranking, so the index of the match is the rank itself.
  for (std::size_t i = 0; i < found.voicings.size(); ++i) {
    // The whole shape has to match, muted strings included: x32010 and 032010 are different
    // voicings, and the table lists them apart as C and C/E. The cast is there because the result
    // must be signed to hold -1.
    if (chord_book_word(found.voicings[i].frets) == row.word) return static_cast<int>(i);
  }
  return -1;
}

TEST(chord_book, each_shape_where_the_table_puts_it) {
  for (const book_row& row : book) {
    // The trace lasts for one pass of the loop and is added to each failure reported in it,
    // including the one raised inside rank_of. Without it a failed number would not tell which row
    // it came from.
    SCOPED_TRACE(testing::Message() << row.symbol << " from fret " << row.from_fret << ": "
                                    << row.word);
    const int rank = rank_of(row);
    // A missing shape ends the whole test here, so the rows after it are not checked in that run.
    // A shape that is listed but in the wrong place only records a failure below, and the loop
    // goes on.
    ASSERT_GE(rank, 0) << "the book's shape is not listed";
    switch (row.where) {
      // For C from fret 0 the finder's very first voicing must read x32010.
      case first:
        EXPECT_EQ(rank, 0);
        break;
      case top_three:
        // The lower bound matters as much as the upper one: rank 0 fails here, which shows that
        // the row should now say first. Ranks 1 and 2 are the second and third places.
        EXPECT_GE(rank, 1);
        EXPECT_LE(rank, 2);
        break;
      case listed:
        // There is no upper limit, so a listed shape may sink further down without a failure, as
        // long as the finder still returns it. Rising to rank 2 or better does fail.
        EXPECT_GE(rank, 3);
        break;
    }
  }
}

// The table is large enough to judge by, each half of it too, and without a chord twice.
TEST(chord_book, two_halves_of_at_least_a_hundred_rows) {
  // Index 0 counts the tuning rows and index 1 the held-out ones.
  int rows[2] = {0, 0};
  // Holds the keys of the rows already passed. Each new key is searched for from the start, which
  // is cheap enough for a table of this size.
  std::vector<std::string> seen;
  for (const book_row& row : book) {
    // A scoped enum does not convert to an index by itself, so the half is mapped to 0 or 1 by
    // hand.
    ++rows[row.which == tuning ? 0 : 1];
    // The fret is part of the key because a chord may return higher up the neck: C gives C@0, C@8
    // and C@3. The separator keeps the digits that end a symbol apart from the fret, as in Am7@5.
    const std::string key = std::string(row.symbol) + "@" + std::to_string(row.from_fret);
    // The count is taken before the key is added, otherwise each row would find itself. A repeat
    // is reported with its key and the loop goes on, so one run names all of them.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), key), 0) << key;
    seen.push_back(key);
  }
  // Each half is checked by itself, so a long tuning half cannot make up for a short held-out one.
  EXPECT_GE(rows[0], 100);
  EXPECT_GE(rows[1], 100);
}

}  // namespace
}  // namespace zelkor
