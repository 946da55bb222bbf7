// SPDX-License-Identifier: GPL-3.0-or-later
// The stdin reader of zelkor-cli name: its line rules, its answers and its failures.
#include "cli/batch.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "cli/encoding.h"
#include "cli/options.h"
#include "recognize/recognizer.h"

namespace zelkor::cli {
namespace {

using status = batch_outcome::status;

struct run_result {
  batch_outcome outcome;
  std::string out;
};

run_result run_whole(const std::string& input, bool incomplete) {
  std::istringstream in(input);
  std::ostringstream out;
  run_result r{name_batch(in, out, incomplete), {}};
  r.out = out.str();
  return r;
}

// The same input handed over in pieces of `piece` bytes, so that lines and frets are split at
// every place, and with one byte at a time the common-line shortcut is never taken.
run_result run_in_pieces(const std::string& input, bool incomplete, std::size_t piece) {
  std::ostringstream out;
  batch_namer namer(out, incomplete);
  bool ok = true;
  // The last piece is cut to what is left: the 12 bytes of one plain line in pieces of 5 go in as
  // 5, 5 and 2. The loop ends at the first piece that feed turns down.
  for (std::size_t at = 0; ok && at < input.size(); at += piece) {
    ok = namer.feed(input.data() + at, std::min(piece, input.size() - at));
  }
  // finish is for input taken to its end: with "0 2 2 2 0 0" and no line feed, the last line is
  // still open at this point. After a refusal it is not called.
  if (ok) namer.finish();
  batch_outcome outcome = namer.outcome();
  // The text is read only after flush, since the namer may still hold answers back, those before a
  // bad line included.
  namer.flush();
  return {outcome, out.str()};
}

TEST(batch, lines_and_their_answers) {
  struct case_row {
    std::string input;
    bool incomplete;
    std::string out;  // UTF-8
    status what;
    std::uint64_t line;
    std::string reason;  // a part of the reason
  };
  const case_row rows[] = {
      {"", false, "", status::done, 0, ""},
      {"0 2 2 2 0 0\n", false, "A\n", status::done, 0, ""},
      {"0 2 2 2 0 0", false, "A\n", status::done, 0, ""},  // no final line feed
      {"0 2 2 2 0 0\n", true, "F#m7,A,A6,Amaj7,A+7,A7\n", status::done, 0, ""},
      {"0 1 0 2 0 0\n0 1 2 3 4 5\nx x x x x x\n1 3 3 3 1 x\n", false,
       "C6,Am7\nнеизвестен\nнеизвестен\nH\n", status::done, 0, ""},
      {"12 13 9 10 10 12\nX 1 2 2 0 x\n", false, "C\nAm\n", status::done, 0, ""},
      {"  0\t2  2 2 0\t0  \n", false, "A\n", status::done, 0, ""},  // blanks and tabs
      {"00 02 2 2 0 0\n", false, "A\n", status::done, 0, ""},       // leading zeros
      {"000000002 2 2 2 2 2\n", false, "неизвестен\n", status::done, 0, ""},
      {"24 24 24 24 24 24\n", false, "неизвестен\n", status::done, 0, ""},
      // Lines ended by a carriage return and a line feed.
      {"0 2 2 2 0 0\r\n0 1 2 2 0 0\r\n", false, "A\nAm\n", status::done, 0, ""},
      {"0 2 2 2 0 0 \r\n0 1 2 2 0 0\r", false, "A\nAm\n", status::done, 0, ""},
      // Blank lines may end the input, and nowhere else.
      {"0 2 2 2 0 0\n\n  \n\r\n", false, "A\n", status::done, 0, ""},
      {"\n", false, "", status::done, 0, ""},
      {"0 2 2 2 0 0\n\n0 1 2 2 0 0\n", false, "A\n", status::bad_line, 2, "blank line"},
      {"\n \n0 1 2 2 0 0\n", false, "", status::bad_line, 1, "blank line"},
      // Bad lines: the answers before them stand, nothing after them is read.
      {"0 2 2 2 0 0\n0 2 2 2 0\n0 1 2 2 0 0\n", false, "A\n", status::bad_line, 2,
       "six frets expected, found 5"},
      {"0 2 2 2 0 0 0\n", false, "", status::bad_line, 1, "more than six frets"},
      {"0 2 2 2 0 0 ,\n", false, "", status::bad_line, 1, "more than six frets"},
      {"0 2 2 25 0 0\n", false, "", status::bad_line, 1, "fret 4 is not x or"},
      {"0 2 2 100 0 0\n", false, "", status::bad_line, 1, "fret 4"},
      {"0 2 2 -1 0 0\n", false, "", status::bad_line, 1, "fret 4"},
      {"0 2 2 2x 0 0\n", false, "", status::bad_line, 1, "fret 4"},
      {"0 2 2 x2 0 0\n", false, "", status::bad_line, 1, "fret 4"},
      {"0 2 2 xx 0 0\n", false, "", status::bad_line, 1, "fret 4"},
      {"0,2,2,2,0,0\n", false, "", status::bad_line, 1, "fret 1"},
      {"0 2 2 2 0 \xD0\x9B\n", false, "", status::bad_line, 1, "fret 6"},
      {"0 2 2 2 0 0\n0 2 2 2 0 0\n0 2\r2 2 0 0\n", false, "A\nA\n", status::bad_line, 3,
       "carriage return"},
      {"0 2 2 2 0 0\r\r\n", false, "", status::bad_line, 1, "carriage return"},
      {"0 2 2 2 0\r0\n", false, "", status::bad_line, 1, "carriage return"},
      {std::string("0 2 2 2 0 \0\n", 12), false, "", status::bad_line, 1, "fret 6"},
  };
  for (const case_row& row : rows) {
    // Zero stands for the whole input at once. It must not reach run_in_pieces, whose loop cannot
    // move forward with a step of 0.
    for (std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{5}}) {
      SCOPED_TRACE(::testing::PrintToString(row.input) + " in pieces of " +
                   (piece == 0 ? std::string("all") : std::to_string(piece)));
      const run_result r = piece == 0 ? run_whole(row.input, row.incomplete)
                                      : run_in_pieces(row.input, row.incomplete, piece);
      EXPECT_EQ(r.out, row.out);
      EXPECT_EQ(r.outcome.what, row.what);
      EXPECT_EQ(r.outcome.line, row.line);
      EXPECT_NE(r.outcome.reason.find(row.reason), std::string::npos) << r.outcome.reason;
    }
  }
}

// Each line is answered as the window would name the same fingering, whichever way it is read.
TEST(batch, answers_agree_with_the_namer_on_random_fingerings) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> token(-1, 24);
  std::string input;
  std::string expected[2];
  for (int i = 0; i < 3000; ++i) {
    fingering frets;
    for (int s = 1; s <= string_count; ++s) {
      frets[s] = token(random);
      // Tabs come on every third line, a capital X on every second and a carriage return on every
      // fifth. As 2, 3 and 5 share no factor, each mix of the three turns up within 30 lines:
      // round 0 has them all, round 1 none.
      if (s > 1) input += i % 3 == 0 ? "\t" : " ";
      input += frets[s] == muted ? std::string(i % 2 ? "x" : "X") : std::to_string(frets[s]);
    }
    input += i % 5 == 0 ? "\r\n" : "\n";
    for (int incomplete = 0; incomplete < 2; ++incomplete) {
      expected[incomplete] += std::string(name_chord(frets, incomplete == 1));
      expected[incomplete] += '\n';
    }
  }
  for (int incomplete = 0; incomplete < 2; ++incomplete) {
    SCOPED_TRACE(incomplete);
    const std::string want = cp1251_to_utf8(expected[incomplete]);
    EXPECT_EQ(run_whole(input, incomplete == 1).out, want);
    EXPECT_EQ(run_in_pieces(input, incomplete == 1, 1).out, want);
    // These lines are 12 to 19 bytes long, so a piece of 4093 holds over two hundred whole lines
    // and will mostly end inside another.
    EXPECT_EQ(run_in_pieces(input, incomplete == 1, 4093).out, want);
  }
}

// Whatever a line holds, the shortcut and the byte-at-a-time reader take the same frets.
TEST(batch, fret_tokens_read_as_on_the_command_line) {
  for (const std::string token : {"x", "X", "0", "7", "07", "24", "024", "25", "99", "100", "-1",
                                  "x1", "1x", "xx", "+3", "a"}) {
    SCOPED_TRACE(token);
    const std::string line = "0 1 0 2 3 " + token + "\n";
    const std::optional<int> fret = parse_fret(token);
    const run_result whole = run_whole(line, false);
    const run_result bytewise = run_in_pieces(line, false, 1);
    // parse_fret sets the expectation: a token it takes must be taken here, and one it refuses
    // must make the line bad.
    EXPECT_EQ(whole.outcome.what, fret ? status::done : status::bad_line);
    EXPECT_EQ(whole.out, bytewise.out);
    EXPECT_EQ(whole.outcome.what, bytewise.outcome.what);
    if (fret) {
      const fingering frets{{0, 1, 0, 2, 3, *fret}};
      EXPECT_EQ(whole.out, cp1251_to_utf8(name_chord(frets, false)) + "\n");
    }
  }
}

TEST(batch, a_megabyte_line_takes_no_more_than_its_blanks) {
  const std::string blanks(std::size_t{1} << 20, ' ');
  struct case_row {
    std::string name;
    std::string input;
    std::string out;
    status what;
  };
  // Leading zeros add nothing to a fret, so a megabyte of them before a 2 still reads as fret 2.
  // Blanks with no line feed count as a blank last line, which has no answer.
  const case_row rows[] = {
      {"blanks between frets", "0" + blanks + "2 2 2 0 0\n0 1 2 2 0 0\n", "A\nAm\n", status::done},
      {"blanks before the line end", "0 2 2 2 0 0" + blanks + "\n", "A\n", status::done},
      {"a megabyte of zeros and a 2 is one fret", std::string(1 << 20, '0') + "2 2 2 2 2 2",
       "неизвестен\n", status::done},
      {"a megabyte of digits", std::string(1 << 20, '9') + "\n", "", status::bad_line},
      {"a megabyte of frets",
       [] {
         std::string s;
         // "0 " is two bytes, so 2^19 rounds make one megabyte; the seventh fret already makes the
         // line bad.
         for (int i = 0; i < (1 << 19); ++i) s += "0 ";
         return s + "\n";
       }(),
       "", status::bad_line},
      {"a megabyte of blanks only", blanks, "", status::done},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.name);
    const run_result r = run_whole(row.input, false);
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.outcome.what, row.what);
  }
}

TEST(batch, answers_of_many_lines_arrive_in_order) {
  // More answers than one flush holds, so the output goes out in several writes.
  std::string input;
  std::string want;
  // The two answers alternate, so a lost, doubled or swapped one shows. They take 3 and 21 bytes
  // in UTF-8, about 3.6 million in all.
  for (int i = 0; i < 300000; ++i) {
    input += i % 2 ? "0 1 2 2 0 0\n" : "x x x 0 2 x\n";
    want += i % 2 ? "Am\n" : "неизвестен\n";
  }
  // A seventh fret makes the last line bad, which checks the line count after 300000 good ones and
  // that their answers still come out.
  input += "0 1 2 2 0 0 9\n";
  const run_result r = run_whole(input, false);
  EXPECT_EQ(r.outcome.what, status::bad_line);
  EXPECT_EQ(r.outcome.line, 300001u);
  EXPECT_EQ(r.out, want);
}

// A stream buffer that hands out some bytes and then fails, as a broken disk or pipe would.
class failing_input : public std::streambuf {
 public:
  explicit failing_input(std::string first) : first_(std::move(first)) {
    // The read area points into first_, so it is set from the member after the move, not from the
    // argument.
    setg(first_.data(), first_.data(), first_.data() + first_.size());
  }

 protected:
  // Called once the given bytes are used up. An exception tells a failure apart from the end of
  // the input, which a returned eof would mean.
  int_type underflow() override { throw std::runtime_error("read failed"); }

 private:
  std::string first_;
};

// An output that takes `room` bytes and then refuses.
class full_output : public std::streambuf {
 public:
  explicit full_output(std::size_t room) : room_(room) {}
  std::string written;

 protected:
  // No write area is set, so every byte comes through here and the limit is exact.
  int_type overflow(int_type c) override {
    // An eof argument asks for a flush with no byte to store; not_eof answers that it succeeded.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (written.size() >= room_) return traits_type::eof();
    written += traits_type::to_char_type(c);
    return c;
  }

 private:
  std::size_t room_;
};

TEST(batch, read_failure_is_told_after_the_answers_before_it) {
  // The failure cuts the third line short. Its "0 1" must be neither answered nor reported as a
  // line with too few frets.
  failing_input source("0 2 2 2 0 0\n0 1 2 2 0 0\n0 1");
  std::istream in(&source);
  std::ostringstream out;
  const batch_outcome outcome = name_batch(in, out, false);
  EXPECT_EQ(outcome.what, status::read_failed);
  EXPECT_EQ(out.str(), "A\nAm\n");
}

TEST(batch, write_failure_stops_the_run) {
  std::string input;
  for (int i = 0; i < 200000; ++i) input += "0 2 2 2 0 0\n";
  std::istringstream in(input);
  full_output sink(1000);
  std::ostream out(&sink);
  const batch_outcome outcome = name_batch(in, out, false);
  EXPECT_EQ(outcome.what, status::write_failed);
  std::string first_answers;
  // Each answer is 2 bytes, so the 1000 bytes of room hold exactly 500 of the 200000 answers.
  for (int i = 0; i < 500; ++i) first_answers += "A\n";
  EXPECT_EQ(sink.written, first_answers);
}

}  // namespace
}  // namespace zelkor::cli
