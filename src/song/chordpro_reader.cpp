// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a ChordPro song line by line.
#include "song/chordpro_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "export/unicode_text.h"
#include "model/tunings.h"
#include "standard/symbol.h"

namespace zelkor::song {
namespace {

// Changes only the ASCII letters A to Z. Bytes of longer UTF-8 characters pass through untouched
// and the length stays the same.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the same buffer, even when nothing but blanks was there.
// read_directive and read_meta rely on this when they subtract data() pointers to find where an
// argument stands on its line.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// The words of a text parted by blanks, each with its byte offset, counted from `base`.
std::vector<std::pair<std::string_view, std::size_t>> words_of(std::string_view text,
                                                               std::size_t base = 0) {
  std::vector<std::pair<std::string_view, std::size_t>> words;
  for (std::size_t i = 0; i < text.size();) {
    if (is_blank(text[i])) {
      ++i;
      continue;
    }
    // The last word has no blank after it, so find_first_of gives npos and the minimum turns that
    // into the end of the text.
    const std::size_t end = std::min(text.find_first_of(" \t", i), text.size());
    words.emplace_back(text.substr(i, end - i), base + i);
    i = end;
  }
  return words;
}

// The characters before byte `offset` of a valid UTF-8 line, plus one: its column.
std::size_t column_of(std::string_view line, std::size_t offset) {
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset && i < line.size(); ++i) {
    // Continuation bytes have the form 10xxxxxx and are not counted. In "é[" the bracket is at
    // byte 2, but only the first byte of "é" counts, so its column is 2.
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
  }
  return column;
}

// The byte offset of the first byte that breaks UTF-8, or npos.
std::size_t bad_utf8_at(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The leading bits give the length: 110 starts two bytes, 1110 three, 11110 four. A stray
    // continuation byte or another leading byte gets 0 and is reported where it stands.
    std::size_t length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return i;
    // The first byte only promises a length; whether the bytes after it keep the promise is left
    // to decode_utf8.
    if (length > 1 && !decode_utf8(text.substr(i, length))) return i;
    i += length;
  }
  return std::string_view::npos;
}

struct directive_names {
  std::array<std::string_view, 2> names;
  line_kind kind;
};
// Row format: the long and the short name, what the line is.
constexpr directive_names metadata_names[] = {
    {{"title", "t"}, line_kind::metadata},
    {{"subtitle", "st"}, line_kind::metadata},
    {{"artist", ""}, line_kind::metadata},
    {{"key", ""}, line_kind::metadata},
    {{"composer", ""}, line_kind::metadata},
    {{"lyricist", ""}, line_kind::metadata},
    {{"album", ""}, line_kind::metadata},
    {{"year", ""}, line_kind::metadata},
    {{"tempo", ""}, line_kind::metadata},
    {{"time", ""}, line_kind::metadata},
    {{"copyright", ""}, line_kind::metadata},
    {{"meta", ""}, line_kind::metadata},
    {{"capo", ""}, line_kind::capo},
    {{"transpose", ""}, line_kind::transpose},
    {{"define", ""}, line_kind::define},
};

// A row ties a section's start to its end. When a section is skipped, the reader keeps a pointer
// to its row and waits for one of that row's end names.
struct section_names {
  std::array<std::string_view, 2> start;
  std::array<std::string_view, 2> end;
};
// Row format: the long and the short name of a section's start, those of its end ("" where
// there is no short one).
constexpr section_names section_rows[] = {
    {{"start_of_chorus", "soc"}, {"end_of_chorus", "eoc"}},
    {{"start_of_verse", "sov"}, {"end_of_verse", "eov"}},
    {{"start_of_bridge", "sob"}, {"end_of_bridge", "eob"}},
    {{"start_of_tab", "sot"}, {"end_of_tab", "eot"}},
    {{"start_of_grid", "sog"}, {"end_of_grid", "eog"}},
    {{"start_of_abc", ""}, {"end_of_abc", ""}},
    {{"start_of_ly", ""}, {"end_of_ly", ""}},
    {{"start_of_svg", ""}, {"end_of_svg", ""}},
    {{"start_of_textblock", ""}, {"end_of_textblock", ""}},
};

bool one_of(std::string_view name, const std::array<std::string_view, 2>& names) {
  // An empty short name must not match. line_directive gives "" for a lyric line, and without this
  // test such a line would end a skipped abc section, whose end has "" as its short name.
  return name == names[0] || (!names[1].empty() && name == names[1]);
}

// The section that a directive of this name starts, or nullptr.
const section_names* section_started(std::string_view name) {
  // The pointer returned is into the constant table, so the reader can hold it from line to line.
  for (const section_names& row : section_rows) {
    if (one_of(name, row.start)) return &row;
  }
  return nullptr;
}

// The directives a selector may follow: those the reader acts on or tells apart.
bool known_directive(std::string_view name) {
  for (const directive_names& row : metadata_names) {
    if (one_of(name, row.names)) return true;
  }
  for (const section_names& row : section_rows) {
    if (one_of(name, row.start) || one_of(name, row.end)) return true;
  }
  // "chord" has no row in the table because its line kind depends on the argument:
  // read_chord_diagram decides between a plain directive and a diagram.
  return name == "chord";
}

// A directive's name (in lower case) and the selector after it: "define-ukulele!" => define,
// for the ukulele, negated. A name whose part before the first '-' is no directive the reader
// knows stays whole, without a selector.
struct directive_name {
  std::string name;
  std::string selector;  // "" when there is none
  bool negated = false;  // a '!' after the selector
};

directive_name split_name(std::string name) {
  const std::size_t dash = name.find('-');
  if (dash == std::string::npos) return {std::move(name), {}, false};
  std::string selector = name.substr(dash + 1);
  const bool negated = selector.ends_with('!');
  if (negated) selector.pop_back();
  // The '!' was taken off the copy in selector, so "define-" and "define-!" both still return the
  // name whole, as does a name with an unknown first part.
  if (selector.empty() || !known_directive(std::string_view(name).substr(0, dash))) {
    return {std::move(name), {}, false};
  }
  name.resize(dash);
  return {std::move(name), std::move(selector), negated};
}

// The name of the directive a line holds, or "" when the line holds none.
std::string line_directive(std::string_view body) {
  if (!body.starts_with('{')) return {};
  // For "{eoc}" the '}' is found at 4 and three characters are taken from 1, "eoc". With no end
  // character npos - 1 is still larger than the line, and substr stops at the line's end.
  return lower(trimmed(body.substr(1, body.find_first_of(":} \t") - 1)));
}

// Reads one song in a single run. read_line sends each line to the reader for its kind, depending
// on the state left by earlier lines: a skipped section, a tab or a grid. Chords are only
// collected on the way; check_chords judges them at the end. The first fault stops the reading and
// is the one reported.
class reader {
 public:
  reader(int strings, std::string_view family) : strings_(strings), family_(lower(family)) {}

  // Lines may end in LF or CRLF. The chords are checked after the last line because a {define} or
  // {capo} may stand below the chords it concerns. The song is moved out at the end, so a reader
  // is good for one run.
  chordpro_reading run(std::string_view text) {
    while (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // byte-order marks
    std::size_t number = 0;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      // A last line without a newline takes the rest of the text and ends the loop; a newline at
      // the very end adds no empty line after it.
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      // The carriage return has to go here, since is_blank does not count it as a blank and
      // trimmed would leave it on.
      if (line.ends_with('\r')) line.remove_suffix(1);
      ++number;
      if (!read_line(line, number)) return {std::nullopt, error_};
    }
    if (!check_chords()) return {std::nullopt, error_};
    return {std::move(song_), {}};
  }

 private:
  // Records the fault and returns false, so that a caller can pass the result straight up to run.
  // Line and column count from 1. The misunderstood part of a chord symbol is added afterwards by
  // check_chords.
  bool fail(std::size_t line, std::size_t column, chordpro_fault fault,
            std::string_view subject = {}, int count = 0, int limit = 0) {
    error_ = {line, column, fault, std::string(subject), {}, count, limit};
    return false;
  }

  bool read_line(std::string_view line, std::size_t number) {
    // This comes before everything else because column_of counts characters of valid UTF-8. The
    // bytes before the bad one are valid, so its column is right.
    if (const std::size_t bad = bad_utf8_at(line); bad != std::string_view::npos) {
      return fail(number, column_of(line, bad), chordpro_fault::not_utf8);
    }
    song_.lines.emplace_back(line);
    // Each line gets its kind at the same moment, so lines and kinds keep the same length. The
    // branches below then change kinds.back(), and marks and defines name their line by
    // lines.size() - 1, which counts from 0.
    song_.kinds.push_back(line_kind::text);
    const std::string_view body = trimmed(line);
    if (skipped_ != nullptr) {
      // Nothing of a section for another instrument is read, up to its end without a selector.
      song_.kinds.back() = line_kind::skipped;
      if (one_of(line_directive(body), skipped_->end)) skipped_ = nullptr;
      return true;
    }
    // Within a tab, braces, brackets and '#' are part of the drawing. Nothing but the tab's end
    // for this instrument is acted on, so an unclosed '[' is no fault here, and the lines stay
    // text.
    if (in_tab_) {
      const directive_name name = split_name(line_directive(body));
      if ((name.name == "end_of_tab" || name.name == "eot") && selected(name)) {
        in_tab_ = false;
        song_.kinds.back() = line_kind::directive;
      }
      return true;
    }
    if (body.starts_with('#')) {
      song_.kinds.back() = line_kind::comment;
      return true;
    }
    // The trimmed body decides the branch, but the whole line is passed on, so that byte offsets
    // count from the line's start and give true columns.
    if (body.starts_with('{')) return read_directive(line, number);
    // Comments and directives are handled above, so they work inside a grid too, which is how
    // {end_of_grid} is seen.
    if (in_grid_) return read_grid(line);
    return read_lyrics(line, number);
  }

  bool read_directive(std::string_view line, std::size_t number) {
    const std::size_t open = line.find('{');
    const std::size_t close = line.find('}', open);
    if (close == std::string_view::npos) {
      return fail(number, column_of(line, open), chordpro_fault::open_brace);
    }
    const std::string_view inside = line.substr(open + 1, close - open - 1);
    // The name ends at a colon or a blank, which covers both "{define: C frets ...}" and the older
    // "{define C: frets ...}".
    const std::size_t name_end = std::min(inside.find_first_of(": \t"), inside.size());
    const directive_name directive = split_name(lower(inside.substr(0, name_end)));
    if (!selected(directive)) {
      // For another instrument: ignored, and a section with everything in it.
      song_.kinds.back() = line_kind::skipped;
      // This is nullptr when the directive starts no section, and then just this one line is
      // skipped.
      skipped_ = section_started(directive.name);
      return true;
    }
    const std::string& name = directive.name;
    std::string_view argument = trimmed(inside.substr(name_end));
    // Blanks may stand on both sides of the colon, hence the trimming before and after: " : 3"
    // becomes ": 3", then " 3", then "3".
    if (argument.starts_with(':')) argument.remove_prefix(1);
    argument = trimmed(argument);
    // The argument's byte offset on the line, found from the distance between the two views. In
    // "{capo: 3}" the argument is 6 bytes into the inside, so it stands at 1 + 6 = 7, which is
    // column 8.
    const std::size_t argument_at = open + 1 + (argument.data() - inside.data());
    line_kind kind = line_kind::directive;
    for (const directive_names& row : metadata_names) {
      if (one_of(name, row.names)) kind = row.kind;
    }
    // Set before the argument is read, because read_meta and read_chord_diagram may replace it
    // with a more exact kind. A name found in no row stays a plain directive.
    song_.kinds.back() = kind;
    if (name == "title" || name == "t") song_.title = argument;
    if (name == "subtitle" || name == "st") song_.subtitle = argument;
    if (name == "artist") song_.artist = argument;
    if (name == "key") song_.key = argument;
    if (name == "meta") return read_meta(argument, line, argument_at, number);
    if (name == "capo") return read_capo(argument, line, argument_at, number);
    if (name == "transpose") return read_transpose(argument, line, argument_at, number);
    if (name == "define") return read_define(argument, line, argument_at, number);
    if (name == "chord") return read_chord_diagram(argument, line, argument_at, number);
    if (name == "start_of_tab" || name == "sot") in_tab_ = true;
    if (name == "start_of_grid" || name == "sog") start_grid(argument);
    if (name == "end_of_grid" || name == "eog") in_grid_ = false;
    return true;
  }

  // {chord: NAME base-fret N frets F...}: a diagram of the player's shape, which is kept as a
  // {define} is; {chord: NAME} asks for the diagram of the shape known for it and adds nothing.
  bool read_chord_diagram(std::string_view argument, std::string_view line, std::size_t at,
                          std::size_t number) {
    const auto words = words_of(argument);
    // The word "frets" tells a drawn shape from a mere request for a diagram. The offsets do not
    // matter here; read_define splits the argument again with its place on the line.
    const bool frets = std::any_of(words.begin(), words.end(),
                                   [](const auto& word) { return lower(word.first) == "frets"; });
    if (!frets) {
      if (argument.empty()) return fail(number, column_of(line, at), chordpro_fault::define_without_name);
      return true;
    }
    song_.kinds.back() = line_kind::diagram;
    return read_define(argument, line, at, number);
  }

  // {start_of_grid: 1+4x4+1 label} or {start_of_grid shape="1+4x4+1" label="..."}: the
  // margins the shape gives, where the notes stand.
  void start_grid(std::string_view argument) {
    in_grid_ = true;
    std::string_view shape = argument;
    if (const std::size_t at = argument.find("shape="); at != std::string_view::npos) {
      shape = argument.substr(at + 6);
      if (shape.starts_with('"') || shape.starts_with('\'')) {
        const char quote = shape.front();
        shape.remove_prefix(1);
        // A quote that is never closed takes the rest of the argument.
        shape = shape.substr(0, std::min(shape.find(quote), shape.size()));
      }
    }
    shape = shape.substr(0, std::min(shape.find_first_of(" \t"), shape.size()));
    auto digits = [](std::string_view text) {
      return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::size_t first_plus = shape.find('+');
    const std::size_t last_plus = shape.rfind('+');
    // A margin needs a plain number beside its plus sign. "1+4x4+1" has both margins. In "4x4+1"
    // the first and last plus are the same one: "4x4" before it is no number, so there is a right
    // margin only. A shape without a plus has neither.
    grid_left_margin_ = first_plus != std::string_view::npos && digits(shape.substr(0, first_plus));
    grid_right_margin_ = last_plus != std::string_view::npos && digits(shape.substr(last_plus + 1));
    // A repeat sign in the new grid must not reach back into the bars of the grid before it.
    grid_bars_.clear();
  }

  // A bar line: |  ||  |.  |:  :|  :|:  and |1 |2 for the endings.
  static bool bar_line(std::string_view cell) {
    // Without this test a lone "." or a number would pass the check below and be taken for a bar
    // line.
    if (cell.find('|') == std::string_view::npos) return false;
    return std::all_of(cell.begin(), cell.end(), [](char c) {
      return c == '|' || c == ':' || c == '.' || c == ',' || (c >= '0' && c <= '9');
    });
  }

  // One line of a grid: its cells, bar by bar.
  bool read_grid(std::string_view line) {
    const std::vector<std::pair<std::string_view, std::size_t>> cells = words_of(line);
    std::size_t first = 0;
    std::size_t last = cells.size();
    const auto is_bar = [](const auto& cell) { return bar_line(cell.first); };
    if (grid_left_margin_) {
      const auto bar = std::find_if(cells.begin(), cells.end(), is_bar);
      // With a left margin, the cells before the first bar line are notes and are not read as
      // chords. A line without a bar line is read whole.
      if (bar != cells.end()) first = static_cast<std::size_t>(bar - cells.begin());
    }
    if (grid_right_margin_) {
      const auto bar = std::find_if(cells.rbegin(), cells.rend(), is_bar);
      // The distance from rend is the index just past the last bar line. With six cells and that
      // bar line at index 4, it is 6 - 1 = 5, so the cell at index 5 is left out as margin.
      if (bar != cells.rend()) last = static_cast<std::size_t>(cells.rend() - bar);
    }
    std::vector<chord_mark> bar;
    bool bar_open = false;  // some cell since the last bar line
    // Ends the current bar. Its marks are copied to the song before the bar is moved into
    // grid_bars_, and clear() makes the moved-from vector usable again. Adjacent bar lines add no
    // bar since bar_open is false, while a bar of dots alone counts as an empty one.
    const auto close_bar = [&] {
      song_.chords.insert(song_.chords.end(), bar.begin(), bar.end());
      if (bar_open) grid_bars_.push_back(std::move(bar));
      bar.clear();
      bar_open = false;
      if (grid_bars_.size() > 2) grid_bars_.erase(grid_bars_.begin());
    };
    for (std::size_t c = first; c < last; ++c) {
      const auto [cell, at] = cells[c];
      if (bar_line(cell)) {
        close_bar();
        continue;
      }
      bar_open = true;
      if (cell == "." || cell == "/") continue;
      if (cell == "%" || cell == "%%") {
        // The sign's length is the number of bars it repeats, 1 for "%" and 2 for "%%", but no
        // more than have been read. The cap also keeps the unsigned subtraction below from
        // wrapping.
        const std::size_t bars = std::min(cell.size(), grid_bars_.size());
        for (std::size_t b = grid_bars_.size() - bars; b < grid_bars_.size(); ++b) {
          for (chord_mark mark : grid_bars_[b]) {
            mark.line = song_.lines.size() - 1;
            // A repeated chord is not written here, so its mark has no width and sits at the sign.
            // The name, transposition and no-chord flag stay those of the bar it repeats.
            mark.begin = mark.end = at;
            mark.repeated = true;
            bar.push_back(mark);
          }
        }
        continue;
      }
      // C~G: two chords in one cell.
      for (std::size_t i = 0; i <= cell.size();) {
        // For "C~G" at byte 4 the first mark covers bytes 4 to 5 and the second 6 to 7. The loop
        // also runs once at the cell's end, so "C~" gives a second mark with an empty name.
        const std::size_t end = std::min(cell.find('~', i), cell.size());
        chord_mark mark;
        mark.line = song_.lines.size() - 1;
        mark.begin = at + i;
        mark.end = at + end;
        mark.name = std::string(cell.substr(i, end - i));
        mark.transpose = transposes_.empty() ? 0 : transposes_.back();
        mark.grid = true;
        const std::string word = lower(mark.name);
        mark.no_chord = word == "n.c." || word == "nc" || word == "n.c";
        bar.push_back(std::move(mark));
        i = end + 1;
      }
    }
    // The last bar need not be closed by a bar line; if it was, this adds nothing.
    close_bar();
    return true;
  }

  // {meta: NAME VALUE} for the items read above.
  bool read_meta(std::string_view argument, std::string_view line, std::size_t at,
                 std::size_t number) {
    const std::size_t split = std::min(argument.find_first_of(" \t"), argument.size());
    const std::string item = lower(argument.substr(0, split));
    const std::string_view value = trimmed(argument.substr(split));
    const std::size_t value_at = at + (value.data() - argument.data());
    if (item == "title") song_.title = value;
    if (item == "subtitle") song_.subtitle = value;
    if (item == "artist") song_.artist = value;
    if (item == "key") song_.key = value;
    if (item == "capo") {
      // {meta: capo N} counts as {capo: N}, in its line kind as well as in its checks. Items not
      // named here are accepted without effect.
      song_.kinds.back() = line_kind::capo;
      return read_capo(value, line, value_at, number);
    }
    return true;
  }

  static std::optional<int> whole_number(std::string_view text, int low, int high) {
    int value = 0;
    const char* first = text.data();
    // from_chars takes a minus sign but not a plus, so a leading plus is stepped over.
    if (!text.empty() && text.front() == '+') ++first;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // The number must use up the whole text: "3x", a lone "+", an empty text and a value too large
    // for an int all give nullopt.
    if (error != std::errc() || end != text.data() + text.size() || first == end) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
  }

  bool read_capo(std::string_view value, std::string_view line, std::size_t at, std::size_t number) {
    const std::optional<int> capo = whole_number(value, 0, 24);
    if (!capo) {
      return fail(number, column_of(line, at), chordpro_fault::bad_capo, value);
    }
    song_.capo = *capo;
    return true;
  }

  // {transpose: N}, N -11..11 with an optional s, f or k after it (the spelling, which the
  // program chooses itself); without a value the transposition before it comes back.
  bool read_transpose(std::string_view value, std::string_view line, std::size_t at,
                      std::size_t number) {
    // The shifts form a stack, and marks take the top one as it is, not a sum. After 2 and then 5,
    // chords get 5; an empty {transpose} brings back 2, and another one brings back 0.
    if (value.empty()) {
      if (!transposes_.empty()) transposes_.pop_back();
      return true;
    }
    std::string_view digits = value;
    // A lone "s" is left as it is and then refused as no number, while "2f" is read as 2.
    if (digits.size() > 1 && (digits.back() == 's' || digits.back() == 'f' || digits.back() == 'k')) {
      digits.remove_suffix(1);
    }
    const std::optional<int> shift = whole_number(digits, -24, 24);
    if (!shift) {
      return fail(number, column_of(line, at), chordpro_fault::bad_transpose, value);
    }
    transposes_.push_back(*shift);
    return true;
  }

  // {define: NAME [base-fret N] frets F... [fingers ...] ...}, and the older {define NAME:
  // base-fret N frets F...}.
  bool read_define(std::string_view argument, std::string_view line, std::size_t at,
                   std::size_t number) {
    const std::vector<std::pair<std::string_view, std::size_t>> words = words_of(argument, at);
    if (words.empty()) return fail(number, column_of(line, at), chordpro_fault::define_without_name);
    defined_chord chord;
    chord.name = std::string(words[0].first);
    if (chord.name.ends_with(':')) chord.name.pop_back();
    if (chord.name.empty()) {
      return fail(number, column_of(line, words[0].second), chordpro_fault::define_without_name);
    }
    chord.line = song_.lines.size() - 1;
    chord.frets.count = strings_;
    // The default of 1 leaves the written frets unchanged, since base_fret - 1 is added to them.
    // This happens after the loop, so base-fret may stand before or after the frets.
    int base_fret = 1;
    std::vector<std::pair<std::string_view, std::size_t>> frets;
    bool reading_frets = false;
    for (std::size_t w = 1; w < words.size(); ++w) {
      const std::string word = lower(words[w].first);
      if (word == "base-fret") {
        reading_frets = false;
        if (w + 1 >= words.size()) {
          return fail(number, column_of(line, words[w].second), chordpro_fault::base_fret_missing);
        }
        const std::optional<int> base = whole_number(words[w + 1].first, 1, 24);
        if (!base) {
          return fail(number, column_of(line, words[w + 1].second), chordpro_fault::bad_base_fret,
                      words[w + 1].first);
        }
        base_fret = *base;
        // Steps over the number just read, so that it is not collected as a fret when "frets" came
        // first.
        ++w;
      } else if (word == "frets") {
        reading_frets = true;
      } else if (word == "fingers" || word == "keys" || word == "display" || word == "format" ||
                 word == "diagram" || word == "copy" || word == "copyall") {
        reading_frets = false;  // what the other keywords give is for renderers to draw
      } else if (reading_frets) {
        frets.push_back(words[w]);
      }
    }
    // The count must match exactly before the loop below indexes frets by string. The fault points
    // at the first fret, or at the name when there are none.
    if (static_cast<int>(frets.size()) != strings_) {
      const std::size_t where = frets.empty() ? words[0].second : frets.front().second;
      return fail(number, column_of(line, where), chordpro_fault::define_fret_count, chord.name,
                  static_cast<int>(frets.size()), strings_);
    }
    for (int i = 0; i < strings_; ++i) {
      const std::string word = lower(frets[i].first);
      // On six strings "x 3 2 0 1 0" mutes string 6, puts string 5 at fret 3 and leaves string 1
      // open.
      const int string = strings_ - i;  // the frets run from the lowest string up
      if (word == "x" || word == "n" || word == "-1") {
        chord.frets[string] = muted;
        continue;
      }
      const std::optional<int> fret = whole_number(word, 0, 24);
      // Fret 0 is an open string whatever the base fret. A pressed fret counts from the base: 3
      // with base 5 is fret 7, while 20 with base 6 would be 25 and is refused.
      if (!fret || (*fret > 0 && *fret + base_fret - 1 > 24)) {
        return fail(number, column_of(line, frets[i].second), chordpro_fault::bad_fret,
                    frets[i].first);
      }
      chord.frets[string] = *fret == 0 ? 0 : *fret + base_fret - 1;
    }
    song_.defines.push_back(std::move(chord));
    return true;
  }

  bool read_lyrics(std::string_view line, std::size_t number) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '[') continue;
      const std::size_t close = line.find(']', i + 1);
      if (close == std::string_view::npos) {
        return fail(number, column_of(line, i), chordpro_fault::open_bracket);
      }
      const std::string_view name = line.substr(i + 1, close - i - 1);
      if (name.starts_with('*')) {  // an annotation
        i = close;
        continue;
      }
      chord_mark mark;
      mark.line = song_.lines.size() - 1;
      // The mark covers the name without its brackets, begin included and end not.
      mark.begin = i + 1;
      mark.end = close;
      mark.name = std::string(name);
      mark.transpose = transposes_.empty() ? 0 : transposes_.back();
      // The blanks are dropped for this test only; the mark keeps the name as written.
      const std::string word = lower(trimmed(name));
      mark.no_chord = word == "n.c." || word == "nc" || word == "n.c";
      song_.chords.push_back(std::move(mark));
      i = close;
    }
    return true;
  }

  // Every chord is a chord symbol or has a {define}.
  bool check_chords() {
    // A defined shape stands on the neck with the song's capo too.
    for (const defined_chord& chord : song_.defines) {
      int highest = 0;
      for (int s = 1; s <= chord.frets.count; ++s) highest = std::max(highest, chord.frets[s]);
      // Without a capo there is nothing to test, as read_define has already kept the frets within
      // 24. A shape reaching fret 22 with the capo at 3 comes to 25 and is refused.
      if (song_.capo > 0 && highest + song_.capo > 24) {
        return fail(chord.line + 1, 1, chordpro_fault::define_beyond_neck, chord.name,
                    highest + song_.capo, song_.capo);
      }
    }
    for (const chord_mark& mark : song_.chords) {
      // A {define} anywhere in the song lets a name through even if it is no chord symbol. Bars
      // copied by '%' follow their originals in the list, so a bad name is reported where it was
      // first written.
      if (mark.no_chord || song_.defined(mark.name) != nullptr) continue;
      const standard::symbol_reading reading = standard::parse_symbol(mark.name);
      if (reading.symbol) continue;
      const std::string_view line = song_.lines[mark.line];
      const std::size_t at = reading.error.part == standard::symbol_part::empty ? 0 : reading.error.offset;
      // The symbol's error offset counts from the start of the name, so adding the mark's begin
      // gives the byte on the line. A stored line index counts from 0, hence the + 1.
      fail(mark.line + 1, column_of(line, mark.begin + at), chordpro_fault::not_a_symbol, mark.name);
      if (reading.error.part == standard::symbol_part::type) {
        error_.part = mark.name.substr(reading.error.offset, reading.error.length);
      }
      return false;
    }
    return true;
  }

  // Whether a directive is for this instrument: it has no selector, or its selector names the
  // instrument's family (the one that does not, after a '!').
  bool selected(const directive_name& directive) const {
    // For a guitar, "ukulele" compares false and is not negated, so it is refused; "ukulele!" is
    // false against true and is accepted; "guitar!" is true against true and is refused.
    return directive.selector.empty() || (directive.selector == family_) != directive.negated;
  }

  int strings_;
  std::string family_;  // in lower case
  const section_names* skipped_ = nullptr;  // the section for another instrument being passed
  chordpro_song_text song_;
  chordpro_error error_;
  // The transpositions in force, the latest on top; empty means 0.
  std::vector<int> transposes_;
  bool in_tab_ = false;
  bool in_grid_ = false;
  bool grid_left_margin_ = false;
  bool grid_right_margin_ = false;
  std::vector<std::vector<chord_mark>> grid_bars_;  // the grid's last two bars, for '%' and '%%'
};

}  // namespace

// Searches from the back, so the last {define} of a name counts for the whole song, even for
// chords above it. The name must match exactly, including case. The pointer is into defines and
// holds until that vector changes.
const defined_chord* chordpro_song_text::defined(std::string_view name) const {
  for (auto it = defines.rbegin(); it != defines.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

std::string chordpro_error_text(const chordpro_error& error) {
  const std::string subject = "'" + error.subject + "'";
  switch (error.fault) {
    case chordpro_fault::none:
      return {};
    case chordpro_fault::not_utf8:
      return "a byte that is not UTF-8";
    case chordpro_fault::open_brace:
      return "a '{' that is not closed on its line";
    case chordpro_fault::open_bracket:
      return "a '[' that is not closed on its line";
    case chordpro_fault::bad_capo:
      return "the capo " + subject + " is not a fret from 0 to 24";
    case chordpro_fault::bad_transpose:
      return "the transposition " + subject + " is not a whole number from -24 to 24";
    case chordpro_fault::define_without_name:
      return "a {define} without a chord name";
    case chordpro_fault::base_fret_missing:
      return "base-fret needs a fret";
    case chordpro_fault::bad_base_fret:
      return "the base fret " + subject + " is not a fret from 1 to 24";
    case chordpro_fault::define_fret_count:
      return "the {define} of " + subject + " gives " + std::to_string(error.count) +
             " frets for " + std::to_string(error.limit) + " strings";
    case chordpro_fault::bad_fret:
      return "the fret " + subject + " is neither x nor a fret on the neck";
    // For this fault count is the fret reached with the capo on, and limit is the capo itself, not
    // the neck's end.
    case chordpro_fault::define_beyond_neck:
      return "the {define} of " + subject + " reaches fret " + std::to_string(error.count) +
             " with the capo at fret " + std::to_string(error.limit) + ", beyond fret 24";
    case chordpro_fault::not_a_symbol: {
      std::string text = subject + " is no chord symbol and has no {define}";
      if (!error.part.empty()) text += " (the chord type '" + error.part + "' is not understood)";
      return text;
    }
  }
  // Reached only for a value outside the cases above; with no default label, a compiler can warn
  // about a fault left without a text.
  return {};
}

// A new reader for each call, so no tab, grid or transposition carries over from one song to the
// next. The instrument gives the number of frets a {define} must have and the family that
// selectors are compared with.
chordpro_reading read_chordpro(std::string_view utf8, const instrument& strings) {
  return reader(strings.count, instrument_family(strings)).run(utf8);
}

}  // namespace zelkor::song
