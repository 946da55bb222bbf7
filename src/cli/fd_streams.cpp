// SPDX-License-Identifier: GPL-3.0-or-later
// Stream buffers on file descriptors for zelkor-cli's standard input and output.
#include "cli/fd_streams.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "export/fd_write.h"

namespace zelkor::cli {

// Moves bytes between iostreams and file descriptors, with one vector as the buffer in each
// direction. Input is refilled only when the last block is used up; output collects until the
// buffer is full, a big write comes, or the stream is flushed or destroyed. The first write error
// stays in error_, and from then on nothing more is sent.
fd_input_buffer::fd_input_buffer(int fd, std::size_t block) : fd_(fd), buffer_(block) {}

fd_input_buffer::int_type fd_input_buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.data(), buffer_.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) throw std::system_error(errno, std::generic_category(), "read");
  if (got == 0) return traits_type::eof();
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
  return traits_type::to_int_type(*gptr());
}

fd_output_buffer::fd_output_buffer(int fd, std::size_t size) : fd_(fd), buffer_(size) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

fd_output_buffer::~fd_output_buffer() { drain(); }

bool fd_output_buffer::write_all(const char* data, std::size_t size) {
  if (error_ == 0) error_ = zelkor::write_all(fd_, {data, size});
  if (error_ == 0) return true;
  // Other calls may have changed errno since the first failure, and write_output reads it for its
  // message.
  errno = error_;
  return false;
}

bool fd_output_buffer::drain() {
  const bool ok = write_all(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // The buffer is emptied after a failure too, so the unsent bytes are dropped, not tried again.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return ok;
}

fd_output_buffer::int_type fd_output_buffer::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize fd_output_buffer::xsputn(const char* s, std::streamsize n) {
  // With room for 100 bytes, 99 are copied, while 100 go straight to the descriptor. Draining
  // first keeps the bytes in order.
  if (n < epptr() - pptr()) return std::streambuf::xsputn(s, n);
  if (!drain() || !write_all(s, static_cast<std::size_t>(n))) return 0;
  return n;
}

int fd_output_buffer::sync() { return drain() ? 0 : -1; }

}  // namespace zelkor::cli
