// SPDX-License-Identifier: GPL-3.0-or-later
// glibc iconv between UTF-8 and Windows-1251.
#include "cli/encoding.h"

#include <array>
#include <cerrno>

namespace zelkor::cli {
namespace {

constexpr std::string_view replacement = "\uFFFD";  // in UTF-8, as the terminal takes it

}  // namespace

converter::converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}

converter::~converter() {
  if (usable()) iconv_close(cd_);
}

bool converter::convert(std::string_view in, std::string& out) {
  if (!usable()) return false;
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // a fresh start after an earlier failure
  // iconv's interface takes a non-const input pointer but does not write through it.
  char* src = const_cast<char*>(in.data());
  std::size_t src_left = in.size();
  std::array<char, 4096> chunk;
  while (src_left > 0) {
    char* dst = chunk.data();
    std::size_t dst_left = chunk.size();
    const std::size_t rc = iconv(cd_, &src, &src_left, &dst, &dst_left);
    out.append(chunk.data(), chunk.size() - dst_left);
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
  }
  return true;
}

cp1251_text utf8_to_cp1251(std::string_view utf8) {
  cp1251_text result;
  // Checking the UTF-8 on its own tells a broken byte from a character the code page lacks,
  // which glibc reports alike.
  converter check("UTF-32LE", "UTF-8");
  converter to_cp1251("WINDOWS-1251", "UTF-8");
  if (!check.usable() || !to_cp1251.usable()) {
    result.fault = encoding_fault::no_converter;
    return result;
  }
  std::string scratch;
  if (!check.convert(utf8, scratch)) {
    result.fault = encoding_fault::not_utf8;
  } else if (!to_cp1251.convert(utf8, result.bytes)) {
    result.fault = encoding_fault::not_cp1251;
  }
  return result;
}

utf8_encoder::utf8_encoder() : conv_("UTF-8", "WINDOWS-1251") {}

void utf8_encoder::append(std::string_view cp1251, std::string& out) {
  while (!cp1251.empty()) {
    // Convert up to the next byte that fails, put U+FFFD for it and go on after it.
    std::size_t plain = 0;
    while (plain < cp1251.size() && static_cast<unsigned char>(cp1251[plain]) < 0x80) ++plain;
    out.append(cp1251.substr(0, plain));
    cp1251.remove_prefix(plain);
    if (cp1251.empty()) break;
    std::size_t high = 0;
    while (high < cp1251.size() && static_cast<unsigned char>(cp1251[high]) >= 0x80) ++high;
    const std::string_view run = cp1251.substr(0, high);
    const std::size_t before = out.size();
    if (!conv_.convert(run, out)) {
      // Single bytes are independent in this code page: redo the run one byte at a time.
      out.resize(before);
      for (char c : run) {
        if (!conv_.convert(std::string_view(&c, 1), out)) out.append(replacement);
      }
    }
    cp1251.remove_prefix(high);
  }
}

std::string cp1251_to_utf8(std::string_view cp1251) {
  std::string out;
  utf8_encoder().append(cp1251, out);
  return out;
}

}  // namespace zelkor::cli
