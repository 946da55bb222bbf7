// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the settings file: a forgiving reader, and a writer that keeps what it
// does not know and writes only into a folder of the user's own.
#include "window/notation_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "export/save_path.h"
#include "model/tunings.h"

namespace zelkor {
namespace {

// More than any settings file of ours holds; a larger file is not one.
constexpr std::size_t largest_settings_file = 64 * 1024;

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Hands `use` each "key=value" line of [General] (keys before any group belong to it) in the
// order of the text: the key trimmed, the value as it stands after the first '='. Blank lines,
// comments (; or #) and the lines of other groups are passed over.
template <class Use>
void for_each_general_key(std::string_view ini, Use use) {
  bool in_general = true;
  while (!ini.empty()) {
    const std::size_t end = ini.find('\n');
    const std::string_view line = trimmed(ini.substr(0, end));
    ini.remove_prefix(end == std::string_view::npos ? ini.size() : end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      in_general = lower(line) == "[general]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!in_general || equals == std::string_view::npos) continue;
    use(trimmed(line.substr(0, equals)), line.substr(equals + 1));
  }
}

void take(window_settings& settings, std::string_view key, std::string_view raw_value) {
  const std::string value = lower(trimmed(raw_value));
  if (key == "notation") {
    if (value == "classic") settings.chords = notation::classic;
    if (value == "standard") settings.chords = notation::standard;
  } else if (key == "accidentals") {
    if (value == "auto") settings.roots = accidentals::automatic;
    if (value == "sharps") settings.roots = accidentals::sharps;
    if (value == "flats") settings.roots = accidentals::flats;
  } else if (key == "left_handed") {
    if (value == "true") settings.left_handed = true;
    if (value == "false") settings.left_handed = false;
  } else if (key == "all_voicings") {
    if (value == "true") settings.all_voicings = true;
    if (value == "false") settings.all_voicings = false;
  }
}

// The settings file as it stands, read whole.
struct small_file {
  enum class status { read, missing, not_regular, too_large, failed };
  status what = status::missing;
  std::string text;    // for read
  int error_code = 0;  // for failed
};

// Reads the file at `path` when it is a regular file of at most largest_settings_file bytes.
// A device or a pipe in its place is never opened; the file is opened without blocking, so
// that a pipe put there meanwhile cannot hold the window up either.
small_file read_small_file(const std::string& path) {
  small_file file;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    file.what = errno == ENOENT ? small_file::status::missing : small_file::status::failed;
    file.error_code = errno;
    return file;
  }
  if (!S_ISREG(info.st_mode)) {
    file.what = small_file::status::not_regular;
    return file;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    file.what = errno == ENOENT ? small_file::status::missing : small_file::status::failed;
    file.error_code = errno;
    return file;
  }
  file.what = small_file::status::failed;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    file.what = small_file::status::not_regular;
    ::close(fd);
    return file;
  }
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      file.error_code = errno;
      break;
    }
    if (got == 0) {
      file.what = small_file::status::read;
      break;
    }
    file.text.append(chunk, static_cast<std::size_t>(got));
    if (file.text.size() > largest_settings_file) {
      file.what = small_file::status::too_large;
      file.text.clear();
      break;
    }
  }
  ::close(fd);
  return file;
}

// Makes the settings' folder where it is missing, readable by the user alone, and checks that
// the folder is the user's and nobody else may write into it. Returns 0, an errno, or
// foreign_folder_error / shared_folder_error.
int settings_folder(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    if (errno != ENOENT) return errno;
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), made);
    // A file where a folder of the path should be.
    if (made == std::errc::file_exists) return ENOTDIR;
    if (made) return made.value();
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (::stat(folder.c_str(), &info) != 0) return errno;
  }
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  if (info.st_uid != ::geteuid()) return foreign_folder_error;
  const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const bool shared = others_may_write(fd, info);
  ::close(fd);
  return shared ? shared_folder_error : 0;
}

}  // namespace

window_settings read_settings_text(std::string_view ini) {
  window_settings settings;
  for_each_general_key(ini, [&](std::string_view key, std::string_view raw_value) {
    take(settings, key, raw_value);
  });
  return settings;
}

std::string settings_text(const window_settings& settings) {
  const std::string_view chords = settings.chords == notation::standard ? "standard" : "classic";
  const std::string_view roots = settings.roots == accidentals::sharps  ? "sharps"
                                 : settings.roots == accidentals::flats ? "flats"
                                                                        : "auto";
  return "[General]\nnotation=" + std::string(chords) + "\naccidentals=" + std::string(roots) +
         "\nleft_handed=" + (settings.left_handed ? "true" : "false") + "\n" +
         (settings.all_voicings ? "all_voicings=true\n" : "");
}

namespace {

// `old_text` with the key lines `lines` ("key=value") written in, as merge_settings_text does;
// those from `replace_only` on only over a line of their key, never added.
std::string merge_key_lines(std::string_view old_text, const std::vector<std::string>& lines,
                            std::size_t replace_only = std::string::npos) {
  std::vector<bool> written(lines.size(), false);
  std::string out;
  std::size_t after_header = std::string::npos;
  bool in_general = true;  // as read_settings_text reads it
  while (!old_text.empty()) {
    const std::size_t end = old_text.find('\n');
    const std::string_view line = old_text.substr(0, end);
    old_text.remove_prefix(end == std::string_view::npos ? old_text.size() : end + 1);
    const std::string_view text = trimmed(line);
    if (!text.empty() && text.front() == '[') {
      in_general = lower(text) == "[general]";
      out.append(line);
      out += '\n';
      if (in_general && after_header == std::string::npos) after_header = out.size();
      continue;
    }
    const std::size_t equals = text.find('=');
    bool replaced = false;
    if (in_general && equals != std::string_view::npos && text.front() != ';' &&
        text.front() != '#') {
      const std::string_view key = trimmed(text.substr(0, equals));
      for (std::size_t k = 0; k < lines.size(); ++k) {
        if (key != std::string_view(lines[k]).substr(0, lines[k].find('='))) continue;
        out += lines[k];
        if (line.ends_with('\r')) out += '\r';
        written[k] = replaced = true;
      }
    }
    if (!replaced) out.append(line);
    out += '\n';
  }
  std::string missing;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (!written[k] && k < replace_only) missing += lines[k] + '\n';
  }
  if (missing.empty()) return out;
  if (after_header != std::string::npos) return out.insert(after_header, missing);
  return "[General]\n" + missing + out;
}

// The folder keys' values are percent-encoded file-system bytes: a path may hold any byte
// but NUL, and the reader trims blanks and folds case.
std::string encoded_folder(std::string_view folder) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : folder) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || std::string_view("/._-~+,@").find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    }
  }
  return out;
}

std::optional<std::string> decoded_folder(std::string_view value) {
  std::string out;
  for (std::size_t k = 0; k < value.size(); ++k) {
    if (value[k] != '%') {
      out += value[k];
      continue;
    }
    if (k + 2 >= value.size() || std::isxdigit(static_cast<unsigned char>(value[k + 1])) == 0 ||
        std::isxdigit(static_cast<unsigned char>(value[k + 2])) == 0)
      return std::nullopt;
    out += static_cast<char>(std::stoi(std::string(value.substr(k + 1, 2)), nullptr, 16));
    k += 2;
  }
  if (out.find('\0') != std::string::npos) return std::nullopt;
  return out;
}

std::string_view folder_key_name(kept_folder_kind kind) {
  return kind == kept_folder_kind::exports ? "export_folder" : "print_folder";
}

}  // namespace

std::string merge_settings_text(std::string_view old_text, const window_settings& settings) {
  const std::string fresh = settings_text(settings);
  // The key lines of settings_text, each "key=value".
  std::vector<std::string> lines;
  for (std::size_t at = fresh.find('\n') + 1; at < fresh.size();) {
    const std::size_t end = fresh.find('\n', at);
    lines.push_back(fresh.substr(at, end - at));
    at = end + 1;
  }
  const std::size_t replace_only = lines.size();
  if (!settings.all_voicings) lines.emplace_back("all_voicings=false");
  return merge_key_lines(old_text, lines, replace_only);
}

std::string read_kept_folder(std::string_view ini, kept_folder_kind kind) {
  const std::string_view wanted = folder_key_name(kind);
  std::string folder;
  for_each_general_key(ini, [&](std::string_view key, std::string_view raw_value) {
    if (key != wanted) return;
    const std::optional<std::string> value = decoded_folder(trimmed(raw_value));
    // Only an absolute path names a folder whatever the program's own folder is.
    folder = value && value->starts_with('/') ? *value : std::string();
  });
  return folder;
}

std::string merge_kept_folder(std::string_view old_text, kept_folder_kind kind,
                              const std::string& folder) {
  return merge_key_lines(old_text,
                         {std::string(folder_key_name(kind)) + '=' + encoded_folder(folder)});
}

std::optional<std::string> settings_path() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string folder;
  if (config != nullptr && config[0] == '/') {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return std::nullopt;
    folder = std::string(home) + "/.config";
  }
  return folder + "/zelkor/zelkor.conf";
}

window_settings load_settings() {
  const std::optional<std::string> path = settings_path();
  if (!path) return {};
  const small_file file = read_small_file(*path);
  return file.what == small_file::status::read ? read_settings_text(file.text) : window_settings{};
}

namespace {

// Writes the settings file as `merge` makes it from the text the file holds, with the checks
// that store_settings promises.
std::optional<settings_problem> store_merged(
    const std::function<std::string(std::string_view old_text)>& merge) {
  const std::optional<std::string> path = settings_path();
  if (!path)
    return settings_problem{settings_problem::kind::not_saved, "~/.config/zelkor/zelkor.conf",
                            ENOENT};
  const std::string folder = std::filesystem::path(*path).parent_path().string();
  if (const int error = settings_folder(folder)) {
    if (error == foreign_folder_error || error == shared_folder_error) {
      return settings_problem{settings_problem::kind::unsafe_folder, folder, error};
    }
    return settings_problem{settings_problem::kind::not_saved, *path, error};
  }
  const small_file old = read_small_file(*path);
  switch (old.what) {
    case small_file::status::too_large:
      return settings_problem{settings_problem::kind::too_large, *path, 0};
    case small_file::status::not_regular:
      return settings_problem{settings_problem::kind::not_saved, *path, not_regular_file_error};
    case small_file::status::failed:
      return settings_problem{settings_problem::kind::not_saved, *path, old.error_code};
    case small_file::status::read:
    case small_file::status::missing:
      break;
  }
  if (const std::optional<save_error> error = save_bytes(*path, merge(old.text))) {
    return settings_problem{settings_problem::kind::not_saved, error->path, error->error_code};
  }
  return std::nullopt;
}

run_choices& this_run() {
  static run_choices choices;
  return choices;
}

}  // namespace

void choose_for_this_run(const run_choices& choices) { this_run() = choices; }

window_settings starting_settings() {
  window_settings settings = load_settings();
  if (this_run().standard) settings.chords = notation::standard;
  if (this_run().left_handed) settings.left_handed = true;
  return settings;
}

std::optional<settings_problem> store_settings(const window_settings& settings) {
  return store_merged([&](std::string_view old_text) {
    // A choice of the run that the user has changed is the user's from now on; one that still
    // stands keeps the file's own.
    if (settings.chords != notation::standard) this_run().standard = false;
    if (!settings.left_handed) this_run().left_handed = false;
    window_settings kept = settings;
    const window_settings in_file = read_settings_text(old_text);
    if (this_run().standard && kept.chords == notation::standard) kept.chords = in_file.chords;
    if (this_run().left_handed && kept.left_handed) kept.left_handed = in_file.left_handed;
    return merge_settings_text(old_text, kept);
  });
}

std::string kept_folder(kept_folder_kind kind) {
  const std::optional<std::string> path = settings_path();
  if (!path) return {};
  const small_file file = read_small_file(*path);
  return file.what == small_file::status::read ? read_kept_folder(file.text, kind) : std::string();
}

std::optional<settings_problem> keep_folder(kept_folder_kind kind, const std::string& folder) {
  return store_merged(
      [&](std::string_view old_text) { return merge_kept_folder(old_text, kind, folder); });
}

std::string capo_strings_words(const guitar_setup& setup) {
  const unsigned every = (1u << static_cast<unsigned>(setup.tuning.count)) - 1u;
  const unsigned under = setup.capo_strings & every;
  if (setup.capo <= 0 || under == 0 || under == every) return {};
  int first = 0;
  int last = 0;
  for (int s = 1; s <= setup.tuning.count; ++s) {
    if ((under & (1u << static_cast<unsigned>(s - 1))) == 0) continue;
    if (first == 0) first = s;
    last = s;
  }
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

guitar_setup read_guitar_setup(std::string_view ini) {
  guitar_setup setup;
  std::optional<std::string> instrument_value;
  std::optional<std::string> tuning_value;
  std::optional<std::string> capo_value;
  for_each_general_key(ini, [&](std::string_view key, std::string_view raw_value) {
    const std::string_view value = trimmed(raw_value);
    if (key == "instrument") {
      instrument_value = std::string(value);
    } else if (key == "tuning") {
      tuning_value = std::string(value);
    } else if (key == "capo" && value.find(':') != std::string_view::npos) {
      capo_value = std::string(value);  // over some strings: read on the strings below
      setup.capo = 0;
    } else if (key == "capo") {
      capo_value.reset();
      int fret = -1;
      if (value.size() == 1 && std::isdigit(static_cast<unsigned char>(value[0])) != 0) {
        fret = value[0] - '0';
      } else if (value.size() == 2 && value[0] == '1' && value[1] >= '0' && value[1] <= '2') {
        fret = 10 + (value[1] - '0');
      }
      setup.capo = fret >= 0 ? fret : 0;
    }
  });
  // No instrument kept is the guitar, as in the files of before; an unknown one is the guitar
  // in standard tuning whatever the tuning says.
  const instrument_preset* preset = instrument_named(instrument_value.value_or("guitar"));
  if (preset == nullptr) return guitar_setup{standard_guitar, setup.capo};
  setup.preset = preset->name;
  setup.tuning = preset->strings;
  if (tuning_value) {
    const tuning_reading read = read_tuning(*tuning_value, preset->strings, true);
    if (read.strings && read.strings->count == preset->strings.count) setup.tuning = *read.strings;
  }
  if (capo_value) {
    // "2:1-5": a capo at fret 2 over strings 1 to 5; one the strings cannot take is none.
    const capo_reading read = read_capo(*capo_value, setup.tuning);
    if (read.placed) {
      const unsigned every = (1u << static_cast<unsigned>(setup.tuning.count)) - 1u;
      setup.capo = read.placed->fret;
      setup.capo_strings = read.placed->strings == every ? 0u : read.placed->strings;
    }
  }
  return setup;
}

std::string merge_guitar_setup(std::string_view old_text, const guitar_setup& setup) {
  const instrument_preset* preset = instrument_named(setup.preset);
  const instrument& usual = preset != nullptr ? preset->strings : standard_guitar;
  const std::string tuning =
      setup.tuning == usual ? std::string("standard") : tuning_text(setup.tuning);
  const std::string under = capo_strings_words(setup);
  const std::string capo = std::to_string(setup.capo) + (under.empty() ? "" : ":" + under);
  return merge_key_lines(old_text, {"instrument=" + std::string(preset != nullptr ? preset->name : "guitar"),
                                    "tuning=" + tuning, "capo=" + capo});
}

guitar_setup kept_guitar_setup() {
  const std::optional<std::string> path = settings_path();
  if (!path) return {};
  const small_file file = read_small_file(*path);
  return file.what == small_file::status::read ? read_guitar_setup(file.text) : guitar_setup{};
}

std::optional<settings_problem> keep_guitar_setup(const guitar_setup& setup) {
  return store_merged(
      [&](std::string_view old_text) { return merge_guitar_setup(old_text, setup); });
}

standard::spelling spelling_of(accidentals roots) {
  switch (roots) {
    case accidentals::sharps:
      return standard::spelling::sharps;
    case accidentals::flats:
      return standard::spelling::flats;
    case accidentals::automatic:
      break;
  }
  return standard::spelling::standard;
}

}  // namespace zelkor
