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
#include <system_error>
#include <vector>

#include "export/save_path.h"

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
  bool in_general = true;  // keys before any group belong to [General]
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
    take(settings, trimmed(line.substr(0, equals)), line.substr(equals + 1));
  }
  return settings;
}

std::string settings_text(const window_settings& settings) {
  const std::string_view chords = settings.chords == notation::standard ? "standard" : "classic";
  const std::string_view roots = settings.roots == accidentals::sharps  ? "sharps"
                                 : settings.roots == accidentals::flats ? "flats"
                                                                        : "auto";
  return "[General]\nnotation=" + std::string(chords) + "\naccidentals=" + std::string(roots) +
         "\nleft_handed=" + (settings.left_handed ? "true" : "false") + "\n";
}

std::string merge_settings_text(std::string_view old_text, const window_settings& settings) {
  const std::string fresh = settings_text(settings);
  // The key lines of settings_text, each "key=value".
  std::vector<std::string> lines;
  for (std::size_t at = fresh.find('\n') + 1; at < fresh.size();) {
    const std::size_t end = fresh.find('\n', at);
    lines.push_back(fresh.substr(at, end - at));
    at = end + 1;
  }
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
    if (!written[k]) missing += lines[k] + '\n';
  }
  if (missing.empty()) return out;
  if (after_header != std::string::npos) return out.insert(after_header, missing);
  return "[General]\n" + missing + out;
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

std::optional<settings_problem> store_settings(const window_settings& settings) {
  const std::optional<std::string> path = settings_path();
  if (!path) return settings_problem{settings_problem::kind::not_saved, "~/.config/zelkor/zelkor.conf", ENOENT};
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
  if (const std::optional<save_error> error =
          save_bytes(*path, merge_settings_text(old.text, settings))) {
    return settings_problem{settings_problem::kind::not_saved, error->path, error->error_code};
  }
  return std::nullopt;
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
