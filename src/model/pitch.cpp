// SPDX-License-Identifier: GPL-3.0-or-later
// Note-name tables of the twelve pitch classes.
#include "model/pitch.h"

#include <string_view>

#include "model/cp1251_literal.h"

namespace zelkor {
namespace {

// Row format: Latin name, solfege name (Windows-1251); row n is pitch n + 1.
struct pitch_row {
  std::string_view latin;
  std::string_view solfege;
};

constexpr std::array<pitch_row, 12> pitch_table{{
    {"C", "До"_cp1251},
    {"C#", "До#"_cp1251},
    {"D", "Ре"_cp1251},
    {"D#", "Ре#"_cp1251},
    {"E", "Ми"_cp1251},
    {"F", "Фа"_cp1251},
    {"F#", "Фа#"_cp1251},
    {"G", "Соль"_cp1251},
    {"G#", "Соль#"_cp1251},
    {"A", "Ля"_cp1251},
    {"H", "Ля#"_cp1251},
    {"B", "Си"_cp1251},
}};

}  // namespace

std::string latin_name(int p) {
  if (p < 1 || p > 12) return {};
  return std::string(pitch_table[p - 1].latin);
}

std::string solfege_name(int fret, int open) {
  const int n = reduce_pitch(fret + open);
  if (n < 1) return {};
  return std::string(pitch_table[n - 1].solfege);
}

std::string solfege_of(note n) {
  return std::string(pitch_table[static_cast<std::size_t>(n.pitch_class())].solfege);
}

}  // namespace zelkor
