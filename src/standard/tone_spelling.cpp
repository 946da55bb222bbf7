// SPDX-License-Identifier: GPL-3.0-or-later
// Spelling chord tones by their degree from the root.
#include "standard/tone_spelling.h"

#include <algorithm>

#include "model/pitch.h"

namespace zelkor::standard {
namespace {

constexpr std::array<int, 7> natural_pitch_classes{0, 2, 4, 5, 7, 9, 11};
constexpr std::string_view letters = "CDEFGAB";

// Letters above the root of a tone this many semitones above it, up to the thirteenth: a
// second or ninth (flat, plain or sharp) is 1, a third 2, a fourth or eleventh (plain or sharp)
// 3, a fifth (flat, plain or sharp) 4, a sixth or thirteenth 5, a seventh 6.
constexpr std::array<int, 22> letters_of_semitones{
    0, 1, 1, 2, 2, 3, 4, 4, 4, 5, 6, 6,  // root .. major seventh
    0, 1, 1, 1, 2, 3, 3, 4, 5, 5,        // octave, b9 9 #9, 10th, 11 #11, 12th, b13 13
};

// Letters above the root of a note outside the chord this many semitones above it (0..11), as
// slash basses are written: a flat second, a second, a flat third, a third, a fourth, a sharp
// fourth (C/F#), a fifth, a flat sixth (C/Ab), a sixth, a flat seventh (Am/G), a seventh.
constexpr std::array<int, 12> letters_outside_chord{0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6};

// The spelling's name of a pitch class as a letter and a sign.
spelled_note named(int pitch_class, spelling how) {
  const std::string_view name = note_name(pitch_class, how);
  spelled_note note;
  note.letter = static_cast<note_letter>(letters.find(name[0]));
  if (name.size() > 1) note.accidental = name[1] == '#' ? 1 : -1;
  return note;
}

// The sign that takes `letter` to `pitch_class`, from -6 to +5.
int sign_between(int pitch_class, note_letter letter) {
  const int up = (pitch_class - natural_pitch_class(letter) + 12) % 12;
  return up > 5 ? up - 12 : up;
}

}  // namespace

int natural_pitch_class(note_letter letter) {
  return natural_pitch_classes[static_cast<std::size_t>(letter)];
}

note_letter letter_above(note_letter letter, int steps) {
  return static_cast<note_letter>(((static_cast<int>(letter) + steps) % 7 + 7) % 7);
}

int spelled_note::pitch_class() const {
  return (natural_pitch_class(letter) + accidental + 12) % 12;
}

std::string spelled_note::text() const {
  std::string name(1, letters[static_cast<std::size_t>(letter)]);
  if (accidental > 0) name += '#';
  if (accidental < 0) name += 'b';
  return name;
}

spelled_note on_letter(int pitch_class, note_letter letter) {
  int sign = sign_between(pitch_class, letter);
  // Two signs or more: step to the neighbouring letter the signs point to until one will do.
  // Each step takes one or two semitones off, so the first letter with |sign| <= 1 is reached
  // before the signs turn round.
  while (sign > 1 || sign < -1) {
    letter = letter_above(letter, sign > 0 ? 1 : -1);
    sign = sign_between(pitch_class, letter);
  }
  return {letter, sign};
}

int letters_above_root(const chord_type& type, int step) {
  const int semitones = type.steps.semitones[static_cast<std::size_t>(step)];
  const pitch_class_set tones = type.tones();
  // A diminished fifth and no other seventh: the 9 semitones are the diminished seventh.
  const bool diminished_seventh = semitones == 9 && (tones & pitch_class_bit(6)) != 0 &&
                                  (tones & (pitch_class_bit(10) | pitch_class_bit(11))) == 0;
  if (diminished_seventh) return 6;
  return letters_of_semitones[static_cast<std::size_t>(semitones)];
}

spelled_note spelled_root(const chord_symbol& symbol, spelling how) {
  if (symbol.root_letter) return on_letter(symbol.root, *symbol.root_letter);
  return named(symbol.root, how);
}

namespace {

// A note outside the chord by its interval from the root; a natural note stays natural
// (Abdim/E rather than Abdim/Fb, Db/B rather than Db/Cb).
spelled_note outside_chord(int pitch_class, int root, note_letter root_letter) {
  const int semitones = (pitch_class - root + 12) % 12;
  const spelled_note by_interval = on_letter(
      pitch_class,
      letter_above(root_letter, letters_outside_chord[static_cast<std::size_t>(semitones)]));
  const spelled_note plain = named(pitch_class, spelling::standard);
  return by_interval.accidental != 0 && plain.accidental == 0 ? plain : by_interval;
}

}  // namespace

std::vector<spelled_tone> spell_tones(const chord_symbol& symbol, spelling how) {
  const chord_type& type = chord_types[static_cast<std::size_t>(symbol.type)];
  const note_letter root_letter = spelled_root(symbol, how).letter;
  std::vector<spelled_tone> tones;
  for (int step = 0; step < type.steps.count; ++step) {
    const int pitch_class =
        (symbol.root + type.steps.semitones[static_cast<std::size_t>(step)]) % 12;
    const note_letter letter = letter_above(root_letter, letters_above_root(type, step));
    tones.push_back({pitch_class, on_letter(pitch_class, letter)});
  }
  if (symbol.bass) {
    const bool chord_tone = std::any_of(tones.begin(), tones.end(), [&](const spelled_tone& t) {
      return t.pitch_class == *symbol.bass;
    });
    if (!chord_tone) {
      const spelled_note bass = symbol.bass_letter
                                    ? on_letter(*symbol.bass, *symbol.bass_letter)
                                    : outside_chord(*symbol.bass, symbol.root, root_letter);
      tones.push_back({*symbol.bass, bass});
    }
  }
  return tones;
}

std::optional<spelled_note> spelled_bass(const chord_symbol& symbol, spelling how) {
  if (!symbol.bass) return std::nullopt;
  if (symbol.bass_letter) return on_letter(*symbol.bass, *symbol.bass_letter);
  for (const spelled_tone& tone : spell_tones(symbol, how)) {
    if (tone.pitch_class == *symbol.bass) return tone.note;
  }
  return std::nullopt;  // spell_tones lists every bass
}

std::string tone_name(const chord_symbol& symbol, int pitch_class, spelling how) {
  pitch_class = (pitch_class % 12 + 12) % 12;
  if (symbol.bass && pitch_class == *symbol.bass) return spelled_bass(symbol, how)->text();
  for (const spelled_tone& tone : spell_tones(symbol, how)) {
    if (tone.pitch_class == pitch_class) return tone.note.text();
  }
  return outside_chord(pitch_class, symbol.root, spelled_root(symbol, how).letter).text();
}

std::array<std::string, string_count> string_tone_names(const fingering& frets,
                                                        const std::optional<chord_symbol>& chord,
                                                        spelling how) {
  std::array<std::string, string_count> names;
  for (int s = 1; s <= string_count; ++s) {
    if (frets[s] < 0) continue;
    const int pitch_class = pitch_class_of(sounding_pitch(s, frets[s]));
    names[static_cast<std::size_t>(s - 1)] =
        chord ? tone_name(*chord, pitch_class, how) : std::string(note_name(pitch_class, how));
  }
  return names;
}

}  // namespace zelkor::standard
