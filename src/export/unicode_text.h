// SPDX-License-Identifier: GPL-3.0-or-later
// Unicode for the files that are not Windows-1251: UTF-8 out of the code page, and back in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

// The character that Windows-1251 byte `byte` stands for, or nullopt for 98, which the code
// page leaves undefined: cp1251_character(0xC0) == U'А'.
std::optional<char32_t> cp1251_character(unsigned char byte);

// Appends the UTF-8 form of `c` (at most U+10FFFF) to `out`.
void append_utf8(char32_t c, std::string& out);

// Windows-1251 bytes as UTF-8: "Ля" (CB FF) => "Ля" (D0 9B D1 8F). The undefined byte 98
// comes out as U+FFFD, the replacement character; callers that must not lose it check first.
std::string utf8_of_cp1251(std::string_view cp1251);

// The characters of a UTF-8 text, or nullopt when it is not valid UTF-8 (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate, beyond U+10FFFF).
std::optional<std::vector<char32_t>> decode_utf8(std::string_view utf8);

}  // namespace zelkor
