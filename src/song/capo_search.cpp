// SPDX-License-Identifier: GPL-3.0-or-later
// Voicing at each capo, with the shapes of each chord looked up once.
#include "song/capo_search.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <utility>

namespace zelkor::song {
namespace {

// A sounding chord's shapes, and their summaries once a capo that plays it is voiced.
struct found_shapes {
  chord_notes chord;
  int highest = 0;
  std::vector<shape> shapes;
  std::vector<hand_summary> summaries;  // empty until asked for
};

// Each sounding chord's shapes, found once however often the capo search asks for them. The
// entries stay where they are as others come in, since the capos' inputs read them in place.
class shape_cache {
 public:
  shape_cache(const instrument& strings, const voicer_choices& choices)
      : strings_(strings), choices_(choices) {}

  // The shapes of the chord played from a capo at `capo`: within frets 0..12 from the capo
  // and on the instrument's frets.
  found_shapes& shapes_of(const chord_notes& chord, int capo) {
    const int highest = highest_at(capo);
    if (found_shapes* found = found_at(chord, highest)) return *found;
    found_.push_back({chord, highest, shapes_to_choose(chord, strings_, choices_, highest), {}});
    return found_.back();
  }

  // A cost that none of those shapes goes below: the cheapest of them where they are found
  // already, else what the finder's first shape alone gives, which takes a fraction of the
  // work; nullopt when the chord has no shape there.
  std::optional<int> least_cost_of(const chord_notes& chord, int capo) {
    const int highest = highest_at(capo);
    if (const found_shapes* found = found_at(chord, highest)) return cheapest_cost(found->shapes);
    return least_cost_to_choose(chord, strings_, choices_, highest);
  }

  // The cost of the cheapest of the shapes, nullopt for none.
  static std::optional<int> cheapest_cost(const std::vector<shape>& shapes) {
    if (shapes.empty()) return std::nullopt;
    return std::min_element(shapes.begin(), shapes.end(),
                            [](const shape& a, const shape& b) { return a.cost < b.cost; })
        ->cost;
  }

 private:
  int highest_at(int capo) const { return std::min(progression_frets.to, strings_.fret_count - capo); }

  found_shapes* found_at(const chord_notes& chord, int highest) {
    for (found_shapes& found : found_) {
      if (found.chord == chord && found.highest == highest) return &found;
    }
    return nullptr;
  }

  const instrument& strings_;
  const voicer_choices& choices_;
  std::deque<found_shapes> found_;
};

int pitch_class(int value) { return ((value % 12) + 12) % 12; }

// The given frets as the player reads them from capo `capo`; nullopt when a string would lie
// below the capo.
std::optional<string_frets> from_capo(const string_frets& frets, int capo) {
  string_frets out = frets;
  for (int s = 1; s <= frets.count; ++s) {
    if (frets[s] == muted) continue;
    out[s] = frets[s] - capo;
    if (out[s] < 0) return std::nullopt;
  }
  return out;
}

// The chords at capo `capo`: each one's shapes, or nullopt when one has none there. The
// found shapes are read in the cache; a given shape is held here.
struct capo_input {
  std::vector<const std::vector<shape>*> shapes;            // per distinct chord
  std::vector<const std::vector<hand_summary>*> summaries;  // per distinct chord
  std::deque<std::vector<shape>> given;                     // the given shapes' lists
  std::deque<std::vector<hand_summary>> given_summaries;
  std::optional<shape> start;
  std::vector<std::string> names;
  int bound = 0;  // no way of playing them costs less: the cheapest shapes, no moves
};

// The chords at the capo; with `bound_only`, only the bound, as the capo search needs for
// every capo before it voices any.
std::optional<capo_input> input_at(const voicing_request& request, int capo, shape_cache& cache,
                                   bool bound_only = false) {
  capo_input at;
  std::vector<int> cheapest;
  for (const written_chord& chord : request.chords) {
    std::optional<chord_notes> heard;
    if (chord.sounding) heard = transposed(standard::notes_of(*chord.sounding), -capo);
    if (chord.given) {
      const std::optional<string_frets> frets = from_capo(*chord.given, capo);
      if (!frets || frets->count != request.strings.count) return std::nullopt;
      shape given = given_shape(*frets, request.strings, heard);
      cheapest.push_back(given.cost);
      if (!bound_only) {
        at.given_summaries.push_back({summarize(given)});
        at.given.push_back({std::move(given)});
        at.shapes.push_back(&at.given.back());
        at.summaries.push_back(&at.given_summaries.back());
      }
    } else {
      if (!heard) return std::nullopt;
      if (bound_only) {
        const std::optional<int> least = cache.least_cost_of(*heard, capo);
        if (!least) return std::nullopt;
        cheapest.push_back(*least);
        continue;
      }
      found_shapes& found = cache.shapes_of(*heard, capo);
      const std::vector<shape>& shapes = found.shapes;
      const std::optional<int> least = shape_cache::cheapest_cost(shapes);
      if (!least) return std::nullopt;
      cheapest.push_back(*least);
      if (found.summaries.empty()) {
        found.summaries.reserve(shapes.size());
        for (const shape& v : shapes) found.summaries.push_back(summarize(v));
      }
      at.shapes.push_back(&shapes);
      at.summaries.push_back(&found.summaries);
    }
    if (!bound_only) {
      at.names.push_back(chord.sounding
                             ? standard::spell_symbol(transposed_symbol(*chord.sounding, -capo))
                             : chord.name);
    }
  }
  at.bound = request.choices.weights.per_capo_fret * capo;
  for (const int chord : request.sequence) at.bound += cheapest[chord];
  if (bound_only) return at;
  if (request.start) at.start = given_shape(*request.start, request.strings);
  return at;
}

// The chords voiced at the capo; nullopt when the search found that nothing there costs less
// than give_up_at.
std::optional<voiced_chords> voice_at(const voicing_request& request, int capo, capo_input at,
                                      int give_up_at = std::numeric_limits<int>::max()) {
  progression_view input;
  input.shapes.lists = at.shapes;
  input.sequence = request.sequence;
  if (at.start) input.start = &*at.start;
  input.summaries = at.summaries;
  const move_weights& weights = request.choices.weights;
  voiced_chords result;
  result.capo = capo;
  result.names = std::move(at.names);
  const int capo_points = weights.per_capo_fret * capo;
  const int limit = give_up_at == std::numeric_limits<int>::max() ? give_up_at : give_up_at - capo_points;
  if (request.one_shape_per_chord) {
    const voiced_song song = voice_song(input, weights, limit);
    if (song.given_up) return std::nullopt;
    std::vector<hand_summary> summaries;
    for (std::size_t chord = 0; chord < input.shapes.size(); ++chord) {
      summaries.push_back(summarize(input.shapes[chord][song.picks[chord]]));
    }
    const std::optional<hand_summary> start =
        input.start ? std::optional<hand_summary>(summarize(*input.start)) : std::nullopt;
    for (std::size_t i = 0; i < input.sequence.size(); ++i) {
      const int chord = input.sequence[i];
      result.shapes.push_back(input.shapes[chord][song.picks[chord]]);
      const hand_summary* before = i > 0 ? &summaries[input.sequence[i - 1]] : start ? &*start : nullptr;
      result.moves.push_back(before != nullptr ? move_cost(*before, summaries[chord], weights) : 0);
    }
    result.total = song.total;
  } else {
    const voiced_progression chain = voice_progression(input, weights, limit);
    if (chain.given_up) return std::nullopt;
    for (std::size_t i = 0; i < input.sequence.size(); ++i) {
      result.shapes.push_back(input.shapes[input.sequence[i]][chain.picks[i]]);
    }
    result.moves = chain.moves;
    result.total = chain.total;
  }
  result.total += capo_points;
  return result;
}

}  // namespace

standard::chord_symbol transposed_symbol(const standard::chord_symbol& symbol, int semitones) {
  standard::chord_symbol out = symbol;
  out.root = pitch_class(symbol.root + semitones);
  if (symbol.bass) out.bass = pitch_class(*symbol.bass + semitones);
  // The letters belonged to the chord as typed; the moved chord takes the spelling's.
  out.root_letter.reset();
  out.bass_letter.reset();
  return out;
}

std::optional<voiced_chords> voice_chords(const voicing_request& request) {
  shape_cache cache(request.strings, request.choices);
  if (request.capo) {
    std::optional<capo_input> at = input_at(request, *request.capo, cache);
    if (!at) return std::nullopt;
    return voice_at(request, *request.capo, std::move(*at));
  }
  // Every capo's shapes first, then the capos voiced from the most promising on: one whose
  // cheapest shapes alone already cost more than the best found cannot win.
  // The bounds alone first: the shapes are copied, and the names spelled, only for the capos
  // voiced.
  std::vector<std::pair<int, int>> capos;  // capo, bound
  for (int capo = 0; capo <= highest_capo; ++capo) {
    if (std::optional<capo_input> at = input_at(request, capo, cache, true)) {
      capos.emplace_back(capo, at->bound);
    }
  }
  std::stable_sort(capos.begin(), capos.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  std::optional<voiced_chords> best;
  for (const auto& [capo, bound] : capos) {
    // To win, a capo must cost less than the best, or as much from a lower capo.
    const int give_up_at = !best ? std::numeric_limits<int>::max()
                                 : best->total + (capo < best->capo ? 1 : 0);
    if (bound >= give_up_at) continue;
    std::optional<voiced_chords> here =
        voice_at(request, capo, std::move(*input_at(request, capo, cache)), give_up_at);
    if (here && (!best || here->total < best->total ||
                 (here->total == best->total && here->capo < best->capo))) {
      best = std::move(here);
    }
  }
  return best;
}

}  // namespace zelkor::song
