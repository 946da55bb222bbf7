// Note-name tables of the twelve pitch classes.
#include "model/pitch.h"

#include <string_view>

namespace zelkor {
namespace {

// Row format: Latin name, solfege name (Windows-1251); row n is pitch n + 1.
struct pitch_row {
  std::string_view latin;
  std::string_view solfege;
};

constexpr std::array<pitch_row, 12> pitch_table{{
    {"C", "\xC4\xEE"},                  // До
    {"C#", "\xC4\xEE#"},                // До#
    {"D", "\xD0\xE5"},                  // Ре
    {"D#", "\xD0\xE5#"},                // Ре#
    {"E", "\xCC\xE8"},                  // Ми
    {"F", "\xD4\xE0"},                  // Фа
    {"F#", "\xD4\xE0#"},                // Фа#
    {"G", "\xD1\xEE\xEB\xFC"},          // Соль
    {"G#", "\xD1\xEE\xEB\xFC#"},        // Соль#
    {"A", "\xCB\xFF"},                  // Ля
    {"H", "\xCB\xFF#"},                 // Ля#
    {"B", "\xD1\xE8"},                  // Си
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

}  // namespace zelkor
