// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of zelkor-cli on any instrument, its reports and its --save.
#include "cli/instrument_commands.h"

#include <algorithm>

#include "cli/batch.h"
#include "cli/command_output.h"
#include "cli/encoding.h"
#include "cli/save_formats.h"
#include "cli/standard_report.h"
#include "cli/voicing_report.h"
#include "construct/parser.h"
#include "export/chord_box.h"
#include "export/chordpro.h"
#include "export/export_formats.h"
#include "export/unicode_text.h"
#include "sound/wav.h"
#include "standard/namer.h"
#include "standard/tone_spelling.h"
#include "voicing/classic_chord.h"

namespace zelkor::cli {
namespace {

// The symbol moved by `semitones`; a moved chord is spelled as the chosen spelling says, not on
// the letters it was typed with.
standard::chord_symbol transposed(standard::chord_symbol symbol, int semitones) {
  // An unmoved chord returns before the letters are cleared, so it keeps the letters it was typed
  // with.
  if (semitones == 0) return symbol;
  // In C++ the remainder of a negative number is negative or zero, hence the second step: pitch
  // class 2 moved by -5 gives -3, then 9.
  const auto moved = [semitones](int pitch_class) { return ((pitch_class + semitones) % 12 + 12) % 12; };
  symbol.root = moved(symbol.root);
  if (symbol.bass) symbol.bass = moved(*symbol.bass);
  // The letters belong to the pitches before the move and would contradict the new root and bass.
  symbol.root_letter.reset();
  symbol.bass_letter.reset();
  return symbol;
}

// Runs build, name and voicings on the one instrument the options describe. build and voicings get
// the chord's notes from wanted(), search the neck with find_voicings_on and take the first
// voicing found for --save; name starts from the frets and needs no search. The options and the
// streams are held by reference and must outlive the runner.
class instrument_runner {
 public:
  instrument_runner(const options& opts, std::istream& in, std::ostream& out, std::ostream& err)
      : opts_(opts), played_(opts.played()), in_(in), out_(out), err_(err) {}

  int run() {
    switch (opts_.what) {
      case command::build:
        return build();
      case command::name:
        // Without frets on the command line the fingerings are read from the input stream.
        return opts_.strings_frets ? name_one() : name_many();
      case command::voicings:
        return voicings();
      case command::help:
      case command::version:
        break;
    }
    return exit_bad_usage;
  }

 private:
  int fail(int status, std::string_view message) { return fail_with(err_, status, message); }

  int finish_output(std::string_view text) { return write_output(out_, err_, text); }

  // The bytes --save writes for frets on the instrument.
  save_content content(std::string_view chord_text, const string_frets& frets) const {
    // Exactly one side of the result is filled: a refusal gives a message and no bytes.
    // save_and_report tells the two apart by whether the message is empty.
    const auto from = [&](const rendered_file& file, std::string_view format) {
      if (file.refused) return save_content{{}, describe_refusal(*file.refused, format, chord_text)};
      return save_content{file.bytes, {}};
    };
    if (!opts_.save->format) {
      return {{},
              "the text layouts (text, reduced, full) are the six-string guitar's in standard "
              "tuning; save as chordpro, svg or wav"};
    }
    const std::string_view described = export_type_of(*opts_.save->format).described;
    if (*opts_.save->format == export_format::png) return {};
    // Without a capo the fret passed on is 0.
    const rendered_file file =
        render_chord(*opts_.save->format, chord_text, frets, played_,
                     {opts_.capo_on ? opts_.capo_on->fret : 0, opts_.capo_strings});
    // The WAV renderer can return no bytes without giving a refusal. That case is made a refusal
    // here, because otherwise an empty file would be written and reported as saved.
    if (*opts_.save->format == export_format::wav && !file.refused && file.bytes.empty()) {
      return {{}, "the frets are not all on the instrument's strings"};
    }
    return from(file, described);
  }

  // The report on standard output, or with --save the saved bytes as save_and_report says.
  int report(std::string_view chord_text, const string_frets& frets, std::string_view text) {
    // The chord text is not converted: content() gets it in Windows-1251, and only the report goes
    // out in UTF-8.
    const std::string utf8 = cp1251_to_utf8(text);
    if (!opts_.save) return finish_output(utf8);
    return save_and_report(out_, err_, opts_.save->path, content(chord_text, frets), utf8);
  }

  // The chord the options name: its symbol (standard) or the program's own tones, transposed.
  struct wanted_chord {
    // Set only when the standard dictionary is used; the program's own parser fills just the notes
    // and the text.
    std::optional<standard::chord_symbol> symbol;
    chord_notes notes;
    std::string text;  // Windows-1251
  };

  // An empty result means that the message is already on the error stream and `status` holds the
  // exit status, so the caller just returns it. On success `status` is left as it was.
  std::optional<wanted_chord> wanted(int& status) {
    wanted_chord w;
    if (opts_.standard) {
      const standard::symbol_reading reading = standard::parse_symbol(opts_.chord_name);
      if (!reading.symbol) {
        status = fail(exit_no_chord, symbol_refusal(opts_.chord_name, reading.error));
        return std::nullopt;
      }
      // The symbol is moved first, so that the notes and the text are both derived from the
      // transposed chord.
      w.symbol = transposed(*reading.symbol, opts_.transpose);
      w.notes = standard::notes_of(*w.symbol);
      w.text = standard::spell_symbol(*w.symbol, opts_.spelling);
      return w;
    }
    const std::optional<parsed_chord> parsed = parse_chord_name(opts_.chord_name);
    if (!parsed) {
      status = fail(exit_no_chord, cp1251_to_utf8(parse_failure_message));
      return std::nullopt;
    }
    w.notes = classic_chord_notes(parsed->tones);
    w.text = opts_.chord_name;
    return w;
  }

  int voicings() {
    int status = exit_done;
    const std::optional<wanted_chord> w = wanted(status);
    if (!w) return status;
    const instrument_search found = find_voicings_on(w->notes, played_, opts_.frets_range);
    if (found.voicings.empty()) {
      return fail(exit_no_chord, no_voicing_message(cp1251_to_utf8(w->text), opts_.frets_range));
    }
    // The report lists the voicings, while the frets given to --save are those of the first one.
    return report(w->text, found.voicings.front().frets,
                  listed_lines(found.voicings, opts_, instrument_voicing_line));
  }

  int build() {
    int status = exit_done;
    const std::optional<wanted_chord> w = wanted(status);
    if (!w) return status;
    // The search starts at the chosen fret and ends where the default range ends.
    const fret_range range{opts_.start_fret, fret_range{}.to};
    const instrument_search found = find_voicings_on(w->notes, played_, range);
    if (found.voicings.empty()) {
      return fail(exit_no_chord, no_voicing_message(w->text, range));
    }
    const string_frets& frets = found.voicings.front().frets;
    // The tones as the guitar's report spells them, each by its degree from the root.
    const std::vector<standard::spelled_tone> spelled =
        standard::spell_tones(*w->symbol, opts_.spelling);
    // Pitch classes in the order the tones are printed, so that a position in this list gives the
    // number shown in the choice line.
    std::vector<int> tones;
    std::string text = "chord: " + w->text + "\ntones: ";
    for (std::size_t i = 0; i < spelled.size(); ++i) {
      if (i > 0) text += ' ';
      text += spelled[i].note.text();
      tones.push_back(spelled[i].pitch_class);
    }
    text += "\nfrets: " + frets_line(frets) + "\nchoice: ";
    for (int s = 1; s <= frets.count; ++s) {
      if (s > 1) text += ' ';
      if (frets[s] == muted) {
        text += 'x';
        continue;
      }
      const int tone = played_.note_at(s, frets[s]).pitch_class();
      // Numbers count from 1: with tones 0, 4 and 7, a string that sounds 7 is found at index 2
      // and printed as 3. The voicing must hold only listed tones, since an unlisted one would
      // print as one more than the last number.
      const auto at = std::find(tones.begin(), tones.end(), tone);
      text += std::to_string(at - tones.begin() + 1);
    }
    text += "\nnotes: ";
    for (int s = 1; s <= frets.count; ++s) {
      if (s > 1) text += ' ';
      text += frets[s] == muted ? std::string("x") : solfege_of(played_.note_at(s, frets[s]));
    }
    text += '\n';
    return report(w->text, frets, text);
  }

  int name_one() {
    std::string text = standard::name_on(*opts_.strings_frets, played_, opts_.spelling);
    // An empty name means that the dictionary has none for these frets. It is replaced before
    // report() so that the printed line and the saved chord name are the same.
    if (text.empty()) text = std::string(no_standard_name);
    return report(text, *opts_.strings_frets, text + '\n');
  }

  int name_many() {
    const batch_outcome outcome = name_batch_on(in_, out_, opts_.spelling, played_);
    // The empty text only flushes the answers, and a write that fails at this point still decides
    // the exit status.
    if (outcome.what == batch_outcome::status::done) return finish_output({});
    const batch_ending ending = batch_ending_of(outcome);
    return fail(ending.status, ending.message);
  }

  const options& opts_;
  instrument played_;
  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace

int run_on_instrument(const options& opts, std::istream& in, std::ostream& out, std::ostream& err) {
  return instrument_runner(opts, in, out, err).run();
}

}  // namespace zelkor::cli
