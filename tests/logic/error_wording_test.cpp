// SPDX-License-Identifier: GPL-3.0-or-later
// The system's own wording of an error the program has none for, in a process where making a
// locale fails (as it does when memory runs out): the wording comes all the same.
#include <errno.h>
#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <string>

#include "export/save_file.h"

// Every newlocale of this program fails, as under memory exhaustion.
extern "C" locale_t newlocale(int, const char*, locale_t) {
  errno = ENOMEM;
  return locale_t{};
}

namespace zelkor {
namespace {

bool plain_ascii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c < 0x7F; });
}

// In a locale whose C library speaks another language, a wording that leaked from it would
// hold letters beyond ASCII.
TEST(error_wording, codes_without_a_wording_of_ours_get_the_systems_own_in_plain_ascii) {
  const std::string before = setlocale(LC_ALL, nullptr);
  for (const char* translated : {"ru_RU.UTF-8", "pl_PL.UTF-8", "de_DE.UTF-8"}) {
    if (setlocale(LC_ALL, translated) != nullptr) break;
  }
  struct case_row {
    int code;
    const char* part;  // what the wording must hold
  };
  const case_row rows[] = {
      {EHWPOISON, "hardware"},
      {ENOKEY, "key"},
      {100000, "100000"},  // no errno at all
      {-99, "-99"},        // below the program's own reasons
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.code);
    const std::string text = describe_error_code(row.code);
    EXPECT_TRUE(plain_ascii(text)) << text;
    EXPECT_NE(text.find(row.part), std::string::npos) << text;
  }
  setlocale(LC_ALL, before.c_str());
}

}  // namespace
}  // namespace zelkor
