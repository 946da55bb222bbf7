// SPDX-License-Identifier: GPL-3.0-or-later
// Voicing at each capo, with the shapes of each chord looked up once.
#include "song/capo_search.h"

#include <utility>

namespace zelkor::song {
namespace {

// Each sounding chord's shapes, found once however often the capo search asks for them.
class shape_cache {
 public:
  explicit shape_cache(const voicer_choices& choices) : choices_(choices) {}

  const std::vector<voicing>& shapes_of(const chord_notes& chord) {
    for (const auto& [notes, shapes] : found_) {
      if (notes == chord) return shapes;
    }
    found_.emplace_back(chord, shapes_to_choose(chord, choices_));
    return found_.back().second;
  }

 private:
  const voicer_choices& choices_;
  std::vector<std::pair<chord_notes, std::vector<voicing>>> found_;
};

int pitch_class(int value) { return ((value % 12) + 12) % 12; }

// The given frets as the player reads them from capo `capo`; nullopt when a string would lie
// below the capo.
std::optional<fingering> from_capo(const fingering& frets, int capo) {
  fingering out = frets;
  for (int s = 1; s <= string_count; ++s) {
    if (frets[s] == muted) continue;
    out[s] = frets[s] - capo;
    if (out[s] < 0) return std::nullopt;
  }
  return out;
}

std::optional<voiced_chords> voice_at(const voicing_request& request, int capo,
                                      shape_cache& cache) {
  progression_input input;
  voiced_chords result;
  result.capo = capo;
  for (const written_chord& chord : request.chords) {
    std::optional<chord_notes> heard;
    if (chord.sounding) heard = transposed(standard::notes_of(*chord.sounding), -capo);
    if (chord.given) {
      const std::optional<fingering> frets = from_capo(*chord.given, capo);
      if (!frets) return std::nullopt;
      input.shapes.push_back({given_shape(*frets, heard)});
    } else {
      if (!heard) return std::nullopt;
      const std::vector<voicing>& shapes = cache.shapes_of(*heard);
      if (shapes.empty()) return std::nullopt;
      input.shapes.push_back(shapes);
    }
    result.names.push_back(chord.sounding
                               ? standard::spell_symbol(transposed_symbol(*chord.sounding, -capo))
                               : chord.name);
  }
  input.sequence = request.sequence;
  if (request.start) input.start = given_shape(*request.start);
  const move_weights& weights = request.choices.weights;
  std::vector<int> picks;  // per chord played
  if (request.one_shape_per_chord) {
    const voiced_song song = voice_song(input, weights);
    for (const int chord : input.sequence) picks.push_back(song.picks[chord]);
  } else {
    picks = voice_progression(input, weights).picks;
  }
  for (std::size_t i = 0; i < picks.size(); ++i) {
    const voicing& shape = input.shapes[input.sequence[i]][picks[i]];
    int move = 0;
    if (i > 0) {
      move = move_cost(result.shapes.back(), shape, weights);
    } else if (input.start) {
      move = move_cost(*input.start, shape, weights);
    }
    result.shapes.push_back(shape);
    result.moves.push_back(move);
    result.total += shape.cost + move;
  }
  result.total += weights.per_capo_fret * capo;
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
  shape_cache cache(request.choices);
  if (request.capo) return voice_at(request, *request.capo, cache);
  std::optional<voiced_chords> best;
  for (int capo = 0; capo <= highest_capo; ++capo) {
    std::optional<voiced_chords> here = voice_at(request, capo, cache);
    if (here && (!best || here->total < best->total)) best = std::move(here);
  }
  return best;
}

}  // namespace zelkor::song
