// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a chord name: what parses must build a playable fingering, what fails must
// leave the chord on screen alone.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "construct/fingering_builder.h"
#include "construct/parser.h"
#include "fuzz/fuzz_check.h"

namespace {

using zelkor::fuzzing::require;

bool is_pitch(int p) { return p >= 1 && p <= 12; }

// Letter case never matters to the parser, so these must agree with the name as typed.
std::string ascii_case(std::string s, bool upper) {
  for (char& c : s) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

void check_built(const zelkor::built_chord& state, const std::string& name, int start_fret) {
  require(state.chord_text == name, "chord text is the name as typed");
  for (int s = 1; s <= zelkor::string_count; ++s) {
    const int fret = state.frets[s];
    const int choice = state.tone_choice[s - 1];
    require(fret >= start_fret && fret <= start_fret + 11, "fret lies in start..start+11");
    require(choice >= 1 && choice <= 4, "tone choice is 1..4");
    require(!(state.tones.is_triad() && choice == 4), "a triad never plays index 4");
    require(zelkor::sounding_pitch(s, fret) == state.tones[choice],
            "each string sounds its chosen tone");
    require(state.note_names[s - 1] == zelkor::solfege_name(fret, zelkor::open_pitch[s - 1]),
            "note name follows the fret");
    for (int lower = start_fret; lower < fret; ++lower) {
      const zelkor::pitch p = zelkor::sounding_pitch(s, lower);
      require(p != state.tones.root && p != state.tones.third && p != state.tones.fifth &&
                  p != state.tones.top,
              "no chord tone lies between the start fret and the chosen fret");
    }
  }
}

// Every string cycled through one full round comes back to where it was, sounding chord tones.
void check_cycling(zelkor::built_chord state) {
  const zelkor::built_chord before = state;
  const int round = state.tones.is_triad() ? 3 : 4;
  for (int s = 1; s <= zelkor::string_count; ++s) {
    for (int i = 0; i < round; ++i) {
      zelkor::cycle_tone(state, s);
      const int fret = state.frets[s];
      require(fret >= 0 && fret <= 11, "a cycled string lies on frets 0..11");
      require(zelkor::sounding_pitch(s, fret) == state.tones[state.tone_choice[s - 1]],
              "a cycled string sounds its chosen tone");
    }
    require(state.tone_choice[s - 1] == before.tone_choice[s - 1],
            "a full round of cycling returns to the first tone");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  const auto parsed = zelkor::parse_chord_name(name);

  for (bool upper : {false, true}) {
    const auto other = zelkor::parse_chord_name(ascii_case(name, upper));
    require(other.has_value() == parsed.has_value(), "letter case does not decide success");
    if (parsed) {
      require(other->tones == parsed->tones && other->root_index == parsed->root_index,
              "letter case does not change the chord");
    }
  }

  if (parsed) {
    const auto& t = parsed->tones;
    require(is_pitch(parsed->root_index), "root index is a pitch");
    require(is_pitch(t.root) && is_pitch(t.third) && is_pitch(t.fifth) && is_pitch(t.top),
            "tones are pitches 1..12");
  }

  for (int start = 0; start <= 9; ++start) {
    // A failed build is no chord at all, so the chord on screen cannot be touched by it.
    const std::optional<zelkor::built_chord> built = zelkor::build_chord(name, start);
    require(built.has_value() == parsed.has_value(),
            "build_chord succeeds exactly when the name parses");
    if (built) {
      require(built->tones == parsed->tones, "the built chord has the parsed tones");
      require(built->root_index == parsed->root_index, "the built chord has the parsed root key");
      check_built(*built, name, start);
      if (start == 0) check_cycling(*built);
    }
  }
  return 0;
}
