// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the settings file: a forgiving reader and a whole-file writer.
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

// The whole file, or nullopt when it is missing, no regular file, unreadable or too large.
// Opened without blocking, so that a pipe in its place cannot hold the window up.
std::optional<std::string> read_small_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    std::string bytes;
    char chunk[4096];
    for (;;) {
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) break;
      if (got == 0) {
        text = std::move(bytes);
        break;
      }
      bytes.append(chunk, static_cast<std::size_t>(got));
      if (bytes.size() > largest_settings_file) break;
    }
  }
  ::close(fd);
  return text;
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
  const std::optional<std::string> text = read_small_file(*path);
  return text ? read_settings_text(*text) : window_settings{};
}

std::optional<save_error> store_settings(const window_settings& settings) {
  const std::optional<std::string> path = settings_path();
  if (!path) return save_error{"~/.config/zelkor/zelkor.conf", ENOENT};
  std::error_code ignored;  // a folder that cannot be made is reported by the save itself
  std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), ignored);
  return save_bytes(*path, settings_text(settings));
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
