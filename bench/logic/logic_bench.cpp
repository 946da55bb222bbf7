// SPDX-License-Identifier: GPL-3.0-or-later
// Timings of the chord logic: building from names, naming fingerings, rendering layouts, and
// the command line's batch namer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "construct/fingering_builder.h"
#include "construct/parser.h"
#include "export/layouts.h"
#include "recognize/recognizer.h"
#include "standard/namer.h"
#include "standard/symbol.h"
#include "model/tunings.h"
#include "voicing/classic_chord.h"
#include "song/capo_search.h"
#include "voicing/instrument_voicings.h"
#include "voicing/voicing.h"

namespace {

using namespace zelkor;

// Fingerings of every kind, each string muted or at a fret 0..24, the same in every run.
const std::vector<fingering>& random_fingerings() {
  static const std::vector<fingering> pool = [] {
    std::mt19937 random(1251);
    std::uniform_int_distribution<int> fret(-1, 24);
    std::vector<fingering> frets(4096);
    for (fingering& f : frets) {
      for (int s = 1; s <= string_count; ++s) f[s] = fret(random);
    }
    return frets;
  }();
  return pool;
}

void parse_and_build_combo_entries(benchmark::State& state) {
  const auto names = combo_entries();
  for (auto _ : state) {
    for (const std::string& name : names) {
      const std::optional<parsed_chord> parsed = parse_chord_name(name);
      built_fingering built = build_fingering(parsed->tones, 0);
      benchmark::DoNotOptimize(built);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(parse_and_build_combo_entries);

// The direct recognizer that the table is made from: twelve roots times sixteen rows, then the
// chord text of the names.
void recognize_direct(benchmark::State& state) {
  const bool incomplete = state.range(0) != 0;
  const std::vector<fingering>& pool = random_fingerings();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = chord_text_of(recognize_chord(pool[i++ % pool.size()], incomplete));
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(recognize_direct)->ArgName("incomplete")->Arg(0)->Arg(1);

// The same answers looked up in the table of all pitch-class sets.
void name_chord_table(benchmark::State& state) {
  const bool incomplete = state.range(0) != 0;
  const std::vector<fingering>& pool = random_fingerings();
  benchmark::DoNotOptimize(name_chord(pool[0], incomplete));  // the table is made before timing
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(name_chord(pool[i++ % pool.size()], incomplete));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(name_chord_table)->ArgName("incomplete")->Arg(0)->Arg(1);

void render(benchmark::State& state) {
  const auto which = static_cast<layout>(state.range(0));
  const std::vector<fingering>& pool = random_fingerings();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(render_layout(which, "Am7", pool[i++ % pool.size()]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(render)
    ->ArgName("layout")
    ->Arg(static_cast<int>(layout::text))
    ->Arg(static_cast<int>(layout::reduced))
    ->Arg(static_cast<int>(layout::full));

// The 300,000 lines that both batch namers read, six frets each.
const std::string& batch_input() {
  static const std::string input = [] {
    const std::vector<fingering>& pool = random_fingerings();
    std::string text;
    for (int line = 0; line < 300000; ++line) {
      const fingering& f = pool[line % pool.size()];
      for (int s = 1; s <= string_count; ++s) {
        if (s > 1) text += ' ';
        text += f[s] == muted ? std::string("x") : std::to_string(f[s]);
      }
      text += '\n';
    }
    return text;
  }();
  return input;
}

// The standard dictionary: reading every spelling and alias form as a chord symbol.
void standard_parse_symbols(benchmark::State& state) {
  const char* names[] = {"C",        "Bbmaj7", "F#m7b5", "Am/G", "D/F#",   "C6/9",
                         "Cm(maj7)", "C♯m7♭5", "CΔ9",    "G13",  "Ebdim7", "Cxyz"};
  for (auto _ : state) {
    for (const char* name : names) benchmark::DoNotOptimize(standard::parse_symbol(name));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(names)));
}
BENCHMARK(standard_parse_symbols);

// Ranking the names of one fingering by searching every type on every root, as the table is
// made.
void standard_rank_direct(benchmark::State& state) {
  const std::vector<fingering>& pool = random_fingerings();
  std::size_t i = 0;
  for (auto _ : state) {
    const fingering& f = pool[i++ % pool.size()];
    const std::optional<int> lowest = standard::lowest_pitch_class(f);
    if (lowest) benchmark::DoNotOptimize(standard::rank_names(sounding_set(f), *lowest));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(standard_rank_direct);

// The same answers from the table of every set and lowest note.
void standard_name_table(benchmark::State& state) {
  const std::vector<fingering>& pool = random_fingerings();
  benchmark::DoNotOptimize(standard::name_standard(pool[0]));  // the table is made before timing
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(standard::name_standard(pool[i++ % pool.size()]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(standard_name_table);

// zelkor-cli name over 300,000 lines held in memory, from reading to UTF-8 answers.
void batch_namer_lines(benchmark::State& state) {
  const bool incomplete = state.range(0) != 0;
  const std::string& input = batch_input();
  for (auto _ : state) {
    std::istringstream in(input);
    std::ostringstream out;
    benchmark::DoNotOptimize(cli::name_batch(in, out, incomplete));
  }
  state.SetItemsProcessed(state.iterations() * 300000);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}
BENCHMARK(batch_namer_lines)->ArgName("incomplete")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// zelkor-cli name --standard over the same 300,000 lines.
void batch_namer_standard_lines(benchmark::State& state) {
  const std::string& input = batch_input();
  for (auto _ : state) {
    std::istringstream in(input);
    std::ostringstream out;
    benchmark::DoNotOptimize(cli::name_batch_standard(in, out, standard::spelling::standard));
  }
  state.SetItemsProcessed(state.iterations() * 300000);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}
BENCHMARK(batch_namer_standard_lines)->Unit(benchmark::kMillisecond);

// Finds, fingers and ranks every voicing from fret 0 to 15 of each chord in turn (and with
// `listed` leaves out the fragments, as the default list does), and counts how many voicings a
// chord has on average.
void time_finder(benchmark::State& state, const std::vector<chord_notes>& all_notes,
                 bool listed = false) {
  std::size_t found = 0;
  for (auto _ : state) {
    for (const chord_notes& wanted : all_notes) {
      const voicing_search result = find_voicings(
          wanted, {}, listed ? voicing_list::without_fragments : voicing_list::every);
      found += result.voicings.size();
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all_notes.size()));
  state.counters["voicings_per_chord"] = benchmark::Counter(
      static_cast<double>(found) / static_cast<double>(state.iterations() * all_notes.size()));
}

// The voicing finder, one chord at a time as the window asks: every voicing from fret 0 to 15,
// fingered and ranked. Over the 192 chords of the combo box, parsed as the window parses them.
void voicings_combo_entries(benchmark::State& state) {
  std::vector<chord_notes> all_notes;
  for (const std::string& name : combo_entries()) {
    all_notes.push_back(classic_chord_notes(parse_chord_name(name)->tones));
  }
  time_finder(state, all_notes);
}
BENCHMARK(voicings_combo_entries)->Unit(benchmark::kMillisecond);

// The same, and the list without the fragments of earlier voicings.
void voicings_combo_entries_listed(benchmark::State& state) {
  std::vector<chord_notes> all_notes;
  for (const std::string& name : combo_entries()) {
    all_notes.push_back(classic_chord_notes(parse_chord_name(name)->tones));
  }
  time_finder(state, all_notes, true);
}
BENCHMARK(voicings_combo_entries_listed)->Unit(benchmark::kMillisecond);

// Standard chords of five and six tones, on every root.
void voicings_rich_standard(benchmark::State& state) {
  static constexpr const char* types[] = {"9",    "maj9",  "m9",  "7b9",   "7#9",  "6/9",
                                          "m6/9", "9b5",   "9#5", "mmaj9", "11",   "m11",
                                          "9#11", "maj11", "13",  "m13",   "maj13"};
  static constexpr const char* roots[] = {"C",  "C#", "D",  "Eb", "E",  "F",
                                          "F#", "G",  "Ab", "A",  "Bb", "B"};
  std::vector<chord_notes> all_notes;
  for (const char* root : roots) {
    for (const char* type : types)
      all_notes.push_back(*standard::parse_notes(std::string(root) + type));
  }
  time_finder(state, all_notes);
}
BENCHMARK(voicings_rich_standard)->Unit(benchmark::kMillisecond);

// A song of 500 chords as songs go: a verse, a chorus and a bridge over nine chords, repeated,
// with a few passing chords. Voiced whole from the chord symbols each time, the finder's
// shapes looked up anew in every run as a first voicing of the song would.
song::voicing_request song_of_500_chords(std::optional<int> capo, bool one_shape_per_chord) {
  static constexpr const char* parts[] = {
      "Bb Gm Eb F Bb Gm Eb F",          // verse
      "Eb F Bb Gm Eb F Bb Bb",          // chorus
      "Cm F Bb Gm Cm Dm Eb F",          // bridge
      "Bb Bb7 Eb Ebm Bb F/A Gm F",      // turnaround
  };
  song::voicing_request request;
  request.capo = capo;
  request.one_shape_per_chord = one_shape_per_chord;
  std::vector<std::string> names;
  while (request.sequence.size() < 500) {
    for (const char* part : parts) {
      std::istringstream words(part);
      for (std::string name; words >> name && request.sequence.size() < 500;) {
        auto at = std::find(names.begin(), names.end(), name);
        if (at == names.end()) {
          names.push_back(name);
          request.chords.push_back({name, standard::parse_symbol(name).symbol, std::nullopt});
          at = names.end() - 1;
        }
        request.sequence.push_back(static_cast<int>(at - names.begin()));
      }
    }
  }
  return request;
}

// progression and song on the 500 chords: at capo 0, and trying every capo 0..7 (capo_auto 1);
// cold 1 forgets the finder's lists before each run, as the first voicing of new chords finds
// them, cold 0 keeps them, as the song voiced again with another capo or position does.
void time_song(benchmark::State& state, bool one_shape_per_chord) {
  const song::voicing_request request =
      song_of_500_chords(state.range(0) ? std::nullopt : std::optional<int>(0), one_shape_per_chord);
  const bool cold = state.range(1) != 0;
  int capo = 0;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      song::forget_kept_shapes();
      state.ResumeTiming();
    }
    const std::optional<song::voiced_chords> voiced = song::voice_chords(request);
    capo = voiced->capo;
    benchmark::DoNotOptimize(voiced);
  }
  state.counters["capo"] = capo;
  state.counters["distinct_chords"] = static_cast<double>(request.chords.size());
}
void progression_500_chords(benchmark::State& state) { time_song(state, false); }
void song_500_chords(benchmark::State& state) { time_song(state, true); }
BENCHMARK(progression_500_chords)
    ->ArgNames({"capo_auto", "cold"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(song_500_chords)
    ->ArgNames({"capo_auto", "cold"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
// The finder on other instruments, over the 192 chords of the combo box, every voicing from
// fret 0 to 15: the six-string guitar through the general search (the walk's own list, for
// the comparison), a DADGAD guitar, a seven-string, a ukulele and a mandolin.
void voicings_on_instrument(benchmark::State& state) {
  const char* names[] = {"guitar", "dadgad", "seven-string", "ukulele", "mandolin"};
  const char* name = names[state.range(0)];
  const instrument* strings = nullptr;
  if (const instrument_preset* row = instrument_named(name)) strings = &row->strings;
  if (const tuning_preset* row = guitar_tuning_named(name)) strings = &row->strings;
  state.SetLabel(name);
  std::vector<chord_notes> all_notes;
  for (const std::string& entry : combo_entries()) {
    all_notes.push_back(classic_chord_notes(parse_chord_name(entry)->tones));
  }
  std::size_t found = 0;
  for (auto _ : state) {
    for (const chord_notes& wanted : all_notes) {
      const instrument_search result = search_voicings_on(wanted, *strings);
      found += result.voicings.size();
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all_notes.size()));
  state.counters["voicings_per_chord"] = benchmark::Counter(
      static_cast<double>(found) / static_cast<double>(state.iterations() * all_notes.size()));
}
BENCHMARK(voicings_on_instrument)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
