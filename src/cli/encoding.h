// SPDX-License-Identifier: GPL-3.0-or-later
// Converting between the terminal's UTF-8 and the Windows-1251 text of the chord logic.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace zelkor::cli {

// Why a text could not be brought into Windows-1251.
enum class encoding_fault { none, not_utf8, not_cp1251, no_converter };

struct cp1251_text {
  std::string bytes;  // Windows-1251, complete only when fault is none
  encoding_fault fault = encoding_fault::none;
};

// One glibc iconv conversion, opened once and reused for many texts.
class converter {
 public:
  converter(const char* to, const char* from);
  ~converter();
  converter(const converter&) = delete;
  converter& operator=(const converter&) = delete;

  bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Appends the conversion of all of `in` to `out`. On the first byte that cannot be
  // converted returns false and leaves `out` with the part that was converted before it.
  bool convert(std::string_view in, std::string& out);

 private:
  iconv_t cd_;
};

// "Am" stays "Am"; "Ля" becomes the two bytes CB FF; "C♯" is not_cp1251; a lone byte FF is
// not_utf8. Nothing is ever replaced by '?'.
cp1251_text utf8_to_cp1251(std::string_view utf8);

// Windows-1251 bytes as UTF-8 for the terminal. The one byte that the code page leaves
// undefined (98) and, should glibc lack its converter, every byte above 7F come out as U+FFFD.
std::string cp1251_to_utf8(std::string_view cp1251);

// A reusable form of cp1251_to_utf8 for naming many fingerings.
class utf8_encoder {
 public:
  utf8_encoder();
  // Appends the UTF-8 of `cp1251` to `out`.
  void append(std::string_view cp1251, std::string& out);

 private:
  converter conv_;
};

}  // namespace zelkor::cli
