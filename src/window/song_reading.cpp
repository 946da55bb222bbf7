// SPDX-License-Identifier: GPL-3.0-or-later
// A song job: the file read, the song read and voiced.
#include "window/song_reading.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "sound/progression_sound.h"

namespace zelkor {
namespace {

// The whole file, or the fault and its error code.
std::optional<std::string> file_bytes(const std::string& path, song_job_result& result) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.fault = song_job_fault::file_unreadable;
    result.error_code = errno;
    return std::nullopt;
  }
  std::string bytes;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // A signal broke in before any byte was read: nothing is lost, so read again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.fault = song_job_fault::file_unreadable;
      // Taken before close(), which may overwrite errno.
      result.error_code = errno;
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
    // Checked after each chunk, so at most 64 KiB beyond the limit is ever held; a file of exactly
    // largest_song bytes passes.
    if (bytes.size() > largest_song) {
      result.fault = song_job_fault::file_too_large;
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return bytes;
}

bool has_capo_line(const song::chordpro_song_text& song) {
  return std::find(song.kinds.begin(), song.kinds.end(), song::line_kind::capo) != song.kinds.end();
}

}  // namespace

song::capo_choice capo_of_entry(int entry) {
  if (entry == capo_entry_easiest) return {song::capo_choice::how::easiest, 0};
  // Other entries outside the box are pulled into 0..12: -1 gives 0, 20 gives 12.
  return {song::capo_choice::how::at_fret, std::clamp(entry, 0, highest_song_capo)};
}

song_job_result run_song_job(const song_job& job, const std::atomic<bool>* cancelled) {
  song_job_result result;
  // True once the job is cancelled, with the fault already set, so callers just return the result.
  // A null flag means the job cannot be cancelled.
  const auto stop = [&] {
    if (cancelled == nullptr || !cancelled->load()) return false;
    result.fault = song_job_fault::cancelled;
    return true;
  };
  // A song already read wins over text, and text over the path.
  std::shared_ptr<const song::chordpro_song_text> song = job.song;
  if (!song) {
    std::optional<std::string> bytes = job.text;
    if (!bytes) bytes = file_bytes(job.path, result);
    // When the read failed, file_bytes has already put the fault into the result.
    if (!bytes || stop()) return result;
    song::chordpro_reading reading = song::read_chordpro(*bytes, job.strings);
    bytes.reset();
    if (!reading.song) {
      result.fault = song_job_fault::unreadable;
      result.error = std::move(reading.error);
      return result;
    }
    song = std::make_shared<const song::chordpro_song_text>(std::move(*reading.song));
    if (stop()) return result;
  }
  // Marks that stand for "no chord" do not count, so a song with only those ends as no_chords.
  const bool any = std::any_of(song->chords.begin(), song->chords.end(),
                               [](const song::chord_mark& mark) { return !mark.no_chord; });
  if (!any) {
    result.fault = song_job_fault::no_chords;
    return result;
  }
  result.capo_entry = job.capo_entry;
  // The line is looked for in the kinds because a capo of 0 alone would not tell whether the song
  // states one.
  if (job.own_capo_first && has_capo_line(*song)) {
    // A written capo of 13 becomes 12 here; unclamped it would equal capo_entry_easiest.
    result.capo_entry = std::clamp(song->capo, 0, highest_song_capo);
  }
  result.voiced = song::voice_song_text(*song, capo_of_entry(result.capo_entry), {}, job.strings);
  if (!result.voiced) {
    result.fault = song_job_fault::no_shapes;
    return result;
  }
  if (stop()) return result;
  // Handed over only on success: after any fault result.song stays null, though a job cancelled
  // just above still carries its voicing.
  result.song = std::move(song);
  return result;
}

sound_file_result run_sound_file_job(const sound_file_job& job) {
  sound_file_result result;
  const std::optional<std::string> wav = progression_wav(job.frets, job.strings, job.capo);
  // Nothing is written then, and made stays false.
  if (!wav) return result;
  result.made = true;
  result.error = save_bytes(job.path, *wav);
  return result;
}

}  // namespace zelkor
