// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of zelkor-cli that speak the standard dictionary: refusals, placing a chord on the
// strings and the build report.
#include "cli/standard_report.h"

#include <algorithm>

#include "cli/options.h"
#include "model/instrument.h"
#include "standard/chord_types.h"

namespace zelkor::cli {

// What the command line says for a name that is no standard chord symbol.
std::string symbol_refusal(std::string_view name, const standard::symbol_error& error) {
  const std::string_view part = name.substr(error.offset, error.length);
  switch (error.part) {
    case standard::symbol_part::empty:
      return "not a chord symbol: the name is empty";
    case standard::symbol_part::root:
      return "not a chord symbol: " + quote_argument(name) + " (the root " + quote_argument(part) +
             " is not a note A to G)";
    case standard::symbol_part::type:
      return "not a chord symbol: " + quote_argument(name) + " (the chord type " +
             quote_argument(part) + " is not understood)";
    case standard::symbol_part::bass:
      return "not a chord symbol: " + quote_argument(name) + " (the bass " + quote_argument(part) +
             " after the slash is not a note)";
  }
  return {};
}

std::vector<int> standard_tones(const standard::chord_symbol& symbol) {
  const standard::chord_type& type = standard::chord_types[static_cast<std::size_t>(symbol.type)];
  std::vector<int> tones;
  for (int i = 0; i < type.steps.count; ++i)
    tones.push_back((symbol.root + type.steps.semitones[i]) % 12);
  if (symbol.bass && std::find(tones.begin(), tones.end(), *symbol.bass) == tones.end()) {
    tones.push_back(*symbol.bass);
  }
  return tones;
}

standard_fingering place_standard_chord(const standard::chord_symbol& symbol, int start_fret) {
  const standard::chord_type& type = standard::chord_types[static_cast<std::size_t>(symbol.type)];
  standard_fingering placed;
  placed.tones = standard_tones(symbol);
  const std::size_t chord_tone_count = static_cast<std::size_t>(type.steps.count);
  std::size_t bass_index = 0;
  if (symbol.bass) {
    bass_index = static_cast<std::size_t>(
        std::find(placed.tones.begin(), placed.tones.end(), *symbol.bass) - placed.tones.begin());
  }
  const instrument& guitar = standard_guitar;
  for (int s = 1; s <= string_count; ++s) {
    std::size_t best = 0;
    int best_fret = 0;
    for (std::size_t i = 0; i < chord_tone_count; ++i) {
      const int fret = guitar.lowest_fret_sounding(s, placed.tones[i], start_fret);
      if (i == 0 || fret < best_fret) {
        best = i;
        best_fret = fret;
      }
    }
    if (symbol.bass && s == string_count) {
      best = bass_index;
      best_fret = guitar.lowest_fret_sounding(s, *symbol.bass, start_fret);
    }
    placed.frets[s] = best_fret;
    placed.choice[static_cast<std::size_t>(s - 1)] = static_cast<int>(best) + 1;
  }
  return placed;
}

// The five-line report of a chord of the standard dictionary, in Windows-1251.
std::string standard_build_report(std::string_view chord, const standard_fingering& placed,
                                  standard::spelling how) {
  std::string report = "chord: " + std::string(chord) + "\ntones: ";
  for (std::size_t i = 0; i < placed.tones.size(); ++i) {
    if (i > 0) report += ' ';
    report += standard::note_name(placed.tones[i], how);
  }
  report += "\nfrets: ";
  for (int s = 1; s <= string_count; ++s) {
    if (s > 1) report += ' ';
    report += placed.frets[s] == muted ? std::string("x") : std::to_string(placed.frets[s]);
  }
  report += "\nchoice: ";
  for (int s = 1; s <= string_count; ++s) {
    if (s > 1) report += ' ';
    report += placed.frets[s] == muted
                  ? std::string("x")
                  : std::to_string(placed.choice[static_cast<std::size_t>(s - 1)]);
  }
  report += "\nnotes: ";
  const instrument& guitar = standard_guitar;
  for (int s = 1; s <= string_count; ++s) {
    if (s > 1) report += ' ';
    report += placed.frets[s] == muted ? std::string("x")
                                       : solfege_of(guitar.note_at(s, placed.frets[s]));
  }
  report += '\n';
  return report;
}

}  // namespace zelkor::cli
