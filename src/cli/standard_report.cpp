// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of zelkor-cli that speak the standard dictionary: refusals and the build report.
#include "cli/standard_report.h"

#include "cli/options.h"
#include "model/instrument.h"
#include "standard/tone_spelling.h"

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

// The five-line report of a chord of the standard dictionary, in Windows-1251.
std::string standard_build_report(const standard_session& session) {
  const fingering& frets = session.chord().frets;
  std::string report = "chord: " + session.chord().chord_text + "\ntones: ";
  // Each tone by its degree from the root, in the order of session.tones().
  const std::vector<standard::spelled_tone> tones =
      standard::spell_tones(session.symbol(), session.spelling());
  for (std::size_t i = 0; i < tones.size(); ++i) {
    if (i > 0) report += ' ';
    report += tones[i].note.text();
  }
  report += "\nfrets: ";
  for (int s = 1; s <= string_count; ++s) {
    if (s > 1) report += ' ';
    report += frets[s] == muted ? std::string("x") : std::to_string(frets[s]);
  }
  report += "\nchoice: ";
  for (int s = 1; s <= string_count; ++s) {
    if (s > 1) report += ' ';
    report += frets[s] == muted
                  ? std::string("x")
                  : std::to_string(session.choices()[static_cast<std::size_t>(s - 1)]);
  }
  report += "\nnotes: ";
  const instrument& guitar = standard_guitar;
  for (int s = 1; s <= string_count; ++s) {
    if (s > 1) report += ' ';
    report += frets[s] == muted ? std::string("x") : solfege_of(guitar.note_at(s, frets[s]));
  }
  report += '\n';
  return report;
}

}  // namespace zelkor::cli
