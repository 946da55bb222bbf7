// SPDX-License-Identifier: GPL-3.0-or-later
// Any six frets from -1 to 24 and the show-incomplete flag: the names must not depend on which
// strings sound the notes, the table must agree with the direct recognizer, and every name
// must parse back to a chord that holds every sounding note.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "construct/parser.h"
#include "fuzz/fuzz_check.h"
#include "model/chord.h"
#include "recognize/recognizer.h"

namespace {

using zelkor::fuzzing::require;

unsigned tone_set(const zelkor::chord_tones& t) {
  unsigned set = 0;
  for (int i = 1; i <= 4; ++i) set |= 1u << (t[i] - 1);
  return set;
}

std::vector<std::string> split_names(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    names.emplace_back(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return names;
}

// A second fingering that sounds the same pitch set from other strings: the pitches are dealt
// out in an order taken from the input, each string on some fret that sounds its pitch, the
// remaining strings either muted or doubling a pitch already sounding.
zelkor::fingering revoiced(unsigned set, const std::uint8_t* extra, std::size_t extra_size) {
  std::vector<zelkor::pitch> pitches;
  for (int p = 1; p <= 12; ++p) {
    if (set & (1u << (p - 1))) pitches.push_back(p);
  }
  std::size_t cursor = 0;
  auto next = [&]() -> unsigned { return cursor < extra_size ? extra[cursor++] : 0u; };
  for (std::size_t i = pitches.size(); i > 1; --i) std::swap(pitches[i - 1], pitches[next() % i]);

  std::array<int, zelkor::string_count> order{1, 2, 3, 4, 5, 6};
  for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[next() % i]);

  zelkor::fingering out{{-1, -1, -1, -1, -1, -1}};
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int s = order[i];
    const unsigned choice = next();
    zelkor::pitch p = 0;
    if (i < pitches.size()) {
      p = pitches[i];
    } else if (!pitches.empty() && choice % 2 == 1) {
      p = pitches[choice / 2 % pitches.size()];
    } else {
      continue;  // stays muted
    }
    const int fret =
        (p - zelkor::open_pitch[s - 1] + 12) % 12 + 12 * static_cast<int>(choice % 3 == 0);
    out[s] = fret;
  }
  return out;
}

struct combo_chord {
  std::string name;
  unsigned tones;
  bool triad;
};

// The 192 names of the chord box with the tones the parser gives them: a second route to the
// answer, through the parser instead of the recognizer's own table walk.
const std::vector<combo_chord>& combo_chords() {
  static const std::vector<combo_chord> chords = [] {
    std::vector<combo_chord> out;
    for (const std::string& name : zelkor::combo_entries()) {
      const auto parsed = zelkor::parse_chord_name(name);
      require(parsed.has_value(), "every chord-box name parses");
      out.push_back({name, tone_set(parsed->tones), parsed->tones.is_triad()});
    }
    return out;
  }();
  return chords;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 7) return 0;
  zelkor::fingering frets;
  for (int s = 1; s <= zelkor::string_count; ++s) frets[s] = data[s - 1] % 26 - 1;  // -1..24
  const bool show_incomplete = data[6] & 1;

  const std::vector<std::string> listed = zelkor::recognize_chord(frets, show_incomplete);
  std::string direct;  // each name followed by ','
  for (const std::string& name : listed) direct += name + ',';
  std::string settled = direct;
  zelkor::settle_chord_text(settled);
  require(zelkor::name_chord(frets, show_incomplete) == settled,
          "the table answers what the recognizer answers");
  require(zelkor::chord_text_of(listed) == settled, "the chord text is the names joined");
  require(direct.empty() || direct.back() == ',', "every raw name ends with a comma");
  require(direct.find(",,") == std::string::npos && direct.find(' ') == std::string::npos,
          "names are joined by single commas without blanks");

  const unsigned sounding = zelkor::sounding_set(frets);
  const int count = std::popcount(sounding);
  if (count > 4 || (!show_incomplete && count < 3)) {
    require(direct.empty(), "too many or too few notes name nothing");
  }

  const zelkor::fingering other = revoiced(sounding, data + 7, size - 7);
  require(zelkor::sounding_set(other) == sounding, "the revoiced fingering sounds the same set");
  require(zelkor::recognize_chord(other, show_incomplete) == listed,
          "naming does not depend on which strings sound the notes");

  const std::vector<std::string> names =
      split_names(direct.empty() ? "" : direct.substr(0, direct.size() - 1));
  for (const std::string& name : names) {
    const auto parsed = zelkor::parse_chord_name(name);
    require(parsed.has_value(), "every listed name parses");
    const unsigned tones = tone_set(parsed->tones);
    require((sounding & ~tones) == 0, "a listed chord holds every sounding note");
    if (!show_incomplete) require(tones == sounding, "a complete chord sounds all its tones");
  }

  // Nothing that should be listed is missing, and nothing is listed twice.
  std::size_t expected = 0;
  for (const combo_chord& c : combo_chords()) {
    const bool due = show_incomplete || count == (c.triad ? 3 : 4);
    if (count > 4 || !due || (sounding & ~c.tones) != 0) continue;
    ++expected;
    require(std::find(names.begin(), names.end(), c.name) != names.end(),
            "every chord that holds the sounding notes is listed");
  }
  require(names.size() == expected, "no chord is listed twice or without cause");
  return 0;
}
