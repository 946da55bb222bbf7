// SPDX-License-Identifier: GPL-3.0-or-later
// The progression voicer: each chord's shapes, the moves between them, and the cheapest way.
#include "song/progression.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <utility>

#include "voicing/hand.h"

namespace zelkor::song {
namespace {

constexpr int unreachable = std::numeric_limits<int>::max() / 4;

// The moves between every shape of one chord and every shape of the next, worked out once
// for each pair of chords that follow each other (a song of 500 chords has a few dozen pairs).
class move_tables {
 public:
  move_tables(const progression_input& input, const move_weights& weights)
      : input_(input), weights_(weights) {}

  // The move from shape `from` of chord `a` to shape `to` of chord `b`.
  int move(int a, int from, int b, int to) {
    const std::vector<int>& table = table_of(a, b);
    return table[static_cast<std::size_t>(from) * input_.shapes[b].size() + to];
  }

  // The move from the start shape to shape `to` of chord `b`; 0 without a start shape.
  int from_start(int b, int to) const {
    if (!input_.start) return 0;
    return move_cost(*input_.start, input_.shapes[b][to], weights_);
  }

  // Every move from a shape of `a` (rows) to a shape of `b` (columns).
  const std::vector<int>& table_of(int a, int b) {
    auto [at, fresh] = tables_.try_emplace({a, b});
    if (fresh) {
      const std::vector<voicing>& from = input_.shapes[a];
      const std::vector<voicing>& to = input_.shapes[b];
      at->second.resize(from.size() * to.size());
      for (std::size_t i = 0; i < from.size(); ++i) {
        for (std::size_t j = 0; j < to.size(); ++j) {
          at->second[i * to.size() + j] = move_cost(from[i], to[j], weights_);
        }
      }
    }
    return at->second;
  }

 private:
  const progression_input& input_;
  const move_weights& weights_;
  std::map<std::pair<int, int>, std::vector<int>> tables_;
};

// Whether shape `a` wins a tie against shape `b` of the same chord: the lower hand position,
// then the one earlier in the list.
bool wins_tie(const std::vector<voicing>& shapes, int a, int b) {
  const int pa = hand_position(shapes[a]);
  const int pb = hand_position(shapes[b]);
  return pa != pb ? pa < pb : a < b;
}

}  // namespace

std::vector<voicing> shapes_to_choose(const chord_notes& chord, const voicer_choices& choices,
                                      int count) {
  const voicing_search found = find_voicings(chord, progression_frets);
  std::vector<voicing> shapes;
  for (const voicing& v : found.voicings) {
    if (v.bass_first) shapes.push_back(v);
  }
  if (shapes.empty()) shapes = found.voicings;  // the finder lists the root-low shapes first
  const move_weights& w = choices.weights;
  for (voicing& v : shapes) {
    if (choices.position) v.cost += w.per_fret_from_wanted * std::abs(hand_position(v) - *choices.position);
    if (choices.prefer_open && !sounds_open_string(v)) v.cost += w.not_open;
  }
  // Stable: equal costs keep the finder's order.
  std::stable_sort(shapes.begin(), shapes.end(),
                   [](const voicing& a, const voicing& b) { return a.cost < b.cost; });
  if (shapes.size() > static_cast<std::size_t>(count)) shapes.resize(static_cast<std::size_t>(count));
  return shapes;
}

voicing given_shape(const fingering& frets, const std::optional<chord_notes>& chord) {
  if (chord) {
    if (std::optional<voicing> checked = check_voicing(*chord, frets, {0, highest_voicing_fret})) {
      return *checked;
    }
  }
  voicing shape;
  shape.frets = frets;
  if (const std::optional<hand_fingering> hand = finger_frets(frets)) {
    shape.fingers = hand->fingers;
    shape.bar = hand->bar;
  }
  return shape;
}

voiced_progression voice_progression(const progression_input& input,
                                     const move_weights& weights) {
  voiced_progression result;
  const std::size_t n = input.sequence.size();
  if (n == 0) return result;
  move_tables tables(input, weights);
  // togo(i, k): the cheapest way from chord i played in its shape k to the end, k's own cost
  // included; one flat table, since a long song has hundreds of thousands of chords.
  std::vector<std::size_t> first(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) first[i + 1] = first[i] + input.shapes[input.sequence[i]].size();
  std::vector<int> togo_table(first[n], unreachable);
  auto togo = [&](std::size_t i, std::size_t k) -> int& { return togo_table[first[i] + k]; };
  for (std::size_t i = n; i-- > 0;) {
    const int chord = input.sequence[i];
    const std::vector<voicing>& shapes = input.shapes[chord];
    if (i + 1 == n) {
      for (std::size_t k = 0; k < shapes.size(); ++k) togo(i, k) = shapes[k].cost;
      continue;
    }
    const int next = input.sequence[i + 1];
    const std::size_t count = input.shapes[next].size();
    const int* moves = tables.table_of(chord, next).data();
    const int* after = &togo(i + 1, 0);
    for (std::size_t k = 0; k < shapes.size(); ++k) {
      int rest = unreachable;
      for (std::size_t j = 0; j < count; ++j) rest = std::min(rest, moves[k * count + j] + after[j]);
      togo(i, k) = shapes[k].cost + rest;
    }
  }
  // Forward, taking at each chord the cheapest continuation, ties to the lower hand.
  result.picks.resize(n);
  result.moves.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const int chord = input.sequence[i];
    const std::vector<voicing>& shapes = input.shapes[chord];
    int best = -1;
    int best_cost = unreachable;
    int best_move = 0;
    for (std::size_t k = 0; k < shapes.size(); ++k) {
      const int shape = static_cast<int>(k);
      const int move = i == 0 ? tables.from_start(chord, shape)
                              : tables.move(input.sequence[i - 1], result.picks[i - 1], chord, shape);
      const int cost = move + togo(i, k);
      if (best < 0 || cost < best_cost || (cost == best_cost && wins_tie(shapes, shape, best))) {
        best = shape;
        best_cost = cost;
        best_move = move;
      }
    }
    result.picks[i] = best;
    result.moves[i] = best_move;
    result.total += best_move + shapes[best].cost;
  }
  return result;
}

int song_cost(const progression_input& input, const std::vector<int>& picks,
              const move_weights& weights) {
  int total = 0;
  for (std::size_t i = 0; i < input.sequence.size(); ++i) {
    const int chord = input.sequence[i];
    const voicing& shape = input.shapes[chord][picks[chord]];
    total += shape.cost;
    if (i == 0) {
      if (input.start) total += move_cost(*input.start, shape, weights);
    } else {
      const int before = input.sequence[i - 1];
      total += move_cost(input.shapes[before][picks[before]], shape, weights);
    }
  }
  return total;
}

namespace {

// The song's cost kept up from counts: how often each chord is played and how often each
// pair follows each other, so that a change of one chord's shape is weighed in a few steps.
class song_sum {
 public:
  song_sum(const progression_input& input, const move_weights& weights)
      : input_(input), tables_(input, weights), chords_(input.shapes.size()),
        played_(chords_, 0), follows_(chords_ * chords_, 0) {
    for (std::size_t i = 0; i < input.sequence.size(); ++i) {
      ++played_[input.sequence[i]];
      if (i > 0) ++follows_[index(input.sequence[i - 1], input.sequence[i])];
    }
  }

  // What chord `a` adds to the sum in shape `k`, the others as `picks` has them.
  int part_of(int a, int k, const std::vector<int>& picks) {
    int part = played_[a] * input_.shapes[a][k].cost;
    for (int b = 0; b < static_cast<int>(chords_); ++b) {
      const int kb = b == a ? k : picks[b];
      if (const int times = follows_[index(a, b)]; times > 0) {
        part += times * tables_.move(a, k, b, kb);
      }
      if (b == a) continue;
      if (const int times = follows_[index(b, a)]; times > 0) {
        part += times * tables_.move(b, kb, a, k);
      }
    }
    if (!input_.sequence.empty() && input_.sequence.front() == a) part += tables_.from_start(a, k);
    return part;
  }

  // Each chord's shape changed in turn to the one that lowers the sum most, until none does.
  void improve(std::vector<int>& picks) {
    for (int pass = 0; pass < 64; ++pass) {
      bool changed = false;
      for (int a = 0; a < static_cast<int>(chords_); ++a) {
        if (played_[a] == 0) continue;
        int best = picks[a];
        int best_part = part_of(a, best, picks);
        for (int k = 0; k < static_cast<int>(input_.shapes[a].size()); ++k) {
          const int part = part_of(a, k, picks);
          if (part < best_part) {
            best = k;
            best_part = part;
          }
        }
        if (best != picks[a]) {
          picks[a] = best;
          changed = true;
        }
      }
      if (!changed) return;
    }
  }

 private:
  std::size_t index(int a, int b) const { return static_cast<std::size_t>(a) * chords_ + b; }

  const progression_input& input_;
  move_tables tables_;
  std::size_t chords_;
  std::vector<int> played_;
  std::vector<int> follows_;
};

}  // namespace

voiced_song voice_song(const progression_input& input, const move_weights& weights) {
  const std::size_t chords = input.shapes.size();
  // From the chord-by-chord choice: each chord's most played shape, the earlier on a tie.
  const voiced_progression chain = voice_progression(input, weights);
  std::vector<std::map<int, int>> tally(chords);
  for (std::size_t i = 0; i < chain.picks.size(); ++i) ++tally[input.sequence[i]][chain.picks[i]];
  std::vector<int> from_chain(chords, 0);
  for (std::size_t a = 0; a < chords; ++a) {
    int most = 0;
    for (const auto& [shape, times] : tally[a]) {
      if (times > most) {
        most = times;
        from_chain[a] = shape;
      }
    }
  }
  std::vector<int> from_first(chords, 0);
  song_sum sum(input, weights);
  sum.improve(from_chain);
  sum.improve(from_first);
  const int chain_total = song_cost(input, from_chain, weights);
  const int first_total = song_cost(input, from_first, weights);
  if (first_total < chain_total) return {std::move(from_first), first_total};
  return {std::move(from_chain), chain_total};
}

chord_notes transposed(const chord_notes& chord, int semitones) {
  const int shift = ((semitones % 12) + 12) % 12;
  auto turn = [shift](pitch_class_set set) {
    return ((set << shift) | (set >> (12 - shift))) & ((1u << 12) - 1);
  };
  chord_notes out = chord;
  out.root = (chord.root + shift) % 12;
  out.tones = turn(chord.tones);
  out.may_omit = turn(chord.may_omit);
  if (chord.bass) out.bass = (*chord.bass + shift) % 12;
  return out;
}

}  // namespace zelkor::song
