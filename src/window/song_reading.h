// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and voicing a song for the song window, apart from it: a job made on the window's
// thread from plain values, run on another (a long song takes seconds), and a result of plain
// values that the window words and shows when it comes back.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/save_file.h"
#include "model/instrument.h"
#include "song/song_voicing.h"

namespace zelkor {

// The capo box's entries: none, frets 1..12 (as far as the main window's capo goes), then the
// easiest of 0..7.
inline constexpr int highest_song_capo = 12;
inline constexpr int capo_entry_easiest = highest_song_capo + 1;

// A song file larger than this is no song (a long one takes a few hundred kilobytes).
inline constexpr std::size_t largest_song = 64ULL * 1024 * 1024;

// The capo entry as a choice of the voicer: 3 → at fret 3, capo_entry_easiest → the easiest.
song::capo_choice capo_of_entry(int entry);

// What is to be read and voiced. One source: a file, a song as ChordPro text (a typed line
// made a song), or a song already read.
struct song_job {
  std::string path;                   // the file's name as the file system spells it
  std::optional<std::string> text;    // UTF-8 ChordPro
  std::shared_ptr<const song::chordpro_song_text> song;
  int capo_entry = 0;                 // the capo box's entry to voice at
  bool own_capo_first = false;        // a song's own {capo} line chooses the entry instead
  instrument strings = standard_guitar;  // as tuned, without the capo
};

enum class song_job_fault {
  none,
  file_unreadable,  // error_code says why
  file_too_large,   // beyond largest_song
  unreadable,       // the ChordPro reader's error
  no_chords,        // not one chord to play
  no_shapes,        // some chord has no shape one hand plays
  cancelled,        // a later job took its place before it was done
};

struct song_job_result {
  song_job_fault fault = song_job_fault::none;
  int error_code = 0;  // errno, for file_unreadable
  song::chordpro_error error;  // for unreadable
  std::shared_ptr<const song::chordpro_song_text> song;  // read, when fault is none
  std::optional<song::song_voicing> voiced;
  int capo_entry = 0;  // the entry voiced at
};

// Runs `job` to its end, or stops between its steps once `cancelled` is set. Touches nothing
// but its own values: safe on any thread.
song_job_result run_song_job(const song_job& job, const std::atomic<bool>* cancelled = nullptr);

// The progression of a song strummed and written as a WAV file, apart from the window (a
// long song's sound takes seconds to make).
struct sound_file_job {
  std::vector<string_frets> frets;       // one shape per chord played, in order
  instrument strings = standard_guitar;  // as tuned, without the capo
  int capo = 0;
  std::string path;  // as the file system spells it
};

struct sound_file_result {
  bool made = false;                // false: the progression cannot sound (it lasts too long)
  std::optional<save_error> error;  // the write's, once made
};

// Makes and writes the file. Touches nothing but its own values: safe on any thread.
sound_file_result run_sound_file_job(const sound_file_job& job);

}  // namespace zelkor
