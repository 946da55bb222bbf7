// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing chord symbols of the standard dictionary.
#include "standard/symbol.h"

#include <algorithm>
#include <array>

#include "standard/chord_types.h"
#include "standard/tone_spelling.h"

namespace zelkor::standard {
namespace {

// Turns chord text into a root, a row index into chord_types and an optional bass, and turns such
// a symbol back into pitch classes or text. parse_symbol trims blanks, lets read_note take the
// root from the front, and gives the remainder to find_type, with the last slash showing where a
// bass may begin. Failures leave through refuse with a byte span counted in the caller's untrimmed
// text. notes_of, symbol_tones and spell_symbol index chord_types by symbol.type, so they need a
// valid row there.
constexpr std::string_view sharp_sign = "♯";
constexpr std::string_view flat_sign = "♭";

// A note read from the front of a text: its pitch class and how many bytes it took.
struct note_reading {
  int pitch_class = 0;
  note_letter letter = note_letter::C;  // H is B
  std::size_t length = 0;
  bool signed_h = false;  // an H with a sharp or flat, which is refused
};

// The letter a byte names, or none for a byte that is no note letter; H is B.
constexpr std::optional<note_letter> letter_of(char c) {
  // Setting bit 0x20 folds ASCII capitals to lower case: 'C' (0x43) becomes 'c' (0x63).
  switch (c | 0x20) {
    case 'c':
      return note_letter::C;
    case 'd':
      return note_letter::D;
    case 'e':
      return note_letter::E;
    case 'f':
      return note_letter::F;
    case 'g':
      return note_letter::G;
    case 'a':
      return note_letter::A;
    case 'b':
    case 'h':
      return note_letter::B;
    default:
      return std::nullopt;
  }
}

// The sign at the front of `text`: +1 sharp, -1 flat, 0 none; `length` gets its bytes.
int read_sign(std::string_view text, std::size_t& length) {
  length = 0;
  if (text.starts_with('#')) length = 1;
  if (text.starts_with(sharp_sign)) length = sharp_sign.size();
  if (length != 0) return 1;
  // A 'b' right after the root letter is taken as a flat before the type is looked at, so "Cb5" is
  // C flat with the type text "5".
  if (text.starts_with('b')) length = 1;
  if (text.starts_with(flat_sign)) length = flat_sign.size();
  return length != 0 ? -1 : 0;
}

// A letter A..G or H in either case, then at most one sign; none when the text starts otherwise.
std::optional<note_reading> read_note(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::optional<note_letter> letter = letter_of(text[0]);
  if (!letter) return std::nullopt;
  std::size_t sign_length = 0;
  const int sign = read_sign(text.substr(1), sign_length);
  note_reading note;
  // Adding 12 keeps the sum from going negative: C flat is 0 - 1 + 12 = 11, and B sharp is 24 % 12
  // = 0.
  note.pitch_class = (natural_pitch_class(*letter) + sign + 12) % 12;
  note.letter = *letter;
  note.length = 1 + sign_length;
  // This must look at the typed byte, because letter_of has already turned H into B.
  note.signed_h = (text[0] | 0x20) == 'h' && sign != 0;
  return note;
}

constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

symbol_reading refuse(symbol_part part, std::size_t offset, std::size_t length) {
  return symbol_reading{std::nullopt, symbol_error{part, offset, length}};
}

// Bytes of the UTF-8 character that starts with `lead` (1 for a stray byte).
std::size_t character_length(char lead) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and defeat the range
  // tests.
  const auto b = static_cast<unsigned char>(lead);
  if (b >= 0xF0 && b < 0xF8) return 4;
  if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
  if (b >= 0xC0) return 2;
  return 1;
}

// The rows follow the order of the spelling enum, whose value note_name uses as the row index.
constexpr std::array<std::array<std::string_view, 12>, 3> note_names{{
    {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"},
    {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"},
    {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"},
}};

}  // namespace

symbol_reading parse_symbol(std::string_view utf8) {
  std::size_t begin = 0;
  std::size_t end = utf8.size();
  while (begin < end && is_blank(utf8[begin])) ++begin;
  while (end > begin && is_blank(utf8[end - 1])) --end;
  // Past this check text has at least one byte, so text[0] can be read below.
  if (begin == end) return refuse(symbol_part::empty, 0, utf8.size());
  const std::string_view text = utf8.substr(begin, end - begin);

  const std::optional<note_reading> root = read_note(text);
  // The min keeps the span inside the text when a multi-byte character is cut short.
  if (!root)
    return refuse(symbol_part::root, begin, std::min(character_length(text[0]), text.size()));
  if (root->signed_h) return refuse(symbol_part::root, begin, root->length);

  const std::size_t rest_at = root->length;
  const std::string_view rest = text.substr(rest_at);
  chord_symbol symbol;
  symbol.root = root->pitch_class;
  symbol.root_letter = root->letter;

  // The last slash is used because a type can hold one too: "C6/9/E" splits into the type "6/9"
  // and the bass E.
  const std::size_t slash = rest.rfind('/');
  if (slash != std::string_view::npos) {
    const std::string_view type_part = rest.substr(0, slash);
    const std::string_view bass_part = rest.substr(slash + 1);
    const std::optional<note_reading> bass = read_note(bass_part);
    // The note must fill the whole bass part; in "C6/9" the "9" is no note, so control falls to
    // the lookup of the full "6/9".
    if (bass && !bass->signed_h && bass->length == bass_part.size()) {
      const std::optional<int> type = find_type(type_part);
      if (!type) return refuse(symbol_part::type, begin + rest_at, type_part.size());
      symbol.type = *type;
      // Pitch classes are compared, not letters, so "B#/C" also ends up without a bass.
      if (bass->pitch_class != symbol.root) {
        symbol.bass = bass->pitch_class;
        symbol.bass_letter = bass->letter;
      }
      return symbol_reading{symbol, {}};
    }
    // "6/9" and "m/maj7" hold a slash of their own.
    if (const std::optional<int> type = find_type(rest)) {
      symbol.type = *type;
      return symbol_reading{symbol, {}};
    }
    // When type and bass are both wrong, the type is reported. "Am/X" has a known type, so the
    // error is the bass at offset 0 + 1 + 1 + 1 = 3.
    if (!find_type(type_part)) return refuse(symbol_part::type, begin + rest_at, type_part.size());
    return refuse(symbol_part::bass, begin + rest_at + slash + 1, bass_part.size());
  }
  const std::optional<int> type = find_type(rest);
  if (!type) return refuse(symbol_part::type, begin + rest_at, rest.size());
  symbol.type = *type;
  return symbol_reading{symbol, {}};
}

chord_notes notes_of(const chord_symbol& symbol) {
  const chord_type& type = chord_types[static_cast<std::size_t>(symbol.type)];
  chord_notes notes;
  notes.root = symbol.root;
  notes.tones = rotate(type.tones(), symbol.root);
  // Rotated by the same root as the tones, so both sets name the same pitch classes.
  notes.may_omit = rotate(type.may_omit, symbol.root);
  notes.bass = symbol.bass;
  return notes;
}

std::vector<int> symbol_tones(const chord_symbol& symbol) {
  const chord_type& type = chord_types[static_cast<std::size_t>(symbol.type)];
  std::vector<int> tones;
  for (int i = 0; i < type.steps.count; ++i) {
    // Steps may pass the octave: a ninth, 14 semitones above D, gives (2 + 14) % 12 = 4, E. Steps
    // that fold onto one pitch class are kept once, at the first place.
    const int tone = (symbol.root + type.steps.semitones[i]) % 12;
    if (std::find(tones.begin(), tones.end(), tone) == tones.end()) tones.push_back(tone);
  }
  if (symbol.bass && std::find(tones.begin(), tones.end(), *symbol.bass) == tones.end()) {
    tones.push_back(*symbol.bass);
  }
  return tones;
}

std::optional<chord_notes> parse_notes(std::string_view utf8) {
  const symbol_reading reading = parse_symbol(utf8);
  if (!reading.symbol) return std::nullopt;
  return notes_of(*reading.symbol);
}

std::string_view note_name(int pitch_class, spelling how) {
  // pitch_class must not be negative, since % keeps the sign; 14 folds to 2, D.
  return note_names[static_cast<std::size_t>(how)][static_cast<std::size_t>(pitch_class % 12)];
}

std::string spell_symbol(const chord_symbol& symbol, spelling how) {
  std::string name = spelled_root(symbol, how).text();
  // The row's own spelling is written, so a symbol read from an alias comes back in the
  // dictionary's form.
  name += chord_types[static_cast<std::size_t>(symbol.type)].spelling;
  if (const std::optional<spelled_note> bass = spelled_bass(symbol, how)) {
    name += '/';
    name += bass->text();
  }
  return name;
}

}  // namespace zelkor::standard
