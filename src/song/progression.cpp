// SPDX-License-Identifier: GPL-3.0-or-later
// The progression voicer: each chord's shapes, the moves between them, and the cheapest way.
#include "song/progression.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <numeric>
#include <utility>

#include "model/tunings.h"

namespace zelkor::song {
namespace {

constexpr int unreachable = std::numeric_limits<int>::max() / 4;

// The moves and the ways on kept in 16 bits by the common step of the chain (below).
constexpr int short_move_limit = 1 << 14;

// The moves between every shape of one chord and every shape of the next, worked out once
// for each pair of chords that follow each other (a song of 500 chords has a few dozen pairs).
class move_tables {
 public:
  move_tables(const progression_view& input, const move_weights& weights)
      : input_(input), weights_(weights), summaries_(input.shapes.size()),
        costs_(input.shapes.size()), lanes_(input.shapes.size()) {
    if (input.start) start_ = summarize(*input.start);
  }

  // The summaries of a chord's shapes, made on first use where the input has none.
  const std::vector<hand_summary>& summaries(int chord) {
    if (!input_.summaries.empty()) return *input_.summaries[chord];
    std::vector<hand_summary>& made = summaries_[chord];
    if (made.empty()) {
      made.reserve(input_.shapes[chord].size());
      for (const shape& one : input_.shapes[chord]) made.push_back(summarize(one));
    }
    return made;
  }

  // The own costs of a chord's shapes, side by side.
  const std::vector<int>& costs(int chord) {
    std::vector<int>& made = costs_[chord];
    if (made.empty()) {
      made.reserve(input_.shapes[chord].size());
      for (const shape& one : input_.shapes[chord]) made.push_back(one.cost);
    }
    return made;
  }

  // The least, over a shape of `a` and a shape of `b`, of their own costs and twice the move
  // between them.
  std::int64_t least_pair(int a, int b) {
    const std::size_t chords = input_.shapes.size();
    if (least_pairs_.empty()) least_pairs_.resize(chords * chords, -1);
    std::int64_t& least = least_pairs_[static_cast<std::size_t>(a) * chords + b];
    if (least < 0) {
      const std::vector<int>& table = table_of(a, b);
      const std::vector<int>& from = costs(a);
      const std::vector<int>& to = costs(b);
      least = std::numeric_limits<std::int64_t>::max();
      for (std::size_t l = 0; l < to.size(); ++l) {
        for (std::size_t k = 0; k < from.size(); ++k) {
          least = std::min<std::int64_t>(least, from[k] + 2 * std::int64_t{table[l * from.size() + k]} + to[l]);
        }
      }
    }
    return least;
  }

  // A chord's shapes in lanes, move_lanes to a block, made on first use.
  const std::vector<hand_lanes>& lanes(int chord) {
    std::vector<hand_lanes>& made = lanes_[chord];
    if (made.empty()) {
      const std::vector<hand_summary>& shapes = summaries(chord);
      made.reserve((shapes.size() + move_lanes - 1) / move_lanes);
      for (std::size_t first = 0; first < shapes.size(); first += move_lanes) {
        made.push_back(lanes_of(&shapes[first], shapes.size() - first));
      }
    }
    return made;
  }

  // The same moves in 16 bits, where both chords have shapes_per_chord shapes and every move
  // is below short_move_limit; nullptr otherwise.
  const std::int16_t* short_table_of(int a, int b) {
    const std::size_t chords = input_.shapes.size();
    if (short_tables_.empty()) short_tables_.resize(chords * chords);
    std::vector<std::int16_t>& made = short_tables_[static_cast<std::size_t>(a) * chords + b];
    if (made.empty()) {
      const std::vector<int>& table = table_of(a, b);
      const bool fits = table.size() == shapes_per_chord * shapes_per_chord &&
                        std::all_of(table.begin(), table.end(), [](int move) {
                          return move < short_move_limit;
                        });
      // One value, never a move, where it does not fit: the table is made once either way.
      if (!fits) {
        made.assign(1, -1);
      } else {
        made.resize(table.size());
        for (std::size_t at = 0; at < table.size(); ++at) made[at] = static_cast<std::int16_t>(table[at]);
      }
    }
    return made.size() == 1 ? nullptr : made.data();
  }

  // The move from shape `from` of chord `a` to shape `to` of chord `b`.
  int move(int a, int from, int b, int to) {
    const std::vector<int>& table = table_of(a, b);
    return table[static_cast<std::size_t>(to) * input_.shapes[a].size() + from];
  }

  // The move from the start shape to shape `to` of chord `b`; 0 without a start shape.
  int from_start(int b, int to) {
    if (!start_) return 0;
    return move_cost(*start_, summaries(b)[to], weights_);
  }

  // Every move from a shape of `a` (columns) to a shape of `b` (rows): the move from shape
  // `from` to shape `to` at [to * shapes of a + from], so that the step back of the chain
  // reads the moves into one shape of `b` side by side.
  const std::vector<int>& table_of(int a, int b) {
    const std::size_t chords = input_.shapes.size();
    if (tables_.empty()) tables_.resize(chords * chords);
    std::vector<int>& table = tables_[static_cast<std::size_t>(a) * chords + b];
    if (table.empty() && !lanes_can_weigh(weights_)) {
      // Weights too great for the lanes' 16 bits: one move at a time.
      const std::vector<hand_summary>& from = summaries(a);
      const std::vector<hand_summary>& to = summaries(b);
      table.resize(from.size() * to.size());
      for (std::size_t j = 0; j < to.size(); ++j) {
        for (std::size_t i = 0; i < from.size(); ++i) {
          table[j * from.size() + i] = move_cost(from[i], to[j], weights_);
        }
      }
    }
    if (table.empty()) {
      const std::vector<hand_summary>& from = summaries(a);
      const std::vector<hand_lanes>& to = lanes(b);
      const std::size_t columns = from.size();
      table.resize(columns * input_.shapes[b].size());
      std::array<int, move_lanes> row{};
      for (std::size_t i = 0; i < columns; ++i) {
        for (std::size_t block = 0; block < to.size(); ++block) {
          move_costs(from[i], to[block], weights_, row.data());
          for (std::size_t j = 0; j < static_cast<std::size_t>(to[block].count); ++j) {
            table[(block * move_lanes + j) * columns + i] = row[j];
          }
        }
      }
    }
    return table;
  }

 private:
  const progression_view& input_;
  const move_weights& weights_;
  std::vector<std::vector<hand_summary>> summaries_;
  std::vector<std::vector<int>> costs_;
  std::vector<std::vector<hand_lanes>> lanes_;
  std::optional<hand_summary> start_;
  std::vector<std::vector<int>> tables_;  // by a * chords + b; empty until asked for
  std::vector<std::int64_t> least_pairs_;  // by a * chords + b; -1 until asked for
  std::vector<std::vector<std::int16_t>> short_tables_;  // by a * chords + b
};

// Whether shape `a` wins a tie against shape `b` of the same chord: the lower hand position,
// then the one earlier in the list.
bool wins_tie(const std::vector<hand_summary>& shapes, int a, int b) {
  const int pa = shapes[a].position;
  const int pb = shapes[b].position;
  return pa != pb ? pa < pb : a < b;
}

// The finder's shapes of a chord with the root (the slash bass) lowest, or all of them where
// none has; with `first` above 0 only the first that many of them. A song is voiced again and
// again as the player tries capos and positions, and its chords recur from song to song: the
// lists are kept, up to a few hundred chords, so that each chord is looked up once.
using kept_key = std::tuple<int, pitch_class_set, pitch_class_set, int, std::string, int, int>;
std::mutex kept_guard;
std::map<kept_key, std::vector<shape>> kept_shapes;

std::vector<shape> finder_shapes(const chord_notes& chord, const instrument& strings,
                                 int highest_fret, int first = 0) {
  const kept_key wanted{chord.root, chord.tones, chord.may_omit, chord.bass.value_or(-1),
                        tuning_text(strings) + '/' + std::to_string(strings.fret_count),
                        highest_fret, first};
  {
    const std::lock_guard<std::mutex> lock(kept_guard);
    if (const auto at = kept_shapes.find(wanted); at != kept_shapes.end()) return at->second;
  }
  const fret_range frets{progression_frets.from, highest_fret};
  // The finder lists the root-low shapes first: its first `first` of them, or where there are
  // none the first of the others.
  instrument_search found =
      first > 0 ? find_first_voicings_on(chord, strings, frets, static_cast<std::size_t>(first))
                : find_voicings_on(chord, strings, frets);
  const auto bass_first = [](const shape& v) { return v.bass_first; };
  std::vector<shape> shapes;
  if (std::all_of(found.voicings.begin(), found.voicings.end(), bass_first) ||
      std::none_of(found.voicings.begin(), found.voicings.end(), bass_first)) {
    shapes = std::move(found.voicings);
  } else {
    shapes.reserve(found.voicings.size());
    for (const shape& v : found.voicings) {
      if (v.bass_first) shapes.push_back(v);
    }
  }
  const std::lock_guard<std::mutex> lock(kept_guard);
  if (kept_shapes.size() >= 512) kept_shapes.clear();
  kept_shapes.emplace(wanted, shapes);
  return shapes;
}

// The points a shape's muted strings add to its own cost for a progression. On an instrument
// strummed across every string a shape that mutes one is a fragment of a chord (the ukulele's
// Am x000 of 2000), which the finder's ranking, counting sounding strings as the guitar's, holds
// barely dearer. A guitar, which ranks by its bass, is strummed from the bass string a shape
// sounds to the thinnest: its players leave bass strings out as a matter of course, but a shape
// that mutes the thinnest string (G 32000x of 320003, 32003x of 320033) has the hand damp it
// through every stroke, which no chord book asks for a strummed chord.
int fragment_points(const shape& v, const instrument& strings, const move_weights& w) {
  if (strings.ranks_by_bass) {
    return v.frets.count > 0 && v.frets[1] == muted ? w.muted_thin_string : 0;  // string 1, the thinnest
  }
  int muted_strings = 0;
  for (int s = 1; s <= v.frets.count; ++s) muted_strings += v.frets[s] == muted ? 1 : 0;
  return w.per_muted_string * muted_strings;
}

// Whether the guitar finder's order (cost first within the root-low shapes) is the voicer's:
// no points of the player's choices move the shapes about.
bool in_finder_order(const instrument& strings, const voicer_choices& choices) {
  return !choices.position && !choices.prefer_open && strings == standard_guitar;
}

// Stable: equal costs keep the finder's order.
void by_cost(std::vector<shape>& shapes) {
  std::stable_sort(shapes.begin(), shapes.end(),
                   [](const shape& a, const shape& b) { return a.cost < b.cost; });
}

}  // namespace

void forget_kept_shapes() {
  const std::lock_guard<std::mutex> lock(kept_guard);
  kept_shapes.clear();
}

std::vector<shape> shapes_to_choose(const chord_notes& chord, const instrument& strings,
                                    const voicer_choices& choices, int highest_fret, int count) {
  if (highest_fret < 0 || count <= 0) return {};
  const move_weights& w = choices.weights;
  // In the finder's order its first `count` are the shapes, and the others need not be ranked.
  // A shape among them that mutes the thin E then carries its points, which only move it down
  // the list. Elsewhere every shape is weighed with its points.
  if (in_finder_order(strings, choices)) {
    std::vector<shape> shapes = finder_shapes(chord, strings, highest_fret, count);
    for (shape& v : shapes) v.cost += fragment_points(v, strings, w);
    by_cost(shapes);
    return shapes;
  }
  std::vector<shape> shapes = finder_shapes(chord, strings, highest_fret);
  for (shape& v : shapes) {
    if (choices.position) {
      v.cost += w.per_fret_from_wanted * std::abs(hand_position(v) - *choices.position);
    }
    if (choices.prefer_open && !sounds_open_string(v)) v.cost += w.not_open;
    v.cost += fragment_points(v, strings, w);
  }
  by_cost(shapes);
  if (shapes.size() > static_cast<std::size_t>(count)) shapes.resize(static_cast<std::size_t>(count));
  return shapes;
}

std::optional<int> least_cost_to_choose(const chord_notes& chord, const instrument& strings,
                                        const voicer_choices& choices, int highest_fret) {
  if (highest_fret < 0) return std::nullopt;
  // The first shape's own cost: the muted thin E's points only ever add to it.
  if (in_finder_order(strings, choices)) {
    const std::vector<shape> first = finder_shapes(chord, strings, highest_fret, 1);
    if (first.empty()) return std::nullopt;
    return first.front().cost;
  }
  const std::vector<shape> shapes = shapes_to_choose(chord, strings, choices, highest_fret);
  if (shapes.empty()) return std::nullopt;
  return shapes.front().cost;
}

shape given_shape(const string_frets& frets, const instrument& strings,
                  const std::optional<chord_notes>& chord) {
  const fret_range anywhere{0, highest_voicing_fret};
  if (chord) {
    if (std::optional<shape> checked = check_voicing_on(*chord, frets, strings, anywhere)) {
      return *checked;
    }
  }
  if (std::optional<shape> fingered = fingers_on(frets, strings)) return *fingered;
  shape plain;
  plain.frets = frets;
  return plain;
}

shape given_shape(const fingering& frets, const std::optional<chord_notes>& chord) {
  return given_shape(frets_on_guitar(frets), standard_guitar, chord);
}

namespace {

// One step back between two chords of shapes_per_chord shapes each, the most common step: with
// the sizes fixed, the moves into each shape of the next chord side by side and in 16 bits,
// the compiler keeps the sixteen running minima in two vector registers. The ways on from the
// next chord are counted from the cheapest of them and held below short_move_limit: one held
// there costs at least as much as the way through the cheapest, whose move is below the limit,
// so no minimum changes; every sum stays below 2 * short_move_limit.
void full_step(const std::int16_t* moves, const int* after, const int* own, int* out) {
  constexpr std::size_t n = shapes_per_chord;
  int cheapest = after[0];
  for (std::size_t j = 1; j < n; ++j) cheapest = after[j] < cheapest ? after[j] : cheapest;
  std::array<std::int16_t, n> then;
  for (std::size_t j = 0; j < n; ++j) {
    const int above = after[j] - cheapest;
    then[j] = static_cast<std::int16_t>(above < short_move_limit ? above : short_move_limit);
  }
  std::array<std::int16_t, n> rest;
  for (std::size_t k = 0; k < n; ++k) rest[k] = static_cast<std::int16_t>(moves[k] + then[0]);
  for (std::size_t j = 1; j < n; ++j) {
    for (std::size_t k = 0; k < n; ++k) {
      const std::int16_t through = static_cast<std::int16_t>(moves[j * n + k] + then[j]);
      rest[k] = through < rest[k] ? through : rest[k];
    }
  }
  for (std::size_t k = 0; k < n; ++k) out[k] = own[k] + cheapest + rest[k];
}

// Whether the least cost of the whole way, counted twice as in voice_chain, reaches `twice`:
// asked first with no move (each pair of chords at their cheapest shapes), then with the
// moves of the pairs of chords that follow each other most often, then less often, so that
// a capo that cannot win is given up before the moves of every pair are weighed.
bool whole_bound_reaches(const progression_view& input, move_tables& tables, std::int64_t twice) {
  const std::size_t chords = input.shapes.size();
  std::vector<std::int64_t> cheapest(chords);
  for (std::size_t chord = 0; chord < chords; ++chord) {
    const std::vector<int>& own = tables.costs(static_cast<int>(chord));
    cheapest[chord] = own.empty() ? 0 : *std::min_element(own.begin(), own.end());
  }
  // How often each pair follows each other, by a * chords + b: in the pairs' order.
  std::vector<std::int64_t> follows(chords * chords, 0);
  for (std::size_t i = 1; i < input.sequence.size(); ++i) {
    ++follows[static_cast<std::size_t>(input.sequence[i - 1]) * chords + input.sequence[i]];
  }
  std::int64_t least = cheapest[input.sequence.front()] + cheapest[input.sequence.back()];
  std::vector<std::pair<std::int64_t, std::pair<int, int>>> by_times;
  for (std::size_t at = 0; at < follows.size(); ++at) {
    if (follows[at] == 0) continue;
    const int a = static_cast<int>(at / chords);
    const int b = static_cast<int>(at % chords);
    least += follows[at] * (cheapest[a] + cheapest[b]);
    by_times.push_back({follows[at], {a, b}});
  }
  if (least >= twice) return true;
  // Most often first, ties in the pairs' order: the answer is the same in any order.
  std::stable_sort(by_times.begin(), by_times.end(),
                   [](const auto& x, const auto& y) { return x.first > y.first; });
  for (const auto& [times, pair] : by_times) {
    const auto [a, b] = pair;
    least += times * (tables.least_pair(a, b) - cheapest[a] - cheapest[b]);
    if (least >= twice) return true;
  }
  return false;
}

voiced_progression voice_chain(const progression_view& input, move_tables& tables,
                               int give_up_at) {
  voiced_progression result;
  const std::size_t n = input.sequence.size();
  if (n == 0) return result;
  // What every way costs at least, counted twice so that it stays whole: each chord's own cost
  // counted once with the move into it and once with the move out of it (the first chord's
  // and the last's once more on their own). Twice a way's cost up to chord i and on from its
  // shape k there is so the cheapest own cost of the first chord, plus for each two chords
  // before i that follow each other the cheapest pair of their shapes with twice the move
  // between them, plus 2 togo(i, k) less k's own cost. Once the least of that reaches twice
  // give_up_at, the search is over.
  const bool bounded = give_up_at != std::numeric_limits<int>::max();
  if (bounded && whole_bound_reaches(input, tables, 2 * std::int64_t{give_up_at})) {
    result.given_up = true;
    return result;
  }
  std::vector<std::int64_t> before;  // twice the least up to chord i, its own cost left out
  // togo(i, k): the cheapest way from chord i played in its shape k to the end, k's own cost
  // included; one flat table, since a long song has hundreds of thousands of chords. Each
  // entry is written before it is read, so the table starts unfilled.
  std::vector<std::size_t> first(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) first[i + 1] = first[i] + input.shapes[input.sequence[i]].size();
  const std::unique_ptr<int[]> togo_table = std::make_unique_for_overwrite<int[]>(first[n]);
  auto togo = [&](std::size_t i, std::size_t k) -> int& { return togo_table[first[i] + k]; };
  if (bounded) {
    before.resize(n);
    const std::vector<int>& first_costs = tables.costs(input.sequence[0]);
    before[0] = *std::min_element(first_costs.begin(), first_costs.end());
    for (std::size_t i = 1; i < n; ++i) {
      before[i] = before[i - 1] + tables.least_pair(input.sequence[i - 1], input.sequence[i]);
    }
  }
  for (std::size_t i = n; i-- > 0;) {
    const int chord = input.sequence[i];
    const std::vector<int>& own = tables.costs(chord);
    const std::size_t rows = own.size();
    if (i + 1 == n) {
      std::copy(own.begin(), own.end(), &togo(i, 0));
    } else {
      const int next = input.sequence[i + 1];
      const std::size_t count = input.shapes[next].size();
      const int* moves = tables.table_of(chord, next).data();
      const int* after = &togo(i + 1, 0);
      const std::int16_t* short_moves =
          rows == shapes_per_chord && count == shapes_per_chord ? tables.short_table_of(chord, next)
                                                                : nullptr;
      if (short_moves != nullptr) {
        full_step(short_moves, after, own.data(), &togo(i, 0));
      } else {
        for (std::size_t k = 0; k < rows; ++k) {
          int rest = unreachable;
          for (std::size_t j = 0; j < count; ++j) rest = std::min(rest, moves[j * rows + k] + after[j]);
          togo(i, k) = own[k] + rest;
        }
      }
    }
    if (bounded) {
      std::int64_t least = std::numeric_limits<std::int64_t>::max();
      for (std::size_t k = 0; k < rows; ++k) {
        least = std::min<std::int64_t>(least, 2 * std::int64_t{togo(i, k)} - own[k]);
      }
      if (before[i] + least >= 2 * std::int64_t{give_up_at}) {
        result.given_up = true;
        return result;
      }
    }
  }
  // Forward, taking at each chord the cheapest continuation, ties to the lower hand.
  result.picks.resize(n);
  result.moves.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const int chord = input.sequence[i];
    const std::vector<shape>& shapes = input.shapes[chord];
    int best = -1;
    int best_cost = unreachable;
    int best_move = 0;
    const std::vector<hand_summary>& summaries = tables.summaries(chord);
    // The moves from the shape before: every `rows`-th of the table, from its pick on.
    const int* moves = nullptr;
    std::size_t rows = 0;
    if (i > 0) {
      const int was = input.sequence[i - 1];
      rows = input.shapes[was].size();
      moves = tables.table_of(was, chord).data() + result.picks[i - 1];
    }
    for (std::size_t k = 0; k < shapes.size(); ++k) {
      const int pick = static_cast<int>(k);
      const int move = i == 0 ? tables.from_start(chord, pick) : moves[k * rows];
      const int cost = move + togo(i, k);
      if (best < 0 || cost < best_cost || (cost == best_cost && wins_tie(summaries, pick, best))) {
        best = pick;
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

}  // namespace

namespace {

// The input read in place.
progression_view view_of(const progression_input& input) {
  progression_view view;
  view.shapes.lists.reserve(input.shapes.size());
  for (const std::vector<shape>& shapes : input.shapes) view.shapes.lists.push_back(&shapes);
  view.sequence = input.sequence;
  if (input.start) view.start = &*input.start;
  return view;
}

}  // namespace

voiced_progression voice_progression(const progression_view& input,
                                     const move_weights& weights, int give_up_at) {
  move_tables tables(input, weights);
  return voice_chain(input, tables, give_up_at);
}

voiced_progression voice_progression(const progression_input& input,
                                     const move_weights& weights, int give_up_at) {
  return voice_progression(view_of(input), weights, give_up_at);
}

int song_cost(const progression_input& input, const std::vector<int>& picks,
              const move_weights& weights) {
  int total = 0;
  for (std::size_t i = 0; i < input.sequence.size(); ++i) {
    const int chord = input.sequence[i];
    const shape& played = input.shapes[chord][picks[chord]];
    total += played.cost;
    if (i == 0) {
      if (input.start) total += move_cost(*input.start, played, weights);
    } else {
      const int before = input.sequence[i - 1];
      total += move_cost(input.shapes[before][picks[before]], played, weights);
    }
  }
  return total;
}

namespace {

// The song's cost kept up from counts: how often each chord is played and how often each
// pair follows each other, so that a change of one chord's shape is weighed in a few steps.
class song_sum {
 public:
  song_sum(const progression_view& input, move_tables& tables)
      : input_(input), tables_(tables), chords_(input.shapes.size()),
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

  // The whole sum for one shape per chord.
  int total(const std::vector<int>& picks) {
    int sum = 0;
    for (int a = 0; a < static_cast<int>(chords_); ++a) {
      if (played_[a] == 0) continue;
      sum += played_[a] * input_.shapes[a][picks[a]].cost;
      for (int b = 0; b < static_cast<int>(chords_); ++b) {
        if (const int times = follows_[index(a, b)]; times > 0) {
          sum += times * tables_.move(a, picks[a], b, picks[b]);
        }
      }
    }
    if (!input_.sequence.empty()) {
      const int first = input_.sequence.front();
      sum += tables_.from_start(first, picks[first]);
    }
    return sum;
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

  const progression_view& input_;
  move_tables& tables_;
  std::size_t chords_;
  std::vector<int> played_;
  std::vector<int> follows_;
};

}  // namespace

voiced_song voice_song(const progression_input& input, const move_weights& weights,
                       int give_up_at) {
  return voice_song(view_of(input), weights, give_up_at);
}

voiced_song voice_song(const progression_view& input, const move_weights& weights,
                       int give_up_at) {
  const std::size_t chords = input.shapes.size();
  // From the chord-by-chord choice: each chord's most played shape, the earlier on a tie. One
  // shape per chord never costs less than the chord-by-chord choice.
  move_tables tables(input, weights);
  const voiced_progression chain = voice_chain(input, tables, give_up_at);
  if (chain.given_up) return {{}, 0, true};
  std::vector<std::map<int, int>> tally(chords);
  for (std::size_t i = 0; i < chain.picks.size(); ++i) ++tally[input.sequence[i]][chain.picks[i]];
  std::vector<int> from_chain(chords, 0);
  for (std::size_t a = 0; a < chords; ++a) {
    int most = 0;
    for (const auto& [pick, times] : tally[a]) {
      if (times > most) {
        most = times;
        from_chain[a] = pick;
      }
    }
  }
  std::vector<int> from_first(chords, 0);
  song_sum sum(input, tables);
  sum.improve(from_chain);
  sum.improve(from_first);
  const int chain_total = sum.total(from_chain);
  const int first_total = sum.total(from_first);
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
