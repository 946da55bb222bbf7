// SPDX-License-Identifier: GPL-3.0-or-later
// zelkor-cli progression and song.
#include "cli/song_commands.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "cli/command_output.h"
#include "cli/encoding.h"
#include "cli/fret_grammar.h"
#include "cli/options.h"
#include "cli/printable.h"
#include "cli/save_formats.h"
#include "cli/standard_report.h"
#include "song/capo_search.h"
#include "song/song_voicing.h"
#include "sound/progression_sound.h"
#include "model/tunings.h"
#include "voicing/instrument_voicings.h"

namespace zelkor::cli {
namespace {

// What the two commands take besides their chords or file.
struct song_options {
  // The chord names for progression, or the one path for song, in the order given.
  std::vector<std::string> positional;
  // Already checked against the string count of `strings`; song refuses it.
  std::optional<string_frets> start;
  instrument strings = standard_guitar;  // --instrument and --tuning
  bool on_instrument = false;
  song::voicer_choices choices;
  // Needed beside `capo`, whose empty state alone could mean two things: without --capo this is
  // false, while --capo auto sets it and leaves `capo` empty.
  bool capo_given = false;
  std::optional<int> capo;  // with capo_given: the capo, or none for auto
  // song: what --save writes, and the tempo of the WAV
  std::optional<std::string> save_format;
  // Holds a path only when save_format is set, and then never an empty one.
  std::string save_path;
  // Stays empty without --tempo, so that a tempo without a WAV can be refused and song_file can
  // fall back on default_tempo.
  std::optional<int> tempo;
};

// Runs one progression or song command. run has read_options fill a song_options, which ends with
// settle_instrument, and then hands it to the method of the command. The steps that return bool
// leave their message in error_ through refuse, and their caller passes it to fail with an exit
// status. The option texts and error_ are not reset, so one object serves one run.
class song_runner {
 public:
  song_runner(std::istream& in, std::ostream& out, std::ostream& err)
      : in_(in), out_(out), err_(err) {}

  // `args` must not be empty: its first element is the command. Every first word but "progression"
  // runs song, so the caller checks the word beforehand with is_song_command.
  int run(std::span<const std::string> args) {
    const std::string& what = args[0];
    song_options opts;
    if (!read_options(args.subspan(1), opts)) return fail(exit_bad_usage, error_);
    if (what == "progression") {
      // read_options accepts the options of both commands without knowing which one runs, so those
      // that belong to song are turned away here.
      if (opts.save_format) return fail(exit_bad_usage, "--save belongs to the song command");
      if (opts.tempo) return fail(exit_bad_usage, "--tempo belongs to the song command");
      return progression(opts);
    }
    return song(opts);
  }

 private:
  int fail(int status, std::string_view message) { return fail_with(err_, status, message); }

  // Returns false so that a bool step can store its message and fail in one statement.
  bool refuse(std::string message) {
    error_ = std::move(message);
    return false;
  }

  int finish_output(std::string_view text) { return write_output(out_, err_, text); }

  // Goes through the arguments once. The texts of --start, --instrument, --tuning and --capo are
  // only stored here and read by settle_instrument at the end, so these options may come in any
  // order: a --capo before its --tuning is still placed on the tuned strings.
  bool read_options(std::span<const std::string> args, song_options& opts) {
    bool ended = false;
    bool position_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string& arg = args[i];
      // A lone "-" is positional, since song takes it for standard input, and so is an empty
      // argument. After "--" everything is, even a word such as --start.
      if (ended || arg.empty() || arg[0] != '-' || arg == "-") {
        opts.positional.push_back(arg);
        continue;
      }
      // Takes the next argument and moves `i` past it, so that the loop does not read it again as
      // an option or a chord. The value may itself begin with a dash, as the path in "--save svg
      // -" does. With no argument left, it stores the error and returns nullptr.
      auto value = [&](std::string_view what) -> const std::string* {
        if (i + 1 >= args.size()) {
          refuse(arg + " needs " + std::string(what));
          return nullptr;
        }
        return &args[++i];
      };
      if (arg == "--") {
        ended = true;
      } else if (arg == "--start" || arg == "--instrument" || arg == "--tuning" ||
                 arg == "--capo") {
        // The four options follow the same rules, so a reference picks the member to fill. Being
        // optional, it tells a repeated option from a first one even if the earlier value was an
        // empty string.
        std::optional<std::string>& text = arg == "--start"        ? start_text_
                                           : arg == "--instrument" ? instrument_text_
                                           : arg == "--tuning"     ? tuning_text_
                                                                   : capo_text_;
        if (text) return refuse(arg + " given twice");
        const std::string* given = value(arg == "--start"        ? "a shape as a chord-book word such as x32010"
                                         : arg == "--instrument" ? "an instrument"
                                         : arg == "--tuning"     ? "a tuning"
                                                                 : "a fret or auto");
        if (given == nullptr) return false;
        text = *given;
      } else if (arg == "--position") {
        if (position_given) return refuse("--position given twice");
        const std::string* fret = value("a fret 0..12");
        if (fret == nullptr) return false;
        // The upper bound comes from progression_frets, but the messages around it spell out 12,
        // so a change of the constant needs new words too. The same holds for the tempo bounds
        // below.
        const std::optional<int> n = parse_bounded(*fret, 0, song::progression_frets.to);
        if (!n) return refuse("--position must be a whole number from 0 to 12, not " + quote_argument(*fret));
        opts.choices.position = *n;
        position_given = true;
      } else if (arg == "--prefer-open") {
        opts.choices.prefer_open = true;
      } else if (arg == "--save") {
        if (opts.save_format) return refuse("--save given twice");
        const std::string* format = value("a format (chordpro, svg or wav) and a file");
        if (format == nullptr) return false;
        // Checked before the path is taken, so a wrong format is reported even when no file
        // follows. song_file treats any word other than wav and svg as chordpro, so a word added
        // here needs its own branch there.
        if (*format != "chordpro" && *format != "svg" && *format != "wav") {
          return refuse("the song is saved as chordpro, svg or wav, not " + quote_argument(*format));
        }
        const std::string* path = value("a file after the format (- for standard output)");
        if (path == nullptr) return false;
        if (path->empty()) return refuse("--save needs a file name, not an empty one");
        opts.save_format = *format;
        opts.save_path = *path;
      } else if (arg == "--tempo") {
        if (opts.tempo) return refuse("--tempo given twice");
        const std::string* bpm = value("beats a minute, 20..400");
        if (bpm == nullptr) return false;
        const std::optional<int> n = parse_bounded(*bpm, slowest_tempo, fastest_tempo);
        if (!n) return refuse("--tempo takes 20 to 400 beats a minute, not " + quote_argument(*bpm));
        opts.tempo = *n;
      } else {
        return refuse("unknown option " + quote_argument(arg) + "; try 'zelkor-cli --help'");
      }
    }
    return settle_instrument(opts);
  }

  // --instrument and --tuning as voicings reads them, then the capo and the start shape on it.
  bool settle_instrument(song_options& opts) {
    // The order of these steps matters: --instrument sets the strings, --tuning replaces them, and
    // the capo and the start shape are then read against the result, whose string count decides
    // how long the start shape must be.
    if (instrument_text_) {
      const instrument_preset* preset = instrument_named(*instrument_text_);
      if (preset == nullptr) return refuse(unknown_instrument_message(*instrument_text_));
      opts.strings = preset->strings;
      opts.on_instrument = true;
    }
    if (tuning_text_) {
      // Without --instrument, opts.strings is still the default guitar; the last argument tells
      // read_tuning whether the instrument was chosen.
      const tuning_reading tuned = read_tuning(*tuning_text_, opts.strings, instrument_text_.has_value());
      if (!tuned.strings) return refuse(tuned.error);
      opts.strings = *tuned.strings;
      opts.on_instrument = true;
    }
    if (capo_text_) {
      opts.capo_given = true;
      // "0" is settled without read_capo. It means no capo, yet capo_given stays true, so
      // progression still prints its capo line. "auto" passes both tests and leaves opts.capo
      // empty.
      if (*capo_text_ == "0") {
        opts.capo = 0;
      } else if (*capo_text_ != "auto") {
        const capo_reading placed = read_capo(*capo_text_, opts.strings);
        if (!placed.placed) return refuse(placed.error + " (or auto, to find the easiest)");
        // `strings` is a bit mask with one bit per string, and the right side has all of them set:
        // for six strings, 64 - 1 = 63. Any other mask is a capo over some strings only.
        if (placed.placed->strings != (1u << opts.strings.count) - 1) {
          return refuse("a capo over some strings does not go with progression and song: give its "
                        "fret alone, or auto");
        }
        opts.capo = placed.placed->fret;
      }
    }
    if (start_text_) {
      std::optional<string_frets> frets = read_word(*start_text_, opts.strings.count);
      if (!frets) {
        return refuse("the start shape " + quote_argument(*start_text_) + " is no chord-book word of " +
                      std::to_string(opts.strings.count) + " strings (x, 0..9 or a fret in parentheses each)");
      }
      opts.start = *frets;
    }
    return true;
  }

  // A chord-book word of `count` strings from the lowest: x, a digit, or (NN), each.
  static std::optional<string_frets> read_word(std::string_view word, int count) {
    string_frets frets;
    frets.count = count;
    // The lowest string has the highest number, so `s` counts down while `i` moves along the word.
    // With six strings, "x32010" mutes string 6 and puts strings 5 to 1 at frets 3, 2, 0, 1 and 0,
    // leaving `s` at 0. `s` drops once per entry, not per character, as "(12)" is four characters
    // for one string.
    int s = count;
    for (std::size_t i = 0; i < word.size(); --s) {
      // An entry beyond string 1 means the word is too long, and would otherwise be stored under
      // string 0.
      if (s < 1) return std::nullopt;
      if (word[i] == 'x' || word[i] == 'X') {
        frets[s] = muted;
        ++i;
      } else if (word[i] >= '0' && word[i] <= '9') {
        frets[s] = word[i] - '0';
        ++i;
      } else if (word[i] == '(') {
        const std::size_t close = word.find(')', i);
        if (close == std::string_view::npos) return std::nullopt;
        // Reads what stands between the parentheses: in "(12)" `close` is i + 3, so two characters
        // are taken. Without parentheses, 12 would be two strings, at frets 1 and 2.
        const std::optional<int> fret = parse_bounded(word.substr(i + 1, close - i - 1), 0, 24);
        if (!fret) return std::nullopt;
        frets[s] = *fret;
        i = close + 1;
      } else {
        return std::nullopt;
      }
    }
    // A word that is too short leaves strings without a fret: "x320" on six strings ends with `s`
    // at 2. An empty word fails here as well.
    if (s != 0) return std::nullopt;
    return frets;
  }

  // The capo line and one line per chord played, then the total.
  static std::string shape_lines(const song::voiced_chords& voiced, const std::vector<int>& order,
                                 bool capo_line, const std::vector<int>& sequence) {
    std::string text;
    if (capo_line) {
      text += "capo " + std::to_string(voiced.capo) + ":";
      // `order` holds indexes into voiced.names, not names.
      for (const int chord : order) text += ' ' + voiced.names[chord];
      text += '\n';
    }
    for (std::size_t i = 0; i < voiced.shapes.size(); ++i) {
      const song::shape& shape = voiced.shapes[i];
      // shapes and moves have one entry per chord played, while names has one per chord of the
      // request; `sequence` leads from the first to the second.
      text += voiced.names[sequence[i]] + '\t' + chord_book_word(shape.frets) + '\t' +
              finger_word(shape.frets, shape.fingers) + '\t' + std::to_string(voiced.moves[i]) +
              '\n';
    }
    text += "total\t" + std::to_string(voiced.total) + '\n';
    return text;
  }

  int progression(const song_options& opts) {
    if (opts.positional.empty()) return fail(exit_bad_usage, "progression needs one chord or more");
    song::voicing_request request;
    request.start = opts.start;
    request.strings = opts.strings;
    request.choices = opts.choices;
    // Without --capo the request asks for fret 0, no capo. Only auto passes an empty value, which
    // leaves the fret to the search.
    request.capo = opts.capo_given ? opts.capo : std::optional<int>(0);
    for (const std::string& name : opts.positional) {
      // Only broken UTF-8 is refused here. A valid name that Windows-1251 cannot hold goes on to
      // parse_symbol, which works on the name as typed.
      if (utf8_to_cp1251(name).fault == encoding_fault::not_utf8) {
        return fail(exit_bad_usage, "the chord name " + quote_argument(name) + " is not valid UTF-8");
      }
      const standard::symbol_reading reading = standard::parse_symbol(name);
      if (!reading.symbol) return fail(exit_no_chord, symbol_refusal(name, reading.error));
      request.chords.push_back({name, reading.symbol, std::nullopt});
      // Each argument becomes a chord of its own, repeats included: "C G C" gives three chords and
      // the sequence 0, 1, 2.
      request.sequence.push_back(static_cast<int>(request.chords.size()) - 1);
    }
    const std::optional<song::voiced_chords> voiced = song::voice_chords(request);
    if (!voiced) return fail(exit_no_chord, "no shape that one hand can play for every chord");
    song::voiced_chords shown = *voiced;
    // Without a capo the chords are named as written.
    if (!opts.capo_given) {
      // Relies on names having one entry per requested chord, in the same order.
      for (std::size_t i = 0; i < shown.names.size(); ++i) shown.names[i] = request.chords[i].name;
    }
    // The sequence also serves as the order of the capo line, which therefore repeats a chord that
    // is played twice.
    return finish_output(shape_lines(shown, request.sequence, opts.capo_given, request.sequence));
  }

  // The song's bytes: the file, or standard input for "-".
  bool read_song(const std::string& path, std::string& bytes) {
    // Cleared so that a failed open does not report an error left over from an earlier call. It is
    // copied right after the failure, before building the message can change it.
    errno = 0;
    if (path == "-") {
      // Stream buffer iterators take every byte as it is, whitespace included. Reaching the end is
      // no failure, so only bad() is tested afterwards.
      bytes.assign(std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>());
      if (in_.bad()) return refuse("cannot read standard input");
      return true;
    }
    // Binary mode keeps the line endings as they are in the file on platforms where text mode
    // would translate them.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      const int code = errno;
      return refuse("cannot read " + printable_text(path) +
                    (code != 0 ? std::string(": ") + std::strerror(code) : std::string()));
    }
    std::ostringstream all;
    // With an empty file this sets the fail bit of `all`, not of `file`. The test below looks at
    // file.bad(), so an empty song is read as empty bytes and left for read_chordpro to judge.
    all << file.rdbuf();
    if (file.bad()) return refuse("cannot read " + printable_text(path));
    bytes = std::move(all).str();
    return true;
  }

  int song(const song_options& opts) {
    if (opts.positional.size() != 1) {
      return fail(exit_bad_usage, opts.positional.empty() ? "song needs a ChordPro file"
                                                          : "song takes one file, got " +
                                                                std::to_string(opts.positional.size()));
    }
    // Misplaced options are refused before the song is read, so that a wrong command line does not
    // wait for standard input first.
    if (opts.start) return fail(exit_bad_usage, "--start belongs to the progression command");
    // An empty save_format also differs from "wav", so this covers --tempo without any --save.
    if (opts.tempo && opts.save_format != "wav") {
      return fail(exit_bad_usage, "--tempo belongs to --save wav");
    }
    const std::string& path = opts.positional[0];
    std::string bytes;
    if (!read_song(path, bytes)) return fail(exit_bad_usage, error_);
    const song::chordpro_reading reading = song::read_chordpro(bytes, opts.strings);
    if (!reading.song) {
      return fail(exit_bad_usage, printable_text(path) + ": line " + std::to_string(reading.error.line) +
                                      ", column " + std::to_string(reading.error.column) + ": " +
                                      printable_text(song::chordpro_error_text(reading.error), 200));
    }
    const song::chordpro_song_text& text = *reading.song;
    song::capo_choice capo;
    if (opts.capo_given) {
      // A number, 0 included, asks for exactly that fret, and auto asks for the easiest. Without
      // --capo the default capo_choice is passed on untouched.
      capo.what = opts.capo ? song::capo_choice::how::at_fret : song::capo_choice::how::easiest;
      capo.fret = opts.capo.value_or(0);
    }
    const std::optional<song::song_voicing> voiced =
        song::voice_song_text(text, capo, opts.choices, opts.strings);
    if (!voiced) return fail(exit_no_chord, "no shape that one hand can play for every chord");

    std::string report;
    const std::pair<const char*, const std::string*> items[] = {
        {"title", &text.title}, {"subtitle", &text.subtitle}, {"artist", &text.artist}, {"key", &text.key}};
    for (const auto& [item, value] : items) {
      // These texts come from the song file, so printable_text spells out line breaks and control
      // characters that could otherwise add lines to the report. An empty item gets no line.
      if (!value->empty()) report += std::string(item) + ": " + printable_text(*value) + '\n';
    }
    report += "capo " + std::to_string(voiced->voiced.capo) + ":";
    for (const std::string& name : voiced->voiced.names) report += ' ' + printable_text(name);
    report += '\n';
    // voiced->shapes runs parallel to the names, one line per chord however often it is played, so
    // there is no column of moves as in progression. The shapes in voiced->voiced are those of the
    // playing order.
    for (std::size_t chord = 0; chord < voiced->shapes.size(); ++chord) {
      const song::shape& shape = voiced->shapes[chord];
      report += printable_text(voiced->voiced.names[chord]) + '\t' + chord_book_word(shape.frets) +
                '\t' + finger_word(shape.frets, shape.fingers) + '\n';
    }
    report += "total\t" + std::to_string(voiced->voiced.total) + '\n';

    if (!opts.save_format) return finish_output(report);
    // song_file finishes before save_and_report starts, so whether the song can be written in this
    // format is known before any output.
    return save_and_report(out_, err_, opts.save_path, song_file(opts, text, *voiced), report);
  }

  // What --save writes of the voiced song: the progression as WAV, the songbook page as SVG or
  // the song with its chord diagrams as ChordPro; or why it cannot be written so.
  static save_content song_file(const song_options& opts, const song::chordpro_song_text& text,
                                const song::song_voicing& voiced) {
    // opts.save_format must hold a value; song returns earlier when it does not.
    if (*opts.save_format == "wav") {
      std::vector<string_frets> played;
      for (const song::shape& shape : voiced.voiced.shapes) played.push_back(shape.frets);
      const int tempo = opts.tempo.value_or(default_tempo);
      // opts.strings is the instrument as tuned, without the capo, so the capo is passed
      // separately.
      const std::optional<std::string> wav =
          progression_wav(played, opts.strings, voiced.voiced.capo, tempo);
      if (!wav) {
        return {{}, "the progression would last longer than " +
                        std::to_string(longest_progression_seconds / 60) + " minutes at " +
                        std::to_string(tempo) +
                        " beats a minute, more than a WAV file here holds"};
      }
      return {*wav, {}};
    }
    const rendered_file rendered = *opts.save_format == "svg" ? song::songbook_page(text, voiced)
                                                              : song::write_song(text, voiced);
    if (rendered.refused) {
      // Every refusal of these two writers is put down to a chord name, which unwritable_chord
      // looks up; if it finds none, an empty name is quoted.
      const std::optional<std::string> name = song::unwritable_chord(voiced);
      return {{}, "the chord name " + quote_argument(name.value_or("")) +
                      " cannot be written as " + *opts.save_format};
    }
    return {rendered.bytes, {}};
  }

  // The streams are held by reference and have to outlive the runner.
  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  // Meaningful only after a step has returned false or `value` has returned nullptr.
  std::string error_;
  // The four option texts as typed, written by read_options and read by settle_instrument. An
  // empty optional means the option was not given.
  std::optional<std::string> start_text_;
  std::optional<std::string> instrument_text_;
  std::optional<std::string> tuning_text_;
  std::optional<std::string> capo_text_;
};

}  // namespace

bool is_song_command(std::span<const std::string> args) {
  // The test for empty arguments has to come first, since args[0] must not be read without one.
  return !args.empty() && (args[0] == "progression" || args[0] == "song");
}

int run_song_command(std::span<const std::string> args, std::istream& in, std::ostream& out,
                     std::ostream& err) {
  // A new runner for each call keeps option texts of an earlier command from counting as given
  // twice.
  return song_runner(in, out, err).run(args);
}

}  // namespace zelkor::cli
