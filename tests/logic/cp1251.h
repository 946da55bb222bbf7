// Test helper: readable UTF-8 expectations turned into the program's Windows-1251 bytes.
#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace zelkor_test {

inline std::string cp1251(std::string_view utf8) {
  iconv_t cd = iconv_open("WINDOWS-1251", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no iconv for Windows-1251");
  std::string in(utf8);
  // Windows-1251 takes one byte per character and UTF-8 at least one, so the input's length is
  // room enough.
  std::string out(in.size(), '\0');
  char* src = in.data();
  char* dst = out.data();
  std::size_t src_left = in.size();
  std::size_t dst_left = out.size();
  const std::size_t done = iconv(cd, &src, &src_left, &dst, &dst_left);
  // Closed before the result is checked, so the throw below leaks no descriptor.
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) throw std::runtime_error("not Windows-1251 text");
  // Cuts the unused tail: "До" is 4 bytes in, 2 written, so 2 remain.
  out.resize(out.size() - dst_left);
  return out;
}

}  // namespace zelkor_test
