// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions for expectations, done by glibc rather than by the code under test.
#include "support/text_codec.h"

#include <iconv.h>

#include <stdexcept>

namespace zelkor_test {
namespace {

std::string convert(std::string_view text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no iconv converter");
  // iconv takes a pointer to non-const input, so it works on a copy.
  std::string in(text);
  // Room for the worst case: a Windows-1251 byte takes at most three bytes in UTF-8, and the other
  // way the text never grows.
  std::string out(in.size() * 4 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  std::size_t src_left = in.size();
  std::size_t dst_left = out.size();
  const std::size_t done = iconv(cd, &src, &src_left, &dst, &dst_left);
  // Closed before the result is checked, so that the throw below leaks no descriptor.
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) throw std::runtime_error("cannot convert the text");
  // Cuts off the unused tail: two Cyrillic letters from Windows-1251 get 12 bytes, fill 4 and
  // leave 8.
  out.resize(out.size() - dst_left);
  return out;
}

}  // namespace

std::string utf8_of(std::string_view cp1251) { return convert(cp1251, "UTF-8", "WINDOWS-1251"); }
std::string cp1251_of(std::string_view utf8) { return convert(utf8, "WINDOWS-1251", "UTF-8"); }

}  // namespace zelkor_test
