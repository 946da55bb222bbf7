// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a standard chord symbol and as a chord-book word: what reads must write back as
// itself and spell each tone with one sign at most, what fails must say where, and every name
// of a fingering must read back as a chord of its notes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "standard/fingering_word.h"
#include "standard/namer.h"
#include "standard/symbol.h"
#include "standard/tone_spelling.h"

namespace {

using zelkor::fuzzing::require;
namespace standard = zelkor::standard;

// An empty text counts as blank too, since the search then finds nothing. Only spaces and tabs are
// blanks, so a lone newline is not.
bool only_blanks(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

// A failed reading is checked for its error range alone. A good one goes through its notes and
// then through all three spellings.
void check_symbol(std::string_view text) {
  const standard::symbol_reading reading = standard::parse_symbol(text);
  if (!reading.symbol) {
    const standard::symbol_error& error = reading.error;
    // The sum may equal the text's size, so an empty part at the very end is allowed.
    require(error.offset + error.length <= text.size(), "the failing part lies in the text");
    // Comparing the two truth values checks both directions: a blank text must report the empty
    // part, and no other text may.
    require((error.part == standard::symbol_part::empty) == only_blanks(text),
            "only a blank text is empty");
    return;
  }
  const standard::chord_symbol& symbol = *reading.symbol;
  require(symbol.root >= 0 && symbol.root < 12, "the root is a pitch class");
  // A bass equal to the root must not be stored as a bass, so code that sees one can rely on it
  // being a different note.
  require(!symbol.bass || (*symbol.bass >= 0 && *symbol.bass < 12 && *symbol.bass != symbol.root),
          "a bass is a pitch class other than the root");
  const zelkor::chord_notes wanted = standard::notes_of(symbol);
  require((wanted.tones & zelkor::pitch_class_bit(wanted.root)) != 0, "the root is a chord tone");
  require((wanted.may_omit & ~wanted.tones) == 0, "only chord tones may be left out");
  require((wanted.may_omit & zelkor::pitch_class_bit(wanted.root)) == 0, "never the root");
  for (standard::spelling how :
       {standard::spelling::standard, standard::spelling::sharps, standard::spelling::flats}) {
    // The comparison is with the symbol and not with the input text, because several typed forms
    // may share one symbol.
    const standard::symbol_reading back =
        standard::parse_symbol(standard::spell_symbol(symbol, how));
    require(back.symbol && *back.symbol == symbol, "a written symbol reads back as itself");
    for (const standard::spelled_tone& tone : standard::spell_tones(symbol, how)) {
      require(tone.note.accidental >= -1 && tone.note.accidental <= 1, "one sign at most");
      require(tone.note.pitch_class() == tone.pitch_class, "a tone's name sounds the tone");
    }
  }
}

void check_word(std::string_view text) {
  const standard::fingering_word_reading reading = standard::read_fingering_word(text);
  // Both sides are truth values, so this is an exclusive or: it fails when both are present and
  // when both are missing.
  require(reading.frets.has_value() != !reading.error.empty(), "frets or a reason, not both");
  if (!reading.frets) return;
  const zelkor::fingering& frets = *reading.frets;
  zelkor::pitch_class_set sounding = 0;
  for (int s = 1; s <= zelkor::string_count; ++s) {
    require(frets[s] >= zelkor::muted && frets[s] <= 24, "a fret is x or 0..24");
    // Muted strings are negative and add no note to the set.
    if (frets[s] >= 0) {
      sounding |=
          zelkor::pitch_class_bit(zelkor::pitch_class_of(zelkor::sounding_pitch(s, frets[s])));
    }
  }
  const std::string names(standard::name_standard(frets));
  std::size_t begin = 0;
  while (begin < names.size()) {
    // For the last name find gives npos, the largest size, and min turns it into the end of the
    // text. With "C,Am" the cuts fall at 1 and 4; begin then becomes 5 and the loop ends.
    const std::size_t comma = std::min(names.find(',', begin), names.size());
    const std::optional<zelkor::chord_notes> wanted =
        standard::parse_notes(names.substr(begin, comma - begin));
    require(wanted.has_value(), "every name reads back");
    // The bass is added because it may lie outside the chord: D/C sounds a C that D, F#, A does
    // not hold.
    const zelkor::pitch_class_set heard =
        wanted->tones | (wanted->bass ? zelkor::pitch_class_bit(*wanted->bass) : 0u);
    require((sounding & ~heard) == 0, "a name explains every sounding note");
    // Tones in may_omit are taken out first, so only a needed tone that no string sounds is an
    // error.
    require((wanted->tones & ~wanted->may_omit & ~sounding) == 0, "a name misses no needed tone");
    begin = comma + 1;
  }
}

}  // namespace

// The length is passed along, so zero bytes stay part of the text. Both checks get the same bytes,
// each treating them as its own kind of input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_symbol(text);
  check_word(text);
  return 0;
}
