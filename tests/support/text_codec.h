// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: readable UTF-8 expectations as the program's Windows-1251 bytes, and back.
#pragma once

#include <string>
#include <string_view>

namespace zelkor_test {

// Through glibc iconv; throws when a byte has no UTF-8 form (98 is undefined in the code page).
std::string utf8_of(std::string_view cp1251);

// The other way; throws for text that Windows-1251 cannot hold.
std::string cp1251_of(std::string_view utf8);

}  // namespace zelkor_test
