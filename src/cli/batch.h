// SPDX-License-Identifier: GPL-3.0-or-later
// Naming many fingerings read from a stream: one fingering a line in, one chord text a line out.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "cli/encoding.h"
#include "cli/fret_grammar.h"
#include "model/chord.h"
#include "model/instrument.h"
#include "standard/symbol.h"

namespace zelkor::cli {

// How a run over the input ended.
struct batch_outcome {
  enum class status { done, bad_line, read_failed, write_failed };
  status what = status::done;
  std::uint64_t line = 0;  // bad_line: the line, counted from 1
  std::string reason;      // bad_line: why, one UTF-8 phrase
  int error_code = 0;      // read_failed, write_failed: errno when known, else 0
};

// Reads fingerings from `in` and writes to `out` the settled chord text (UTF-8) of each.
// A line holds six frets as parse_fret reads them (x or X for a muted string, or 0..24),
// separated by blanks or tabs, string 1 first; blanks may also lead or trail. Line ends are "\n" or
// "\r\n"; a "\r" anywhere else is a fault. The end of the input ends the last line whether or not a
// line feed precedes it. Blank lines at the very end of the input are ignored (editors leave them);
// a blank line with a fingering after it is a bad line, because every answer must stand on the line
// of its question. A bad line stops the run: the answers before it have been written to `out`.
// Lines of any length take constant memory. "0 2 2 2 0 0\nx x x x x x\n" => "A\nнеизвестен\n".
batch_outcome name_batch(std::istream& in, std::ostream& out, bool incomplete);

// The same with the standard dictionary: each line's ranked names joined by ',', or "-".
// "x 1 0 2 3 x\n" => "C\n".
batch_outcome name_batch_standard(std::istream& in, std::ostream& out, standard::spelling how);

// The standard names of frets on an instrument, as many a line as it has strings, string 1
// first.
batch_outcome name_batch_on(std::istream& in, std::ostream& out, standard::spelling how,
                            const instrument& played);

// The same over bytes that are fed piece by piece; the pieces may split lines and frets
// anywhere. Answers collect in a buffer that `flush` hands to the stream.
class batch_namer {
 public:
  batch_namer(std::ostream& out, bool incomplete);
  // Names with the standard dictionary, spelled as `how` says.
  batch_namer(std::ostream& out, standard::spelling how);
  // The same on an instrument, frets counted as it plays (from a capo).
  batch_namer(std::ostream& out, standard::spelling how, const instrument& played);

  // Takes the next bytes; false once a line was bad (see outcome()).
  bool feed(const char* data, std::size_t size);
  // Ends the input; false when the last line was bad.
  bool finish();
  // Writes the answers collected so far to the stream; false when the stream failed.
  bool flush();
  // Answers are handed to the stream once this many bytes have collected.
  static constexpr std::size_t flush_size = std::size_t{1} << 20;

  const batch_outcome& outcome() const { return outcome_; }

 private:
  enum class token { none, digits, muted_string };

  bool bad(std::uint64_t line, std::string reason);
  bool bad_fret();
  void close_token();
  bool start_content();
  bool end_line();
  const char* take_plain_line(const char* p, const char* end);
  void answer(unsigned set, const string_frets& frets);
  void answer_standard(const fingering& frets);
  // "six": the number of frets a line holds, as the messages say it.
  std::string frets_words() const;

  std::ostream& out_;
  bool incomplete_;
  std::optional<standard::spelling> standard_;  // set for the standard dictionary
  std::optional<instrument> instrument_;         // set for another instrument than the guitar
  int strings_ = string_count;                   // frets a line holds
  utf8_encoder encoder_;
  // The UTF-8 answer with its line feed for each pitch-class set, made on first use.
  std::array<std::string, 4096> answers_;
  std::string pending_;
  // pitch_bit of string s + 1 at fret f - 1 (index 0 muted), for the frets lines can hold.
  std::array<std::array<unsigned, highest_named_fret + 2>, string_count> bits_{};

  // The line being read.
  std::uint64_t line_ = 1;
  bool line_started_ = false;  // any byte of this line seen
  bool content_ = false;       // anything but blanks and the line end seen
  bool carriage_return_ = false;
  token token_ = token::none;
  int value_ = 0;
  int frets_taken_ = 0;
  string_frets frets_;
  std::uint64_t blank_line_ = 0;  // first blank line since the last fingering, 0 for none

  batch_outcome outcome_;
};

}  // namespace zelkor::cli
