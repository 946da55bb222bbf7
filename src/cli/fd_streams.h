// SPDX-License-Identifier: GPL-3.0-or-later
// Stream buffers straight on file descriptors: big reads that return what has arrived, and
// writes that keep the errno of the first failure.
#pragma once

#include <streambuf>
#include <vector>

namespace zelkor::cli {

// Reads `fd` in blocks of up to `block` bytes. A read error throws std::system_error from
// underflow, which the istream turns into badbit.
class fd_input_buffer : public std::streambuf {
 public:
  explicit fd_input_buffer(int fd, std::size_t block = std::size_t{1} << 20);

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::vector<char> buffer_;
};

// Writes to `fd` through a buffer; big writes go straight through. After a failure every
// further write fails too and leaves the first failure's errno behind.
class fd_output_buffer : public std::streambuf {
 public:
  explicit fd_output_buffer(int fd, std::size_t size = std::size_t{64} << 10);
  ~fd_output_buffer() override;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool write_all(const char* data, std::size_t size);
  bool drain();

  int fd_;
  std::vector<char> buffer_;
  int error_ = 0;
};

}  // namespace zelkor::cli
