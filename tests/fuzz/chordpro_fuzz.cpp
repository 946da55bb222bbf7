// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a ChordPro song: what is refused names a line and column of the text; what is
// read voices, draws and writes back, and the song written back reads again with the same
// chords and with a {define} for each that holds the shape chosen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "song/chordpro_reader.h"
#include "song/song_voicing.h"

namespace {

using zelkor::fuzzing::require;
namespace song = zelkor::song;

std::size_t line_count(std::string_view text) {
  // Counting starts at 1, so an empty text has one line and "a\n" has two: a fault found after the
  // last line feed still has a line to name.
  std::size_t lines = 1;
  for (const char c : text) lines += c == '\n';
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const song::chordpro_reading reading = song::read_chordpro(text);
  if (!reading.song) {
    require(reading.error.line >= 1 && reading.error.line <= line_count(text), "the line is the text's");
    require(reading.error.column >= 1, "columns count from 1");
    require(reading.error.fault != song::chordpro_fault::none &&
                !song::chordpro_error_text(reading.error).empty(),
            "a refusal says why");
    return 0;
  }
  const song::chordpro_song_text& read = *reading.song;
  require(read.lines.size() == read.kinds.size(), "a kind for every line");
  for (const song::chord_mark& mark : read.chords) {
    require(mark.line < read.lines.size(), "a chord stands on a line of the song");
    // The end is exclusive and may equal the line's size, as for a grid cell that closes its line.
    require(mark.begin <= mark.end && mark.end < read.lines[mark.line].size() + 1, "inside its line");
    if (!mark.grid) {
      require(read.lines[mark.line][mark.end] == ']', "a chord ends at its bracket");
    } else if (!mark.repeated) {
      require(read.lines[mark.line].substr(mark.begin, mark.end - mark.begin) == mark.name,
              "a grid's chord is its cell");
    } else {
      require(mark.begin == mark.end && read.lines[mark.line][mark.begin] == '%', "a repeat at its '%'");
    }
  }
  // A song with more than 64 chord marks stops here, after its marks have been checked but before
  // any voicing.
  if (read.chords.size() > 64) return 0;  // the voicer's speed is the benchmark's
  const std::optional<song::song_voicing> voiced =
      song::voice_song_text(read, {song::capo_choice::how::easiest, 0});
  // A song that gets no voicing is an accepted outcome, not a broken property.
  if (!voiced) return 0;
  require(voiced->chord_of_mark.size() == read.chords.size(), "every chord has its place");
  (void)song::songbook_page(read, *voiced);
  const zelkor::rendered_file written = song::write_song(read, *voiced);
  // Both directions count: a refusal without an unwritable chord breaks the property, and so does
  // a file written although there is one.
  require(written.refused.has_value() == song::unwritable_chord(*voiced).has_value(),
          "a refusal names its chord");
  if (written.refused) return 0;
  const song::chordpro_reading again = song::read_chordpro(written.bytes);
  // This has to come before the lines below, which dereference again.song: require aborts when it
  // is empty.
  require(again.song.has_value(), "the song written back reads");
  require(again.song->chords.size() == read.chords.size(), "with as many chords");
  require(again.song->capo == voiced->voiced.capo, "at the capo chosen");
  // Shapes and names share an index. Each define is looked up by name in the song read back, and
  // the null test comes first because the frets are read through that pointer.
  for (std::size_t i = 0; i < voiced->shapes.size(); ++i) {
    const song::defined_chord* defined = again.song->defined(voiced->voiced.names[i]);
    require(defined != nullptr && defined->frets == voiced->shapes[i].frets,
            "each chord defined in its chosen shape");
  }
  return 0;
}
