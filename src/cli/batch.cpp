// SPDX-License-Identifier: GPL-3.0-or-later
// The stdin fast path of zelkor-cli name: a byte-at-a-time line reader over big blocks.
#include "cli/batch.h"

#include <cerrno>
#include <cstring>
#include <array>
#include <vector>

#include "cli/standard_report.h"
#include "recognize/recognizer.h"
#include "standard/namer.h"

namespace zelkor::cli {

batch_namer::batch_namer(std::ostream& out, bool incomplete) : out_(out), incomplete_(incomplete) {
  pending_.reserve(flush_size + 4096);
  for (int s = 1; s <= string_count; ++s) {
    for (int fret = muted; fret <= highest_named_fret; ++fret)
      bits_[s - 1][fret + 1] = pitch_bit(s, fret);
  }
}

batch_namer::batch_namer(std::ostream& out, standard::spelling how) : batch_namer(out, false) {
  standard_ = how;
}

batch_namer::batch_namer(std::ostream& out, standard::spelling how, const instrument& played)
    : batch_namer(out, how) {
  instrument_ = played;
  strings_ = played.count;
}

namespace {

fingering six_of(const string_frets& frets) {
  fingering six;
  for (int s = 1; s <= string_count; ++s) six[s] = frets[s];
  return six;
}

}  // namespace

std::string batch_namer::frets_words() const {
  static constexpr std::array<std::string_view, 11> words{
      "no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
  return std::string(words[static_cast<std::size_t>(strings_)]);
}

bool batch_namer::bad(std::uint64_t line, std::string reason) {
  outcome_.what = batch_outcome::status::bad_line;
  outcome_.line = line;
  outcome_.reason = std::move(reason);
  return false;
}

bool batch_namer::bad_fret() {
  return bad(line_, "fret " + std::to_string(frets_taken_ + 1) +
                        " is not x or a whole number from 0 to " +
                        std::to_string(highest_named_fret));
}

void batch_namer::close_token() {
  if (token_ == token::none) return;
  frets_[frets_taken_ + 1] = token_ == token::muted_string ? muted : value_;
  ++frets_taken_;
  token_ = token::none;
}

// The first byte of a fret: the line is no blank line, and a seventh fret is one too many.
bool batch_namer::start_content() {
  if (carriage_return_) return bad(line_, "a carriage return stands inside the line");
  if (!content_) {
    if (blank_line_ != 0) return bad(blank_line_, "a blank line stands before more fingerings");
    content_ = true;
  }
  if (frets_taken_ == strings_) return bad(line_, "more than " + frets_words() + " frets");
  return true;
}

bool batch_namer::end_line() {
  close_token();
  if (!content_) {
    if (blank_line_ == 0) blank_line_ = line_;
  } else if (frets_taken_ != strings_) {
    return bad(line_, frets_words() + " frets expected, found " + std::to_string(frets_taken_));
  } else {
    unsigned set = 0;
    frets_.count = strings_;
    for (int s = 1; s <= string_count && !instrument_; ++s) set |= bits_[s - 1][frets_[s] + 1];
    answer(set, frets_);
  }
  ++line_;
  line_started_ = content_ = carriage_return_ = false;
  frets_taken_ = 0;
  return true;
}

void batch_namer::answer(unsigned set, const string_frets& frets) {
  if (instrument_) {
    // A fret the instrument does not have (the short string's lowest) names nothing.
    bool there = true;
    for (int s = 1; s <= strings_; ++s) {
      there = there && (frets[s] == muted || instrument_->has_fret(s, frets[s]));
    }
    const std::string names = there ? standard::name_on(frets, *instrument_, *standard_) : "";
    pending_ += names.empty() ? no_standard_name : names;
    pending_ += '\n';
    return;
  }
  if (standard_) return answer_standard(six_of(frets));
  std::string& text = answers_[set];
  if (text.empty()) {
    encoder_.append(name_chord(six_of(frets), incomplete_), text);
    text += '\n';
  }
  pending_ += text;
}

void batch_namer::answer_standard(const fingering& frets) {
  const std::string_view names = standard::name_standard(frets, *standard_);
  pending_ += names.empty() ? no_standard_name : names;
  pending_ += '\n';
}

namespace {
constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

// The common line, whole in [p, end): six frets of one or two digits or x, blanks between,
// "\n" or "\r\n" after. Answers it and returns where the next line starts; returns nullptr
// for anything else, which the byte-at-a-time reader then takes from the same place.
// Random fingerings make every branch a coin toss, so a fret is read without branching on
// its digits: the line feed found first is a sentinel that stops every scan.
const char* batch_namer::take_plain_line(const char* p, const char* end) {
  const auto* nl =
      static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
  if (nl == nullptr) return nullptr;
  string_frets frets;
  frets.count = strings_;
  unsigned set = 0;
  const int strings = strings_;
  for (int s = 1; s <= strings; ++s) {
    while (is_blank(*p)) ++p;
    // p[1] exists: at worst *p is a fret and p[1] the line feed, or *p is the line feed.
    if (p == nl) return nullptr;
    const unsigned d0 = digit_value(p[0]);
    const unsigned d1 = digit_value(p[1]);
    const bool is_x = is_muted_mark(p[0]);
    const bool two = !is_x && d1 < 10;
    int fret = static_cast<int>(two ? d0 * 10 + d1 : d0);
    if (is_x) fret = muted;
    if (!is_x && (d0 >= 10 || fret > highest_named_fret)) return nullptr;
    p += two ? 2 : 1;
    // A fret ends at a blank, or at the line's end after the sixth.
    if (!(is_blank(*p) || (s == strings && (*p == '\r' || *p == '\n')))) return nullptr;
    frets[s] = fret;
    if (s <= string_count) set |= bits_[s - 1][fret + 1];
  }
  while (is_blank(*p)) ++p;
  if (*p == '\r') ++p;
  if (p != nl) return nullptr;
  answer(set, frets);
  ++line_;
  return nl + 1;
}

bool batch_namer::feed(const char* data, std::size_t size) {
  if (outcome_.what != batch_outcome::status::done) return false;
  const char* const end = data + size;
  for (const char* p = data; p < end; ++p) {
    if (!line_started_ && blank_line_ == 0) {
      if (const char* next = take_plain_line(p, end)) {
        p = next - 1;
        if (pending_.size() >= flush_size && !flush()) return false;
        continue;
      }
    }
    const char c = *p;
    line_started_ = true;
    if (c >= '0' && c <= '9') {
      if (token_ == token::none) {
        if (!start_content()) return false;
        token_ = token::digits;
        value_ = 0;
      } else if (token_ == token::muted_string) {
        return bad_fret();
      }
      value_ = value_ * 10 + static_cast<int>(digit_value(c));
      if (value_ > highest_named_fret) return bad_fret();
      continue;
    }
    switch (c) {
      case '\n':
        if (!end_line()) return false;
        if (pending_.size() >= flush_size && !flush()) return false;
        break;
      case ' ':
      case '\t':
        if (carriage_return_) return bad(line_, "a carriage return stands inside the line");
        close_token();
        break;
      case '\r':
        if (carriage_return_) return bad(line_, "a carriage return stands inside the line");
        close_token();
        carriage_return_ = true;
        break;
      case 'x':
      case 'X':
        if (token_ != token::none) return bad_fret();
        if (!start_content()) return false;
        token_ = token::muted_string;
        break;
      default:
        if (token_ == token::none && !start_content()) return false;
        return bad_fret();
    }
  }
  return true;
}

bool batch_namer::finish() {
  if (outcome_.what != batch_outcome::status::done) return false;
  if (line_started_) return end_line();
  return true;
}

bool batch_namer::flush() {
  if (pending_.empty()) return outcome_.what != batch_outcome::status::write_failed;
  errno = 0;
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  out_.flush();
  pending_.clear();
  if (!out_) {
    outcome_.what = batch_outcome::status::write_failed;
    outcome_.error_code = errno;
    return false;
  }
  return true;
}

namespace {

batch_outcome run_batch(std::istream& in, batch_namer& namer) {
  std::vector<char> block(batch_namer::flush_size);
  std::streambuf* source = in.rdbuf();
  while (source != nullptr) {
    // Before a read that may wait (a terminal, a pipe), whoever waits gets the answers so far.
    if (source->in_avail() <= 0 && !namer.flush()) return namer.outcome();
    errno = 0;
    if (in.peek() == std::istream::traits_type::eof()) {
      if (in.bad()) {
        batch_outcome failed;
        failed.what = batch_outcome::status::read_failed;
        failed.error_code = errno;
        namer.flush();
        return failed;
      }
      break;
    }
    std::streamsize got = in.readsome(block.data(), static_cast<std::streamsize>(block.size()));
    if (got <= 0) {
      block[0] = static_cast<char>(in.get());
      got = 1;
    }
    if (!namer.feed(block.data(), static_cast<std::size_t>(got))) {
      batch_outcome bad = namer.outcome();
      if (!namer.flush() && bad.what == batch_outcome::status::bad_line) return namer.outcome();
      return bad;
    }
  }
  namer.finish();
  batch_outcome result = namer.outcome();
  if (!namer.flush()) return namer.outcome();
  return result;
}

}  // namespace

batch_outcome name_batch(std::istream& in, std::ostream& out, bool incomplete) {
  batch_namer namer(out, incomplete);
  return run_batch(in, namer);
}

batch_outcome name_batch_standard(std::istream& in, std::ostream& out, standard::spelling how) {
  batch_namer namer(out, how);
  return run_batch(in, namer);
}

batch_outcome name_batch_on(std::istream& in, std::ostream& out, standard::spelling how,
                            const instrument& played) {
  batch_namer namer(out, how, played);
  return run_batch(in, namer);
}

}  // namespace zelkor::cli
