// SPDX-License-Identifier: GPL-3.0-or-later
// The window's remembered choices: how chords are named, how roots are spelled and which hand
// the board is drawn for, kept in $XDG_CONFIG_HOME/zelkor/zelkor.conf.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "export/save_file.h"
#include "session/standard_session.h"
#include "standard/symbol.h"

namespace zelkor {

enum class notation {
  classic,   // the program's own names: "H", "am7", "C+7"
  standard,  // lead-sheet symbols: "Bb", "Am7", "D/F#"
};

enum class accidentals {
  automatic,  // C# Eb F# Ab Bb
  sharps,     // C# D# F# G# A#
  flats,      // Db Eb Gb Ab Bb
};

struct window_settings {
  notation chords = notation::classic;
  accidentals roots = accidentals::automatic;
  bool left_handed = false;
  bool all_voicings = false;  // the standard notation steps through every voicing, fragments too
  friend bool operator==(const window_settings&, const window_settings&) = default;
};

// The choices an INI text holds, in the format QSettings writes: the keys notation
// (classic|standard), accidentals (sharps|flats|auto), left_handed and all_voicings
// (true|false) in the group [General] or before any group, blanks around keys and values
// ignored, the value's case too. A key that is missing or holds anything else keeps its
// default, so any text at all gives settings: read_settings_text("[General]\nnotation=standard\n")
// has the standard notation.
window_settings read_settings_text(std::string_view ini);

// The INI text of the choices, every key written but all_voicings, which is written only when
// it is true, so that the file of someone who never chose the whole list stays as it was:
// "[General]\nnotation=classic\naccidentals=auto\nleft_handed=false\n" for the defaults.
std::string settings_text(const window_settings& settings);

// $XDG_CONFIG_HOME/zelkor/zelkor.conf, or $HOME/.config/zelkor/zelkor.conf when the variable is
// unset, empty or not an absolute path; nullopt when neither gives a folder.
std::optional<std::string> settings_path();

// The settings in the file: the defaults when there is no file, when it cannot be read or is
// no regular file (a folder, a pipe, a device), or when it is larger than any settings file.
window_settings load_settings();

// The text of the settings file `old_text` with the choices written in: each key of ours in
// [General] (or before any group) gets its new value where it stands, a missing one is added
// after the first [General] line (or under a new [General] at the top), and every other line,
// comments and sections included, stays as it was; all_voicings=false is written only over a
// line of the key that stands there. From an empty text, settings_text.
std::string merge_settings_text(std::string_view old_text, const window_settings& settings);

// Why the choices could not be kept; they hold for the run all the same.
struct settings_problem {
  enum class kind {
    not_saved,      // the file `path` could not be written, for `error_code`
    unsafe_folder,  // the folder `path` is not the user's alone (`error_code` says how)
    too_large,      // the file `path` is larger than any settings file and is left as it is
  };
  kind what = kind::not_saved;
  std::string path;
  int error_code = 0;  // errno or a reason of export/save_path.h, as describe_error_code words it
};

// Choices given for one run (zelkor --standard, --left-handed): they hold over the settings
// file's from the start, and are not written into it while they stand; a choice changed in the
// window is written as usual.
struct run_choices {
  bool standard = false;
  bool left_handed = false;
};
void choose_for_this_run(const run_choices& choices);

// load_settings with the run's choices over it: what the window starts with.
window_settings starting_settings();

// Writes the choices into the settings file through save_bytes, keeping what else it holds.
// Makes the folder first (for the user alone), and writes only into a folder that belongs to
// the user and that nobody else may write into, and only over a regular file.
std::optional<settings_problem> store_settings(const window_settings& settings);

// The folders that Export and Print start in, kept beside the choices under the keys
// export_folder and print_folder, but not among them: the window's stores of its choices leave
// them as they are. print_folder is empty after a print on a printer, so that the next print
// offers the printer again.
enum class kept_folder_kind { exports, prints };

// The folder of `kind` in an INI text: the absolute path of its key's percent-encoded value;
// empty when the key is missing, empty or holds anything else.
std::string read_kept_folder(std::string_view ini, kept_folder_kind kind);

// The text `old_text` with the folder of `kind` written in, as merge_settings_text writes a
// choice: "export_folder=/home/me/%D0%90" for /home/me/А.
std::string merge_kept_folder(std::string_view old_text, kept_folder_kind kind,
                              const std::string& folder);

// The folder kept in the settings file, empty for none; and keeping one, as store_settings
// keeps the choices.
std::string kept_folder(kept_folder_kind kind);
std::optional<settings_problem> keep_folder(kept_folder_kind kind, const std::string& folder);

// The guitar the standard notation plays, kept beside the choices under the keys tuning (its
// notes from the bass string, "D2 A2 D3 G3 A3 D4", or "standard") and capo (0..12), and like
// the folders not among them. A key that is missing or holds anything else (another string
// count, an unknown note) gives the standard tuning, or no capo.
guitar_setup read_guitar_setup(std::string_view ini);
// The strings under a capo over only some of them, as the chord's files and the capo key name
// them ("1-5", string 1 the highest); empty for a capo over all of them or none.
std::string capo_strings_words(const guitar_setup& setup);
std::string merge_guitar_setup(std::string_view old_text, const guitar_setup& setup);
guitar_setup kept_guitar_setup();
std::optional<settings_problem> keep_guitar_setup(const guitar_setup& setup);

// How the standard names spell their roots under each choice.
standard::spelling spelling_of(accidentals roots);

}  // namespace zelkor
