// SPDX-License-Identifier: GPL-3.0-or-later
// The instruments and tunings by name, and reading a tuning or a capo as the user writes it.
#include "model/tunings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <vector>

namespace zelkor {
namespace {

// Works on its own copy of the preset, so a row of the table can adjust an instrument in place and
// still be a constant expression.
constexpr instrument with_frets(instrument made, int fret_count, bool ranks_by_bass = true) {
  made.fret_count = fret_count;
  made.ranks_by_bass = ranks_by_bass;
  return made;
}

// The short string stands first in the array though it sounds highest: index 0 is a place on the
// neck, not the lowest pitch. Its first_fret of 5 is also what read_tuning tests to keep the
// guitar tunings off a banjo.
constexpr instrument banjo_strings() {
  instrument banjo = instrument_of({67, 50, 55, 59, 62}, 22);  // g4 D3 G3 B3 D4
  banjo.strings[0].first_fret = 5;
  return banjo;
}

// Mandolin and ukuleles share ranks_by_bass == false, so instrument_family tells them apart by
// frets_a_finger.
constexpr instrument mandolin_strings() {
  instrument mandolin = with_frets(instrument_of({55, 62, 69, 76}), 20, false);
  mandolin.frets_a_finger = 2;
  return mandolin;
}

// Row format: name, what the help text says, the family, the strings from the lowest up (MIDI
// numbers).
const std::array<instrument_preset, 7> instrument_rows{{
    {"guitar", "guitar (E2 A2 D3 G3 B3 E4)", "guitar", standard_guitar},
    {"seven-string", "seven-string guitar (B1 E2 A2 D3 G3 B3 E4)", "guitar",
     instrument_of({35, 40, 45, 50, 55, 59, 64})},
    {"ukulele", "ukulele (G4 C4 E4 A4, the G above the C)", "ukulele",
     with_frets(instrument_of({67, 60, 64, 69}), 18, false)},
    {"low-g-ukulele", "low-G ukulele (G3 C4 E4 A4)", "ukulele",
     with_frets(instrument_of({55, 60, 64, 69}), 18, false)},
    {"baritone-ukulele", "baritone ukulele (D3 G3 B3 E4)", "ukulele",
     with_frets(instrument_of({50, 55, 59, 64}), 18, false)},
    {"mandolin", "mandolin (G3 D4 A4 E5, each pair of strings as one)", "mandolin",
     mandolin_strings()},
    {"banjo", "five-string banjo in open G (g4 D3 G3 B3 D4, the short g from fret 5)", "banjo",
     with_frets(banjo_strings(), 22, false)},
}};

// Row format: name, the six strings from the low one up (MIDI numbers).
const std::array<tuning_preset, 10> tuning_rows{{
    {"standard", standard_guitar},
    {"half-step-down", instrument_of({39, 44, 49, 54, 58, 63})},
    {"whole-step-down", instrument_of({38, 43, 48, 53, 57, 62})},
    {"drop-d", instrument_of({38, 45, 50, 55, 59, 64})},
    {"double-drop-d", instrument_of({38, 45, 50, 55, 59, 62})},
    {"dadgad", instrument_of({38, 45, 50, 55, 57, 62})},
    {"open-d", instrument_of({38, 45, 50, 54, 57, 62})},
    {"open-g", instrument_of({38, 43, 50, 55, 59, 62})},
    {"open-e", instrument_of({40, 47, 52, 56, 59, 64})},
    {"open-c", instrument_of({36, 43, 48, 55, 60, 64})},
}};

// Indexed by pitch class with C at 0. Sharps and flats are mixed, but read_note accepts each
// spelling, so a text made from these names can be read back.
constexpr std::array<std::string_view, 12> note_names{"C",  "C#", "D",  "Eb", "E",  "F",
                                                      "F#", "G",  "Ab", "A",  "Bb", "B"};

// Folds only ASCII letters and ignores the locale. The length test must come first, because the
// loop indexes `b` by the length of `a`.
bool same_word(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Makes user input fit for an ASCII error text: it is cut to 60 bytes, and each byte outside
// printable ASCII becomes '?', so one multi-byte character may show as several.
std::string quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text.substr(0, 60)) {
    const auto byte = static_cast<unsigned char>(c);
    out += byte >= 0x20 && byte < 0x7F ? c : '?';
  }
  return out + "'";
}

// A note as typed. An empty octave means that none was written, which is different from octave 0.
struct written_note {
  int pitch_class = 0;
  std::optional<int> octave;
};

// One note at the start of `text`: its length, or 0 when there is no note there.
std::size_t read_note(std::string_view text, written_note& out) {
  // Semitones above C, so the table starts at 9 for A and drops to 0 at C.
  static constexpr std::array<int, 7> letter_class{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.empty()) return 0;
  const char letter = text[0];
  int index = -1;
  if (letter >= 'A' && letter <= 'G') index = letter - 'A';
  if (letter >= 'a' && letter <= 'g') index = letter - 'a';
  if (index < 0) return 0;
  std::size_t used = 1;
  int pc = letter_class[static_cast<std::size_t>(index)];
  // Only a lower-case b is a flat: "Gb" is one note, while "GB" is two.
  if (used < text.size() && (text[used] == '#' || text[used] == 'b')) {
    pc += text[used] == '#' ? 1 : -1;
    ++used;
  }
  // Wraps the two ends of the octave: Cb gives -1 and becomes 11, B# gives 12 and becomes 0.
  out.pitch_class = (pc + 12) % 12;
  out.octave.reset();
  // Takes a single digit. In "E10" the 0 is left over, and read_tuning then refuses it as not
  // being a note.
  if (used < text.size() && text[used] >= '0' && text[used] <= '9') {
    out.octave = text[used] - '0';
    ++used;
  }
  return used;
}

// How far the notes lie from a preset's strings, each at its nearest octave.
int distance_to(const std::vector<written_note>& notes, const instrument& preset) {
  int total = 0;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // Pitch classes lie on a circle, so the shorter way round counts: C (0) against B (11) differs
    // by 11 but is 1 semitone away. The preset needs at least as many strings as there are notes;
    // read_tuning passes only presets of equal count.
    const int d = std::abs(notes[i].pitch_class - preset.strings[i].open.pitch_class());
    total += std::min(d, 12 - d);
  }
  return total;
}

// The note of a pitch class nearest to `near`, the lower one when two lie as near.
note nearest(int pitch_class, note near) {
  // `up` is 0..11 semitones upward; from 6 on the way down is taken, which settles the tie at 6
  // downward. For D near E2, up is (2 - 4 + 12) % 12 = 10, so the note moves by -2 to D2.
  const int up = (pitch_class - near.pitch_class() + 12) % 12;
  return up < 6 ? near.raised(up) : near.raised(up - 12);
}

}  // namespace

std::span<const instrument_preset> instrument_presets() { return instrument_rows; }
std::span<const tuning_preset> guitar_tunings() { return tuning_rows; }

// The pointer leads into the static table: it stays valid for the whole run and the caller must
// not free it.
const instrument_preset* instrument_named(std::string_view name) {
  for (const instrument_preset& row : instrument_rows) {
    if (same_word(row.name, name)) return &row;
  }
  return nullptr;
}

const tuning_preset* guitar_tuning_named(std::string_view name) {
  for (const tuning_preset& row : tuning_rows) {
    if (same_word(row.name, name)) return &row;
  }
  return nullptr;
}

// The first matching row wins, so row order matters. String count and open notes are not compared,
// which lets a retuned instrument keep its family.
std::string_view instrument_family(const instrument& strings) {
  for (const instrument_preset& row : instrument_rows) {
    if (row.strings.ranks_by_bass == strings.ranks_by_bass &&
        row.strings.frets_a_finger == strings.frets_a_finger &&
        row.strings.has_short_string() == strings.has_short_string()) {
      return row.family;
    }
  }
  return instrument_rows.front().family;
}

// Tries the text as a name first, then as notes. Notes pass through checks of count and octaves,
// then a nearest preset is chosen to supply missing octaves and, if the base has another string
// count, the kind. Each refusal returns empty strings and an error that quotes the text.
tuning_reading read_tuning(std::string_view text, const instrument& base, bool base_chosen) {
  const auto refuse = [&](std::string why) {
    return tuning_reading{std::nullopt, "the tuning " + quoted(text) + ": " + why};
  };
  // Must precede the table lookup: the guitar tunings also hold a "standard" row, which would
  // refuse a ukulele its own tuning.
  if (same_word(text, "standard")) return {base, {}};
  if (const tuning_preset* preset = guitar_tuning_named(text)) {
    if (base.count != 6 || base.strings[0].first_fret != 0 || !base.ranks_by_bass) {
      return refuse("this tuning is for the six-string guitar");
    }
    instrument tuned = base;
    // Only the strings are taken from the preset; the fret count and the other settings stay those
    // of the base.
    tuned.strings = preset->strings.strings;
    return {tuned, {}};
  }
  std::vector<written_note> notes;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == ',' || c == ' ' || c == '\t') {
      ++at;
      continue;
    }
    written_note n;
    const std::size_t used = read_note(text.substr(at), n);
    if (used == 0) {
      // The string number here counts from the first note written, the lowest string, unlike the
      // capo's numbering from the highest.
      const std::string_view part = text.substr(at, 1);
      return refuse(quoted(part) + " at string " + std::to_string(notes.size() + 1) +
                    " is not a note A to G (nor a tuning's name)");
    }
    // read_note yields one digit, so this refuses octave 9.
    if (n.octave && *n.octave > 8) {
      return refuse(quoted(text.substr(at, used)) + " lies above the octaves 0 to 8");
    }
    notes.push_back(n);
    // One note too many is enough to know the count is wrong, so the rest of a long text is
    // neither read nor stored.
    if (notes.size() > most_strings) break;
    at += used;
  }
  if (notes.size() < fewest_strings || notes.size() > most_strings) {
    return refuse("an instrument has 3 to 10 strings, not " +
                  std::string(notes.size() > most_strings ? "more than 10" : std::to_string(notes.size())));
  }
  const int count = static_cast<int>(notes.size());
  // The first note decides for all of them. Reading notes[0] relies on the count check above,
  // which has already turned away an empty text.
  const bool with_octaves = notes[0].octave.has_value();
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (notes[i].octave.has_value() != with_octaves) {
      return refuse("give every note an octave (E2 A2 ...) or none (EADGBE), not some");
    }
  }
  if (base_chosen && count != base.count) {
    return refuse("the instrument has " + std::to_string(base.count) + " strings, not " +
                  std::to_string(count));
  }
  // The preset the notes lie nearest to, the base first.
  std::vector<const instrument*> candidates;
  // The base goes in first because the search below replaces its choice only for a strictly
  // smaller distance, so the base wins a tie.
  if (base.count == count) candidates.push_back(&base);
  for (const instrument_preset& row : instrument_rows) {
    if (row.strings.count == count) candidates.push_back(&row.strings);
  }
  for (const tuning_preset& row : tuning_rows) {
    if (row.strings.count == count) candidates.push_back(&row.strings);
  }
  const instrument* nearest_preset = nullptr;
  int best = 0;
  for (const instrument* candidate : candidates) {
    const int d = distance_to(notes, *candidate);
    // The null test lets the first candidate in; until then `best` is no real distance.
    if (nearest_preset == nullptr || d < best) {
      nearest_preset = candidate;
      best = d;
    }
  }
  // Beyond this point a null nearest_preset means that every note has its own octave, which the
  // loop at the end relies on when it dereferences the pointer.
  if (nearest_preset == nullptr && !with_octaves) {
    return refuse("no instrument the program knows has " + std::to_string(count) +
                  " strings, so give each note its octave (E2 A2 ...)");
  }
  instrument tuned;
  // With equal counts the base keeps its kind even if another preset lies nearer; that preset then
  // lends only its octaves.
  if (base.count == count) {
    tuned = base;
  } else if (nearest_preset != nullptr) {
    tuned = *nearest_preset;
  } else {
    // The open notes of this plain instrument are all filled in by the loop below.
    tuned.count = count;
  }
  // A guitar tuning's preset is a plain six-string guitar, whatever kind the base is.
  for (int i = 0; i < count; ++i) {
    const written_note& n = notes[static_cast<std::size_t>(i)];
    tuned.strings[static_cast<std::size_t>(i)].open =
        n.octave ? note_in(n.pitch_class, *n.octave)
                 : nearest(n.pitch_class, nearest_preset->strings[static_cast<std::size_t>(i)].open);
  }
  return {tuned, {}};
}

std::string tuning_text(const instrument& strings) {
  std::string text;
  for (int i = 0; i < strings.count; ++i) {
    const note n = strings.strings[static_cast<std::size_t>(i)].open;
    if (i > 0) text += ' ';
    text += note_names[static_cast<std::size_t>(n.pitch_class())];
    text += std::to_string(n.octave());
  }
  return text;
}

capo_reading read_capo(std::string_view text, const instrument& on) {
  const auto refuse = [&](std::string why) {
    return capo_reading{std::nullopt, "the capo " + quoted(text) + ": " + why};
  };
  // At most two digits, so the value cannot overflow; signs, blanks and an empty part give no
  // number.
  const auto number = [](std::string_view digits) -> std::optional<int> {
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  const std::size_t colon = text.find(':');
  // Without a colon, substr(0, npos) is the whole text, so "2" and "2:1-5" share this step.
  const std::optional<int> fret = number(text.substr(0, colon));
  if (!fret || *fret < 1 || *fret > 12) {
    return refuse("the fret " + quoted(text.substr(0, colon)) + " is not 1 to 12");
  }
  // At least one fret must remain above the capo, since with_capo takes the capo's fret off
  // fret_count.
  if (*fret >= on.fret_count) return refuse("the instrument has no fret above it");
  // One bit for each string: six strings give (1 << 6) - 1 = 63.
  const unsigned every = (1u << on.count) - 1;
  capo placed{*fret, every};
  if (colon == std::string_view::npos) return {placed, {}};
  placed.strings = 0;
  std::string_view list = text.substr(colon + 1);
  if (list.empty()) return refuse("no strings after the colon");
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    const std::size_t dash = item.find('-');
    const std::optional<int> first = number(item.substr(0, dash));
    const std::optional<int> last =
        dash == std::string_view::npos ? first : number(item.substr(dash + 1));
    // The tests for a missing number come first, as the comparisons dereference both. An item
    // without a dash has last equal to first.
    if (!first || !last || *first < 1 || *last > on.count || *first > *last) {
      return refuse("the strings " + quoted(item) + " are not strings 1 to " +
                    std::to_string(on.count) + " (lowest number first)");
    }
    // Naming a string twice just sets the same bit again.
    for (int s = *first; s <= *last; ++s) placed.strings |= 1u << (s - 1);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  // Side by side: the bits form one run.
  const unsigned run = placed.strings >> std::countr_zero(placed.strings);
  // A single run of ones plus one shares no bit with itself. Strings 2 and 3 give 110, shifted to
  // 11, and 11 & 100 is 0; strings 1 and 3 give 101, and 101 & 110 is 100, so they are refused.
  if ((run & (run + 1)) != 0) return refuse("a capo lies across strings side by side");
  // A list that names every string counts as a full capo and passes here.
  if (placed.strings != every && on.has_short_string()) {
    return refuse("a capo over only some strings does not fit an instrument with a short string");
  }
  return {placed, {}};
}

instrument with_capo(const instrument& strings, const capo& placed) {
  instrument played = strings;
  for (int s = 1; s <= strings.count; ++s) {
    // Capo strings count from the highest, the array from the lowest: of six strings, string 1 is
    // index 5 and string 6 is index 0.
    instrument_string& string = played.strings[static_cast<std::size_t>(strings.count - s)];
    if ((placed.strings & (1u << (s - 1))) != 0) {
      string.open = string.open.raised(placed.fret);
    } else {
      // A free string keeps its open note, but its start now lies behind the capo: with a capo at
      // 2, a first_fret of 0 becomes -2.
      string.first_fret -= placed.fret;
    }
  }
  played.fret_count -= placed.fret;
  return played;
}

}  // namespace zelkor
