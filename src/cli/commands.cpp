// SPDX-License-Identifier: GPL-3.0-or-later
// The build and name commands of zelkor-cli, their reports and --save.
#include "cli/commands.h"

#include <memory>

#include "cli/batch.h"
#include "cli/encoding.h"
#include "cli/instrument_commands.h"
#include "cli/options.h"
#include "cli/standard_report.h"
#include "cli/save_formats.h"
#include "cli/song_commands.h"
#include "cli/voicing_report.h"
#include "construct/parser.h"
#include "session/classic_session.h"
#include "session/standard_session.h"
#include "zelkor/version.h"

namespace zelkor::cli {
namespace {

// Runs the six-string guitar's commands and passes song commands and other instruments on to their
// own functions. A command for a single chord makes a new session, lets it build, name or list,
// and gives the chord text, the frets and the report to report(), which prints or saves. Batch
// naming goes around report() and runs straight from the input stream to the output stream. A
// refused chord name ends in fail() with exit_no_chord before any report is made.
void append_frets(std::string& line, const fingering& frets) {
  for (int s = 1; s <= string_count; ++s) {
    if (s > 1) line += ' ';
    line += frets[s] == muted ? std::string("x") : std::to_string(frets[s]);
  }
}

// The five-line report of a built chord, in Windows-1251.
std::string build_report(const built_chord& state) {
  std::string report = "chord: " + state.chord_text + "\ntones: ";
  for (int index = 1; index <= 4; ++index) {
    if (index > 1) report += ' ';
    report += latin_name(state.tones[index]);
  }
  report += "\nfrets: ";
  append_frets(report, state.frets);
  report += "\nchoice: ";
  for (int s = 1; s <= string_count; ++s) {
    if (s > 1) report += ' ';
    // tone_choice and note_names count from 0 and frets from 1, so string 1 is entry 0 here. tones
    // above is read from index 1 to 4.
    report += std::to_string(state.tone_choice[s - 1]);
  }
  report += "\nnotes: ";
  for (int s = 1; s <= string_count; ++s) {
    if (s > 1) report += ' ';
    report += state.note_names[s - 1];
  }
  report += '\n';
  return report;
}

class runner {
 public:
  runner(std::istream& in, std::ostream& out, std::ostream& err) : in_(in), out_(out), err_(err) {}

  int run(std::span<const std::string> args) {
    // Song commands are recognised before parse_options runs, so their arguments never have to fit
    // the grammar of the other commands.
    if (is_song_command(args)) return run_song_command(args, in_, out_, err_);
    const parse_outcome parsed = parse_options(args);
    if (!parsed.parsed) return fail(exit_bad_usage, parsed.error);
    const options& opts = *parsed.parsed;
    // help and version are kept out of the instrument path, whose runner answers both with
    // exit_bad_usage.
    if (opts.what != command::help && opts.what != command::version &&
        wants_instrument_path(opts)) {
      return run_on_instrument(opts, in_, out_, err_);
    }
    switch (opts.what) {
      case command::help:
        return finish_output(usage_text());
      case command::version:
        return finish_output("zelkor-cli " ZELKOR_VERSION "\n");
      case command::build:
        return opts.standard ? build_standard(opts) : build(opts);
      case command::name:
        // Without frets both dictionaries end up in name_many, which reads the input stream and
        // picks the dictionary itself.
        if (opts.standard && opts.frets) return name_one_standard(opts);
        return opts.frets ? name_one(opts) : name_many(opts);
      case command::voicings:
        return voicings(opts);
    }
    return exit_bad_usage;
  }

 private:
  int fail(int status, std::string_view message) { return fail_with(err_, status, message); }

  // Writes what is left to standard output and tells whether all of it arrived.
  int finish_output(std::string_view text) { return write_output(out_, err_, text); }

  // The report on standard output, or with --save the saved bytes as save_and_report says.
  int report(const options& opts, std::string_view chord_text, const fingering& frets,
             std::string_view report_cp1251) {
    // Only the report is converted for the terminal. chord_text goes to content_to_save as the
    // session gave it, since a saved layout has an encoding of its own in opts.encoding.
    const std::string text = cp1251_to_utf8(report_cp1251);
    if (!opts.save) return finish_output(text);
    return save_and_report(
        out_, err_, opts.save->path,
        content_to_save(opts.save->format, opts.save->which, opts.encoding, chord_text, frets),
        text);
  }

  // A chord to work on, in the notation the options ask for.
  static std::unique_ptr<chord_session> session_for(const options& opts) {
    // The standard session gets the default fret range. A narrower one for voicings is passed to
    // list_voicings on each call, not fixed here.
    if (opts.standard) {
      return std::make_unique<standard_session>(startup_chord(), opts.spelling, fret_range{});
    }
    return std::make_unique<classic_session>();
  }

  static control_values controls_of(const options& opts) {
    return {opts.start_fret, opts.incomplete};
  }

  int build(const options& opts) {
    classic_session session;
    if (!session.build({opts.chord_name, opts.chord_name}, opts.start_fret).built()) {
      return fail(exit_no_chord, cp1251_to_utf8(parse_failure_message));
    }
    // Cycling changes the chord that build has just made, so it must come after build and before
    // the chord is read for the report. A string listed twice is cycled twice.
    for (int string : opts.cycles) session.cycle(string);
    const built_chord& chord = session.chord();
    return report(opts, chord.chord_text, chord.frets, build_report(chord));
  }

  int name_one(const options& opts) {
    classic_session session;
    session.name_fingering(*opts.frets, controls_of(opts));
    const std::string& text = session.chord().chord_text;
    // The frets handed on for --save are the ones given on the command line, not a set read back
    // from the session.
    return report(opts, text, *opts.frets, text + '\n');
  }

  // build --standard: the frets of the best voicing whose fretted notes lie at or above the
  // start fret.
  int build_standard(const options& opts) {
    // Used twice: as the whole range the session works in, and for the upper end of the range
    // named when nothing is found.
    const fret_range neck{};
    standard_session session(startup_chord(), opts.spelling, neck);
    const build_outcome built = session.build({opts.chord_name, opts.chord_name}, opts.start_fret);
    switch (built.message) {
      case session_message::none:
        break;
      case session_message::not_a_symbol:
      case session_message::not_a_chord_name:
        return fail(exit_no_chord, symbol_refusal(opts.chord_name, built.refused));
      case session_message::no_voicing:
      case session_message::nothing_from_start_fret:
        // The message names the range from the start fret to the top of the neck: with start fret
        // 5 it runs from 5 to neck.to.
        return fail(exit_no_chord,
                    no_voicing_message(built.chord, fret_range{opts.start_fret, neck.to}));
    }
    return report(opts, session.chord().chord_text, session.chord().frets,
                  standard_build_report(session));
  }

  // voicings: every voicing of the chord, best first, one a line; --save saves the first.
  int voicings(const options& opts) {
    // The session is a temporary that is gone after this statement, so the listing must own
    // everything read from it below.
    const voicing_listing found =
        session_for(opts)->list_voicings({opts.chord_name, opts.chord_name}, opts.frets_range);
    switch (found.message) {
      case session_message::none:
        break;
      case session_message::not_a_chord_name:
        return fail(exit_no_chord, cp1251_to_utf8(parse_failure_message));
      case session_message::not_a_symbol:
        return fail(exit_no_chord, symbol_refusal(opts.chord_name, found.refused));
      case session_message::no_voicing:
      case session_message::nothing_from_start_fret:
        return fail(exit_no_chord,
                    no_voicing_message(cp1251_to_utf8(found.chord_text), opts.frets_range));
    }
    // front() needs at least one voicing, so a listing with message none must not be empty. An
    // empty result has to arrive as one of the two no-voicing messages, which have returned above.
    return report(opts, found.chord_text, found.voicings.front().frets,
                  listed_lines(found.voicings, opts, voicing_line));
  }

  int name_one_standard(const options& opts) {
    std::unique_ptr<chord_session> session = session_for(opts);
    session->name_fingering(*opts.frets, controls_of(opts));
    std::string text = session->chord().chord_text;
    // The replacement is made before report() is called, so the text printed and the chord name
    // given to --save agree.
    if (text == unknown_chord_text) text = std::string(no_standard_name);
    return report(opts, text, *opts.frets, text + '\n');
  }

  int name_many(const options& opts) {
    // opts.incomplete reaches only the program's own dictionary, and opts.spelling only the
    // standard one.
    const batch_outcome outcome = opts.standard ? name_batch_standard(in_, out_, opts.spelling)
                                                : name_batch(in_, out_, opts.incomplete);
    // The answers are already in the stream, so the empty text serves only to flush them. A write
    // that fails this late still turns the exit status into exit_write_failed.
    if (outcome.what == batch_outcome::status::done) return finish_output({});
    const batch_ending ending = batch_ending_of(outcome);
    return fail(ending.status, ending.message);
  }

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace

int run_cli(std::span<const std::string> args, std::istream& in, std::ostream& out,
            std::ostream& err) {
  return runner(in, out, err).run(args);
}

}  // namespace zelkor::cli
