// SPDX-License-Identifier: GPL-3.0-or-later
// The three orders of the quality table and the tones of a row on a root.
#include "model/quality.h"

#include <algorithm>

namespace zelkor {
namespace {

template <typename Position>
quality_order sorted_by(Position position) {
  quality_order order;
  std::transform(quality_table.begin(), quality_table.end(), order.begin(),
                 [](const quality& q) { return &q; });
  std::stable_sort(order.begin(), order.end(),
                   [&](const quality* a, const quality* b) { return position(*a) < position(*b); });
  return order;
}

}  // namespace

const quality_order& combo_order() {
  static const quality_order order = sorted_by([](const quality& q) { return q.combo_position; });
  return order;
}

const quality_order& recognition_order() {
  static const quality_order order =
      sorted_by([](const quality& q) { return q.recognition_position; });
  return order;
}

const quality_order& parse_order() {
  // Major has no key (position 0) and goes last, where no key lookup reaches it.
  static const quality_order order =
      sorted_by([](const quality& q) { return q.parse_position == 0 ? 99 : q.parse_position; });
  return order;
}

chord_tones tones_on(const quality& q, pitch root) {
  return {reduce_pitch(root + q.offsets[0]), reduce_pitch(root + q.offsets[1]),
          reduce_pitch(root + q.offsets[2]), reduce_pitch(root + q.offsets[3])};
}

std::string chord_name_on(const quality& q, pitch root) {
  return latin_name(root) + std::string(q.combo_suffix);
}

std::array<std::string, 12 * quality_table.size()> combo_entries() {
  std::array<std::string, 12 * quality_table.size()> entries;
  auto out = entries.begin();
  for (pitch root = 1; root <= 12; ++root) {
    for (const quality* q : combo_order()) *out++ = chord_name_on(*q, root);
  }
  return entries;
}

}  // namespace zelkor
