// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the chord type that a suffix writes.
#include "standard/chord_types.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace zelkor::standard {
namespace {

static_assert(std::string_view("Δ") == "\xCE\x94", "sources and literals are UTF-8");

// Signs that are written in more than one way, as the table writes them.
struct sign_form {
  std::string_view written;
  std::string_view table;
};
// Row format: the form as it may be typed or pasted, the form the table uses.
constexpr std::array<sign_form, 8> sign_forms{{
    {"♯", "#"},
    {"♭", "b"},
    {"−", "-"},  // minus sign
    {"–", "-"},  // en dash
    {"∆", "Δ"},  // increment
    {"△", "Δ"},  // white triangle
    {"Ø", "ø"},
    {"º", "°"},  // masculine ordinal
}};

constexpr bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The suffix in the table's form, or nullopt when its parentheses do not pair up.
std::optional<std::string> table_form(std::string_view suffix) {
  std::string signs;
  for (std::size_t i = 0; i < suffix.size();) {
    bool replaced = false;
    for (const sign_form& form : sign_forms) {
      if (suffix.substr(i).starts_with(form.written)) {
        signs += form.table;
        i += form.written.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) signs += suffix[i++];
  }
  // Parentheses around a non-empty part, never nested, are left out: "7(b9)" is "7b9".
  std::string plain;
  bool open = false;
  std::size_t opened_at = 0;
  for (char c : signs) {
    if (c == '(') {
      if (open) return std::nullopt;
      open = true;
      opened_at = plain.size();
    } else if (c == ')') {
      if (!open || plain.size() == opened_at) return std::nullopt;
      open = false;
    } else {
      plain += c;
    }
  }
  if (open) return std::nullopt;
  // Letter runs of three or more letters in lower case: "MAJ7" is "maj7", "M7" stays.
  for (std::size_t i = 0; i < plain.size();) {
    std::size_t end = i;
    while (end < plain.size() && is_letter(plain[end])) ++end;
    if (end - i >= 3) {
      for (std::size_t k = i; k < end; ++k) {
        if (plain[k] >= 'A' && plain[k] <= 'Z') plain[k] = static_cast<char>(plain[k] - 'A' + 'a');
      }
    }
    i = end == i ? i + 1 : end;
  }
  return plain;
}

// Every spelling and alias with its row, sorted for lookup.
std::vector<std::pair<std::string_view, int>> make_index() {
  std::vector<std::pair<std::string_view, int>> index;
  for (int row = 0; row < static_cast<int>(chord_types.size()); ++row) {
    const chord_type& type = chord_types[row];
    index.emplace_back(type.spelling, row);
    std::string_view rest = type.aliases;
    while (!rest.empty()) {
      const std::size_t blank = rest.find(' ');
      const std::string_view alias = rest.substr(0, blank);
      if (!alias.empty()) index.emplace_back(alias, row);
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
  }
  std::sort(index.begin(), index.end());
  return index;
}

}  // namespace

std::optional<int> find_type(std::string_view suffix) {
  static const std::vector<std::pair<std::string_view, int>> index = make_index();
  const std::optional<std::string> form = table_form(suffix);
  if (!form) return std::nullopt;
  const std::string_view key = *form;
  const auto found =
      std::lower_bound(index.begin(), index.end(), key,
                       [](const auto& entry, std::string_view k) { return entry.first < k; });
  if (found == index.end() || found->first != key) return std::nullopt;
  return found->second;
}

}  // namespace zelkor::standard
