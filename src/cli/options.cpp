// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the command line of zelkor-cli.
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "cli/encoding.h"
#include "cli/printable.h"
#include "standard/fingering_word.h"

namespace zelkor::cli {
namespace {

// The help text is cut in two at the range of frets: usage_text() puts the words of
// fret_range_words() between the halves, so the range printed here is the one the error messages
// give. This half must therefore end in the middle of a sentence, just before the range.
constexpr std::string_view usage_start =
    "Usage: zelkor-cli build NAME [--start-fret N] [--cycle STRING]... [--save LAYOUT FILE]\n"
    "                            [--encoding ENCODING]\n"
    "       zelkor-cli name F1 F2 F3 F4 F5 F6 [--incomplete] [--save LAYOUT FILE]\n"
    "                            [--encoding ENCODING]\n"
    "       zelkor-cli name [--incomplete] < FINGERINGS\n"
    "       zelkor-cli build --standard NAME [--start-fret N] [--sharps | --flats] [--save ...]\n"
    "       zelkor-cli name --standard (F1 ... F6 | WORD) [--sharps | --flats] [--save ...]\n"
    "       zelkor-cli name --standard [--sharps | --flats] < FINGERINGS\n"
    "       zelkor-cli voicings NAME [--standard] [--all] [--limit N] [--from-fret A]\n"
    "                [--to-fret B] [--save LAYOUT FILE]\n"
    "       (build --standard, name --standard and voicings also take [--instrument NAME]\n"
    "        [--tuning TUNING] [--capo N[:STRINGS]]; build --standard and voicings --standard\n"
    "        [--transpose N])\n"
    "       zelkor-cli progression [--start WORD] [--position N] [--prefer-open]\n"
    "                [--instrument NAME] [--tuning TUNING] [--capo N|auto] CHORD...\n"
    "       zelkor-cli song FILE [--position N] [--prefer-open] [--instrument NAME]\n"
    "                [--tuning TUNING] [--capo N|auto] [--save chordpro|svg|wav FILE]\n"
    "                [--tempo BPM]\n"
    "       zelkor-cli --help | --version\n"
    "\n"
    "Builds the fingering of a chord from its name, or names the chord that a fingering\n"
    "forms, on a six-string guitar in standard tuning. Strings count from 1, the thin E.\n"
    "\n"
    "  build NAME          build the chord NAME (A, am7, C#m, Ebmaj7, H7sus4, ...)\n"
    "  --start-fret N      build from fret N, 0..9 (default 0)\n"
    "  --cycle STRING      move string 1..6 to its next chord tone; repeat to go on\n"
    "  name F1 ... F6      name the chord of six frets, string 1 first: x (muted) or ";
// Starts with the line break that closes the sentence left open by usage_start. The bounds and
// defaults written out below are plain text and do not follow the constants the parser checks
// against, so a changed bound has to be changed here too.
constexpr std::string_view usage_end =
    "\n"
    "  name                read six frets a line from standard input, print a chord a line\n"
    "  --incomplete        also name the chords of which not every tone sounds\n"
    "  --save LAYOUT FILE  save the chord in the layout text, reduced or full (Windows-1251),\n"
    "                      or as chordpro (a ChordPro song, UTF-8), svg (a chord-box picture)\n"
    "                      or wav (the strummed chord, two seconds); FILE - writes those\n"
    "                      bytes to standard output instead of the report\n"
    "  --encoding ENCODING the text layouts in windows-1251 (the default) or utf-8\n"
    "  --standard          chord symbols as lead sheets write them (Bb, Cmaj9, F#m7b5, Am/G,\n"
    "                      C6/9, ...), names ranked best first, - when none fits\n"
    "  WORD                with --standard, the six frets as one chord-book word from the low\n"
    "                      E string up: x32010 is an open C; frets above 9 in parentheses\n"
    "  --sharps, --flats   with --standard, spell the roots the namer gives with sharps or\n"
    "                      flats (a root typed with a sign keeps it)\n"
    "  voicings NAME       every shape one hand can play of the chord NAME, best first, one a\n"
    "                      line: the six frets from string 1, then after tabs the chord-book\n"
    "                      word, the fingers, the barre, full or partial and the cost (see\n"
    "                      the manual); a voicing that an earlier one holds is left out\n"
    "  --all               list those too\n"
    "  --limit N           print at most N voicings, 1 or more\n"
    "  --from-fret A       fretted notes at fret A or above, 0..24 (default 0; open strings\n"
    "                      always may sound)\n"
    "  --to-fret B         fretted notes at fret B or below, 0..24 (default 15)\n"
    "  progression CHORD...  one shape for each chord (standard symbols), chosen together\n"
    "                      for the least hand movement: a line per chord with the chord, the\n"
    "                      chord-book word, the fingers and the move, then the total\n"
    "  --start WORD        the hand's shape before the first chord\n"
    "  --position N        keep the hand near fret N, 0..12\n"
    "  --prefer-open       shapes with open strings where there are any\n"
    "  --capo N|auto       with progression and song, a capo at fret N (0..12) or at the\n"
    "                      easiest of 0..7\n"
    "  song FILE           read a ChordPro song (UTF-8; - for standard input) and give each\n"
    "                      chord one shape for the whole song; --save writes the song with a\n"
    "                      {define} for every chord (chordpro), its songbook page (svg) or\n"
    "                      its progression strummed, four beats a chord (wav)\n"
    "  --tempo BPM         with song --save wav, 20..400 beats a minute (default 90)\n"
    "\n"
    "  --instrument NAME   guitar, seven-string, ukulele, low-g-ukulele, baritone-ukulele,\n"
    "                      mandolin or banjo (five strings, open G); then the frets are given\n"
    "                      and printed for its strings, the word from the lowest string in its\n"
    "                      list (the G string of a ukulele)\n"
    "  --tuning TUNING     standard, half-step-down, whole-step-down, drop-d, double-drop-d,\n"
    "                      dadgad, open-d, open-g, open-e or open-c (the guitar's), or the notes\n"
    "                      from the lowest string up: D2,A2,D3,G3,A3,D4 or DADGAD\n"
    "  --capo N[:STRINGS]  a capo at fret N (1..12), over the strings given (2:1-5) or all;\n"
    "                      frets are then counted from the capo\n"
    "  --transpose N       move the chord symbol by N semitones (-12..12) first\n"
    "\n"
    "build --standard takes its frets from the best voicing whose fretted notes lie at or\n"
    "above the start fret.\n"
    "\n"
    "Exit status: 0 done; 1 the chord name does not parse, or no voicing fits; 2 bad usage\n"
    "or bad input; 3 the file or standard output cannot be written.\n";

// More lines than any chord has voicings; a bound that keeps the number an int.
constexpr int highest_voicing_limit = 100000;

// The words --save takes, in the order the messages list them.

struct layout_name {
  // Compared byte for byte with the argument, so `--save Text` is refused as unknown. The view
  // points at a string literal and stays valid for the whole run.
  std::string_view name;
  layout which;
};
// Row format: the word on the command line, the layout it selects.
constexpr std::array<layout_name, 3> layout_names{{
    {"text", layout::text},
    {"reduced", layout::reduced},
    {"full", layout::full},
}};

// The --save words, as its messages list them: "text, reduced, full, chordpro, svg and wav".
std::string save_words() {
  // The text layouts come first, then the words of other_format_words(). Both this list and the
  // lookup in take_option() read layout_names, so a new row there is accepted and listed at once.
  std::vector<std::string_view> words;
  for (const layout_name& row : layout_names) words.push_back(row.name);
  for (std::string_view word : other_format_words()) words.push_back(word);
  std::string listed;
  for (std::size_t k = 0; k < words.size(); ++k) {
    // The last word gets " and " before it and the ones between get a comma: with six words, k = 5
    // gives k + 1 == 6 and so "svg and wav".
    if (k > 0) listed += k + 1 == words.size() ? " and " : ", ";
    listed += words[k];
  }
  return listed;
}

// Turns a conversion fault into the message for the user. Callers come here only with a real
// fault; encoding_fault::none falls through to an empty string, which would read as a refusal
// without a reason.
std::string chord_name_error(std::string_view arg, encoding_fault fault) {
  switch (fault) {
    case encoding_fault::not_utf8:
      return "the chord name " + quote_argument(arg) + " is not valid UTF-8";
    case encoding_fault::not_cp1251:
      return "the chord name " + quote_argument(arg) +
             " holds a character that Windows-1251 cannot hold";
    case encoding_fault::no_converter:
      // This fault lies in the system and not in the argument, so the message does not quote the
      // name.
      return "glibc iconv has no converter between UTF-8 and Windows-1251";
    case encoding_fault::none:
      break;
  }
  return {};
}

// Walks the arguments once; the first problem found is kept in `error`.
class parser {
 public:
  // Keeps a view of the arguments and copies none of them: the strings behind `args` must outlive
  // the parser.
  explicit parser(std::span<const std::string> args) : args_(args) {}

  // Works in three steps: the command word, then the options in any order with the positional
  // arguments set aside, then the checks that need the whole line. Positionals wait until the end
  // because their meaning depends on options that may follow them, as in `name x32010 --standard`.
  // It may be called once only, since success moves opts_ out.
  parse_outcome run() {
    if (args_.empty()) return fail("missing command; try 'zelkor-cli --help'");
    // The command has to come before its options: `--standard build A` is refused as an unknown
    // option. only_for() relies on this, for it compares opts_.what while the options are still
    // being read.
    const std::string& first = args_[0];
    if (first == "--help" || first == "-h") return done(command::help);
    if (first == "--version") return done(command::version);
    if (first == "build") {
      opts_.what = command::build;
    } else if (first == "name") {
      opts_.what = command::name;
    } else if (first == "voicings") {
      opts_.what = command::voicings;
    } else if (!first.empty() && first[0] == '-') {
      return fail("unknown option " + quote_argument(first) + "; try 'zelkor-cli --help'");
    } else {
      return fail("unknown command " + quote_argument(first) + "; try 'zelkor-cli --help'");
    }
    std::vector<std::string_view> positional;
    bool options_ended = false;
    // The loop header has no increment because next_ moves in two places: here past the argument
    // itself, and in value_of() past each value an option takes.
    for (next_ = 1; next_ < args_.size();) {
      const std::string& arg = args_[next_++];
      // The test for an empty argument must stand before arg[0] is looked at. An empty argument
      // and a lone "-" count as positionals, as does everything after "--", which lets a name
      // start with a dash.
      if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
        positional.push_back(arg);
        continue;
      }
      if (arg == "--") {
        options_ended = true;
      } else if (arg == "--help" || arg == "-h") {
        // Help wins over whatever follows, and done() drops the options read so far. A problem
        // earlier on the line still comes first: `build --bogus --help` reports the unknown
        // option.
        return done(command::help);
      } else if (arg == "--version") {
        return done(command::version);
      } else if (!take_option(arg)) {
        return fail(error_);
      }
    }
    // These checks wait for the end of the loop because options may come in any order.
    // settle_instrument() must also run before the positionals are read, since
    // take_instrument_frets() needs the settled number of strings. The chain stops at the first
    // refusal, so error_ is not overwritten by a later one.
    if (!check_standard_options() || !check_voicing_range() || !settle_instrument()) {
      return fail(error_);
    }
    // voicings reads its chord name as build does.
    const bool takes_name = opts_.what != command::name;
    // Only name --standard reads its frets by the chosen instrument. A chord name is read the same
    // way on all instruments, so build and voicings go on to the branches below.
    if (opts_.standard && !takes_name && opts_.on_instrument) {
      if (!take_instrument_frets(positional)) return fail(error_);
    } else if (opts_.standard) {
      // --standard decides the encoding of the stored name: take_standard_name() keeps UTF-8,
      // while take_build_positionals() stores Windows-1251. Code that uses chord_name has to look
      // at opts_.standard to know which it holds.
      if (!(takes_name ? take_standard_name(positional) : take_standard_frets(positional))) {
        return fail(error_);
      }
    } else if (!(takes_name ? take_build_positionals(positional)
                            : take_name_positionals(positional))) {
      return fail(error_);
    }
    if (!check_encoding()) {
      return fail(error_);
    }
    return parse_outcome{std::move(opts_), {}};
  }

 private:
  // Starts from fresh options, so that nothing read before --help or --version reaches the caller.
  parse_outcome done(command what) {
    options o;
    o.what = what;
    return parse_outcome{std::move(o), {}};
  }
  // An outcome without options marks failure; the caller gets the message in their place.
  static parse_outcome fail(std::string message) { return parse_outcome{std::nullopt, message}; }

  // Returns false so that a check can refuse and leave in one statement. The functions that answer
  // "is this option mine?" call it for its effect on error_ and still return true.
  bool refuse(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // The argument that follows option `option`, or nullptr when there is none.
  const std::string* value_of(std::string_view option, std::string_view what) {
    // next_ already points behind the option here. The value is taken as it stands, even with a
    // leading dash, which is what makes `--transpose -3` and `--save text -` work; it also means
    // that `--start-fret --help` reads "--help" as the fret and refuses it.
    if (next_ >= args_.size()) {
      refuse(std::string(option) + " needs " + std::string(what));
      return nullptr;
    }
    return &args_[next_++];
  }

  // Refuses an option of another command. The last arm of `owner` stands for every command but
  // build and name, so another command with options of its own needs an arm here.
  bool only_for(command wanted, std::string_view option) {
    if (opts_.what == wanted) return true;
    const char* owner = wanted == command::build  ? "build"
                        : wanted == command::name ? "name"
                                                  : "voicings";
    return refuse(std::string(option) + " belongs to the " + owner + " command");
  }

  // Returns false with error_ set when the argument is refused or unknown. The helpers
  // take_standard_option(), take_voicing_option() and take_instrument_option() answer true for an
  // option that is theirs, refused or not, so error_.empty() gives the verdict. That works because
  // the loop in run() stops at the first refusal and error_ is empty on entry.
  bool take_option(const std::string& arg) {
    if (arg == "--start-fret") {
      if (!only_for(command::build, arg)) return false;
      // A flag is needed because the stored number cannot tell whether the option was given: 0 is
      // both the default and a fret one may ask for.
      if (start_fret_given_) return refuse("--start-fret given twice");
      const std::string* value = value_of(arg, "a fret 0..9");
      if (value == nullptr) return false;
      const std::optional<int> fret = parse_bounded(*value, 0, highest_start_fret);
      if (!fret) {
        // The 9 is written out in this message and in the prompt above, while the check uses
        // highest_start_fret; the three have to agree.
        return refuse("the start fret must be a whole number from 0 to 9, not " +
                      quote_argument(*value));
      }
      opts_.start_fret = *fret;
      start_fret_given_ = true;
      return true;
    }
    if (arg == "--cycle") {
      if (!only_for(command::build, arg)) return false;
      const std::string* value = value_of(arg, "a string 1..6");
      if (value == nullptr) return false;
      const std::optional<int> string = parse_bounded(*value, 1, string_count);
      if (!string) return refuse("a string is numbered 1 to 6, not " + quote_argument(*value));
      // Repeats are kept in the order given: `--cycle 2 --cycle 2` stores 2, 2 and so asks for two
      // moves of string 2.
      opts_.cycles.push_back(*string);
      return true;
    }
    if (arg == "--incomplete") {
      if (!only_for(command::name, arg)) return false;
      opts_.incomplete = true;
      return true;
    }
    if (take_standard_option(arg)) return error_.empty();
    if (take_voicing_option(arg)) return error_.empty();
    if (arg == "--all") {
      if (!only_for(command::voicings, arg)) return false;
      opts_.all_voicings = true;
      return true;
    }
    if (arg == "--save") {
      // opts_.save is filled only once both values have been accepted, so it doubles as the mark
      // that the option was given.
      if (opts_.save) return refuse("--save given twice");
      const std::string* which =
          value_of(arg, "a layout (" + save_words() + ") and a file");
      if (which == nullptr) return false;
      save_target target;
      bool known = false;
      for (const layout_name& row : layout_names) {
        if (*which == row.name) {
          target.which = row.which;
          known = true;
        }
      }
      // A set `format` marks a target that is not a text layout; `which` then keeps its default.
      // check_encoding() relies on this to tell the two kinds apart.
      if (const std::optional<export_format> other = other_format_named(*which)) {
        target.format = *other;
        known = true;
      }
      if (!known) {
        return refuse("unknown layout " + quote_argument(*which) + "; the layouts are " +
                      save_words());
      }
      const std::string* path = value_of(arg, "a file after the layout (- for standard output)");
      if (path == nullptr) return false;
      // An empty argument such as `--save text ""` is still an argument, so value_of() lets it
      // through and it has to be caught here.
      if (path->empty()) return refuse("--save needs a file name, not an empty one");
      target.path = *path;
      opts_.save = std::move(target);
      return true;
    }
    if (arg == "--encoding") return take_encoding(arg);
    if (take_instrument_option(arg)) return error_.empty();
    return refuse("unknown option " + quote_argument(arg) + "; try 'zelkor-cli --help'");
  }

  bool take_encoding(const std::string& arg) {
    // Remembered apart from the value, because naming the default encoding is still a use of the
    // option: `--encoding windows-1251` without --save is refused by check_encoding().
    if (encoding_given_) return refuse("--encoding given twice");
    const std::string* value = value_of(arg, "an encoding (utf-8 or windows-1251)");
    if (value == nullptr) return false;
    const std::optional<text_encoding> encoding = encoding_named(*value);
    if (!encoding) {
      return refuse("unknown encoding " + quote_argument(*value) +
                    "; the encodings are utf-8 and windows-1251");
    }
    opts_.encoding = *encoding;
    encoding_given_ = true;
    return true;
  }

  // --encoding changes the bytes of a saved text layout, and nothing else.
  bool check_encoding() {
    // Runs after the whole line is read, so --encoding may stand before or after --save. An empty
    // `format` means a text layout.
    if (!encoding_given_ || (opts_.save && !opts_.save->format)) {
      return true;
    }
    return refuse("--encoding belongs to --save with a text layout (text, reduced or full)");
  }

  // build and voicings take one chord name: true when there is exactly one, else refused.
  bool one_chord_name(const std::vector<std::string_view>& positional) {
    if (positional.empty())
      return refuse(std::string(opts_.what == command::build ? "build" : "voicings") +
                    " needs a chord name");
    // A name typed with a space and no quotes ends here: `build C maj7` gives two positionals, and
    // the message names the second.
    if (positional.size() > 1)
      return refuse("unexpected argument " + quote_argument(positional[1]));
    return true;
  }

  // Reads the name for the program's own dictionary, for build and voicings without --standard.
  // The bytes are used only once the conversion reports no fault.
  bool take_build_positionals(const std::vector<std::string_view>& positional) {
    if (!one_chord_name(positional)) return false;
    const cp1251_text name = utf8_to_cp1251(positional[0]);
    if (name.fault != encoding_fault::none)
      return refuse(chord_name_error(positional[0], name.fault));
    // Looks at the converted bytes, the ones that will be stored, and not at the UTF-8 the user
    // typed.
    if (std::any_of(name.bytes.begin(), name.bytes.end(), is_control_byte)) {
      return refuse("the chord name " + quote_argument(positional[0]) +
                    " holds a control character");
    }
    opts_.chord_name = name.bytes;
    return true;
  }

  // Reads six frets for the six-string guitar, with or without --standard. No positionals leaves
  // opts_.frets unset, which stands for fingerings read from standard input; those can be many,
  // while --save names one file, so the two are refused together.
  bool take_name_positionals(const std::vector<std::string_view>& positional) {
    if (positional.empty()) {
      if (opts_.save) return refuse("--save needs the six frets on the command line");
      return true;
    }
    if (positional.size() != string_count) {
      return refuse("name needs six frets (x or " + fret_range_words() + ") or none, got " +
                    std::to_string(positional.size()));
    }
    // Filled apart and stored only when all six frets have been read, so a refused line leaves no
    // half-read fingering in the options. Strings count from 1 and positionals from 0, hence s -
    // 1.
    fingering frets;
    for (int s = 1; s <= string_count; ++s) {
      const std::optional<int> fret = parse_fret(positional[s - 1]);
      if (!fret) {
        return refuse("string " + std::to_string(s) + ": a fret is x or " + fret_range_words() +
                      ", not " + quote_argument(positional[s - 1]));
      }
      frets[s] = *fret;
    }
    opts_.frets = frets;
    return true;
  }

  // --standard, --sharps and --flats: true when `arg` is one of them; error_ then tells whether
  // it was refused.
  bool take_standard_option(const std::string& arg) {
    if (arg == "--standard") {
      if (opts_.standard) refuse("--standard given twice");
      opts_.standard = true;
      return true;
    }
    if (arg != "--sharps" && arg != "--flats") return false;
    // One flag covers both options, so `--sharps --sharps` is refused just as `--sharps --flats`
    // is.
    if (spelling_given_) {
      refuse("give one of --sharps and --flats, once");
      return true;
    }
    opts_.spelling = arg == "--sharps" ? standard::spelling::sharps : standard::spelling::flats;
    // Kept for check_standard_options(), which names the option as typed when --standard is
    // absent.
    spelling_option_ = arg;
    spelling_given_ = true;
    return true;
  }

  // The options that only the one dictionary or the other knows.
  bool check_standard_options() {
    // Can only be judged after the loop: in `build Bb --flats --standard` the spelling comes
    // before the option it depends on.
    if (!opts_.standard) {
      if (spelling_given_) return refuse(spelling_option_ + " belongs to --standard");
      return true;
    }
    if (!opts_.cycles.empty()) return refuse("--cycle does not go with --standard");
    if (opts_.incomplete) {
      return refuse(
          "--incomplete does not go with --standard, which always names the chords that leave "
          "out a tone they may");
    }
    return true;
  }

  // build --standard: the name stays UTF-8, for the standard dictionary reads ♯ and ♭.
  bool take_standard_name(const std::vector<std::string_view>& positional) {
    if (!one_chord_name(positional)) return false;
    const std::string_view name = positional[0];
    // The conversion serves only as a test for valid UTF-8 and its bytes are thrown away. Its
    // other faults are let pass on purpose: ♯ has no place in Windows-1251, yet it is allowed in a
    // standard name.
    if (utf8_to_cp1251(name).fault == encoding_fault::not_utf8)
      return refuse(chord_name_error(name, encoding_fault::not_utf8));
    if (std::any_of(name.begin(), name.end(), is_control_byte)) {
      return refuse("the chord name " + quote_argument(name) + " holds a control character");
    }
    opts_.chord_name = std::string(name);
    return true;
  }

  // name --standard: six frets from string 1, one chord-book word from string 6, or none.
  bool take_standard_frets(const std::vector<std::string_view>& positional) {
    // One argument is a chord-book word; none or six go on to take_name_positionals(), which
    // treats them as it does without --standard. Any other number is refused here, with a message
    // that mentions the word form too.
    if (positional.size() != 1 && !positional.empty() && positional.size() != string_count) {
      return refuse("name needs six frets (x or " + fret_range_words() +
                    "), one chord-book word such as x32010, or none, got " +
                    std::to_string(positional.size()));
    }
    if (positional.size() != 1) return take_name_positionals(positional);
    const standard::fingering_word_reading word = standard::read_fingering_word(positional[0]);
    if (!word.frets) {
      return refuse("the fingering " + quote_argument(positional[0]) + ": " + word.error);
    }
    opts_.frets = *word.frets;
    return true;
  }

  // --limit, --from-fret and --to-fret of the voicings command: true when `arg` is one of them;
  // error_ then tells whether it was refused.
  bool take_voicing_option(const std::string& arg) {
    // Picks the field the option fills; the pointer then also tells the limit from the two frets,
    // which differ in range and wording. nullptr means that the option belongs to someone else.
    int* target = arg == "--limit"       ? &opts_.limit
                  : arg == "--from-fret" ? &opts_.frets_range.from
                  : arg == "--to-fret"   ? &opts_.frets_range.to
                                         : nullptr;
    if (target == nullptr) return false;
    if (!only_for(command::voicings, arg)) return true;
    // insert() reports false when the word is already in the set, so one set does the work of
    // three flags. The fields have defaults and could not show whether an option was given.
    if (!voicing_options_given_.insert(arg).second) {
      refuse(arg + " given twice");
      return true;
    }
    const bool limit = target == &opts_.limit;
    const std::string* value = value_of(arg, limit ? "a number, 1 or more" : "a fret 0..24");
    if (value == nullptr) return true;
    const std::optional<int> number = limit ? parse_bounded(*value, 1, highest_voicing_limit)
                                            : parse_bounded(*value, 0, highest_voicing_fret);
    if (!number) {
      refuse(limit ? "the limit must be a whole number from 1 to " +
                         std::to_string(highest_voicing_limit) + ", not " + quote_argument(*value)
                   : arg + " must be a whole number from 0 to " +
                         std::to_string(highest_voicing_fret) + ", not " + quote_argument(*value));
      return true;
    }
    *target = *number;
    return true;
  }

  // Equal ends are a range of one fret. Defaults count as well: with the upper end at its default
  // of 15, `--from-fret 16` alone is refused. For build and name the check sees only the defaults,
  // since only_for() keeps these options from them.
  bool check_voicing_range() {
    if (opts_.frets_range.from <= opts_.frets_range.to) return true;
    return refuse("the frets " + std::to_string(opts_.frets_range.from) + " to " +
                  std::to_string(opts_.frets_range.to) + " are no range: --from-fret " +
                  "must not lie above --to-fret");
  }

  // --instrument, --tuning, --capo and --transpose: true when `arg` is one of them; error_
  // then tells whether it was refused. Their values are read once every option is known.
  bool take_instrument_option(const std::string& arg) {
    // Only stores the text. A tuning can be read only against the instrument and a capo only
    // against the tuned strings, and these may come later on the line, so settle_instrument() does
    // the reading.
    std::optional<std::string>* target = arg == "--instrument"  ? &instrument_text_
                                         : arg == "--tuning"    ? &tuning_text_
                                         : arg == "--capo"      ? &capo_text_
                                         : arg == "--transpose" ? &transpose_text_
                                                                : nullptr;
    if (target == nullptr) return false;
    // The optional itself records that the option was given, so even an empty value counts as the
    // first use.
    if (target->has_value()) {
      refuse(arg + " given twice");
      return true;
    }
    const std::string* value = value_of(arg, arg == "--instrument"  ? "an instrument"
                                             : arg == "--tuning"    ? "a tuning"
                                             : arg == "--capo"      ? "a fret, 1..12"
                                                                    : "a number of semitones");
    if (value == nullptr) return true;
    *target = *value;
    return true;
  }

  // Reads the stored texts in a fixed order, whatever their order on the command line: the
  // instrument sets opts_.strings, the tuning changes those strings, and the capo is placed on the
  // result. With another order, a tuning or capo would be checked against the wrong strings.
  bool settle_instrument() {
    const bool chosen = instrument_text_ || tuning_text_ || capo_text_;
    if (chosen && (!opts_.standard && opts_.what != command::voicings)) {
      // When several were given, the message names the first in the order instrument, tuning,
      // capo.
      const char* option = instrument_text_ ? "--instrument" : tuning_text_ ? "--tuning" : "--capo";
      return refuse(std::string(option) +
                    " belongs to --standard and to voicings: the program's own chords are built "
                    "and named on the six-string guitar in standard tuning");
    }
    if (transpose_text_) {
      if (!opts_.standard || opts_.what == command::name) {
        return refuse("--transpose belongs to build --standard and voicings --standard");
      }
      std::string_view digits = *transpose_text_;
      // The sign is taken off first and put back after the bounds check, so one check from 0 to 12
      // covers both directions: "-5" becomes down and 5, stored as -5, and "+3" is stored as 3.
      const bool down = !digits.empty() && digits[0] == '-';
      if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
      const std::optional<int> semitones = parse_bounded(digits, 0, 12);
      if (!semitones) {
        return refuse("--transpose takes a whole number of semitones from -12 to 12, not " +
                      quote_argument(*transpose_text_));
      }
      opts_.transpose = down ? -*semitones : *semitones;
    }
    // A transposition alone leaves on_instrument false, which is why wants_instrument_path() asks
    // for both. `--transpose 0` leaves both at rest and so takes the same path as a line without
    // it.
    if (!chosen) return true;
    opts_.on_instrument = true;
    if (instrument_text_) {
      const instrument_preset* preset = instrument_named(*instrument_text_);
      if (preset == nullptr) return refuse(unknown_instrument_message(*instrument_text_));
      opts_.strings = preset->strings;
    }
    if (tuning_text_) {
      // The last argument tells read_tuning() whether the strings come from a named instrument or
      // are the ones the options start with.
      const tuning_reading tuned =
          read_tuning(*tuning_text_, opts_.strings, instrument_text_.has_value());
      if (!tuned.strings) return refuse(tuned.error);
      opts_.strings = *tuned.strings;
    }
    if (capo_text_) {
      const capo_reading placed = read_capo(*capo_text_, opts_.strings);
      if (!placed.placed) return refuse(placed.error);
      opts_.capo_on = placed.placed;
      const std::size_t colon = capo_text_->find(':');
      // The text after the colon is kept only when the capo leaves a string free. On six strings
      // the full mask is (1u << 6) - 1 = 63: `2:1-5` stores "1-5", while `2:1-6` covers them all
      // and stores nothing, like a plain `2`.
      if (colon != std::string::npos &&
          placed.placed->strings != (1u << opts_.strings.count) - 1) {
        opts_.capo_strings = capo_text_->substr(colon + 1);
      }
    }
    return true;
  }

  // name --standard on an instrument: its frets from string 1, one chord-book word from its
  // lowest string, or none.
  bool take_instrument_frets(const std::vector<std::string_view>& positional) {
    // Needs settle_instrument() to have run: the number of strings and the frets each one has come
    // from the settled options.
    const instrument played = opts_.played();
    const int count = played.count;
    const std::size_t given = positional.size();
    if (given != 0 && given != 1 && given != static_cast<std::size_t>(count)) {
      return refuse("name needs " + std::to_string(count) + " frets (x or " + fret_range_words() +
                    "), one chord-book word of " + std::to_string(count) +
                    " strings, or none, got " + std::to_string(given));
    }
    if (given == 0) {
      if (opts_.save) return refuse("--save needs the frets on the command line");
      return true;
    }
    string_frets frets;
    frets.count = count;
    // On an instrument with one string a single argument is read as a fret and not as a word.
    if (given == 1 && count != 1) {
      const std::string_view word = positional[0];
      // The word runs from the lowest string, which has the highest number, so s counts down while
      // i goes up. On four strings, "00(10)3" gives string 4 fret 0, string 3 fret 0, string 2
      // fret 10 and string 1 fret 3, and leaves s at 0.
      int s = count;
      for (std::size_t i = 0; i < word.size(); ++i, --s) {
        // Must come before anything is stored: a word with one string too many would otherwise
        // write to frets[0], and strings start at 1.
        if (s < 1) {
          return refuse("the fingering " + quote_argument(word) + " has more than " +
                        std::to_string(count) + " strings");
        }
        if (is_muted_mark(word[i])) {
          frets[s] = muted;
        } else if (digit_value(word[i]) < 10) {
          frets[s] = static_cast<int>(digit_value(word[i]));
        } else if (word[i] == '(') {
          // Without a closing parenthesis there is no number to cut out, so npos is tested before
          // substr() uses it. A missing parenthesis and a bad number give the same message.
          const std::size_t close = word.find(')', i);
          const std::optional<int> fret =
              close == std::string_view::npos
                  ? std::nullopt
                  : parse_bounded(word.substr(i + 1, close - i - 1), 0, highest_named_fret);
          if (!fret) {
            return refuse("the fingering " + quote_argument(word) + ": string " +
                          std::to_string(s) + " needs a fret " + fret_range_words() +
                          " in parentheses");
          }
          frets[s] = *fret;
          // Moves to the closing parenthesis; the loop's own ++i then steps past it. In "00(10)3",
          // i goes from 2 to 5 and the next character read is the 3.
          i = close;
        } else {
          return refuse("the fingering " + quote_argument(word) + ": string " + std::to_string(s) +
                        " is not x, a digit or a fret in parentheses");
        }
      }
      // What is left in s is the number of strings the word did not reach: three characters on a
      // four-string instrument leave s at 1, reported as 4 - 1 = 3 strings. An empty word leaves s
      // at count and is reported as 0.
      if (s != 0) {
        return refuse("the fingering " + quote_argument(word) + " gives " +
                      std::to_string(count - s) + " strings, not " + std::to_string(count));
      }
    } else {
      for (int s = 1; s <= count; ++s) {
        const std::optional<int> fret = parse_fret(positional[static_cast<std::size_t>(s - 1)]);
        if (!fret) {
          return refuse("string " + std::to_string(s) + ": a fret is x or " + fret_range_words() +
                        ", not " + quote_argument(positional[static_cast<std::size_t>(s - 1)]));
        }
        frets[s] = *fret;
      }
    }
    // Checks both forms of input in one place. has_fret() is asked string by string, and a muted
    // string is skipped because its mark is no fret.
    for (int s = 1; s <= count; ++s) {
      if (frets[s] != muted && !played.has_fret(s, frets[s])) {
        return refuse("string " + std::to_string(s) + " has no fret " + std::to_string(frets[s]));
      }
    }
    opts_.strings_frets = frets;
    return true;
  }

  // The raw values of the four options, unset until given; take_instrument_option() fills them and
  // settle_instrument() reads them.
  std::optional<std::string> instrument_text_;
  std::optional<std::string> tuning_text_;
  std::optional<std::string> capo_text_;
  std::optional<std::string> transpose_text_;

  std::span<const std::string> args_;
  // Index of the next argument not yet read; 0 is the command word.
  std::size_t next_ = 1;
  options opts_;
  bool start_fret_given_ = false;
  bool spelling_given_ = false;
  std::string spelling_option_;
  bool encoding_given_ = false;
  std::set<std::string> voicing_options_given_;
  // Empty as long as nothing has been refused, and take_option() reads it that way.
  std::string error_;
};

}  // namespace

// Each call gets a parser of its own, as run() leaves its options moved out.
parse_outcome parse_options(std::span<const std::string> args) { return parser(args).run(); }

// Arguments go through printable_text() before they are put into a message, so what the user typed
// is not echoed raw to the terminal.
std::string quote_argument(std::string_view arg) {
  constexpr std::size_t shown = 60;
  // Appended, not "'" + text: gcc 12 warns (-Wrestrict) about that in optimised builds.
  std::string quoted = "'";
  quoted += printable_text(arg, shown);
  quoted += '\'';
  return quoted;
}

std::string unknown_instrument_message(std::string_view name) {
  std::string names;
  const auto presets = instrument_presets();
  for (std::size_t i = 0; i < presets.size(); ++i) {
    // Nothing before the first name, " and " before the last, commas between. The test for the
    // first comes first, so a list of one would get no " and ".
    names += i == 0 ? "" : i + 1 == presets.size() ? " and " : ", ";
    names += presets[i].name;
  }
  return "unknown instrument " + quote_argument(name) + "; the instruments are " + names;
}

std::string_view usage_text() {
  // The function returns a view, so the joined text has to outlive the call. The static is built
  // on the first call and stays until the program ends.
  static const std::string usage =
      std::string(usage_start) + fret_range_words() + std::string(usage_end);
  return usage;
}

}  // namespace zelkor::cli
