// SPDX-License-Identifier: GPL-3.0-or-later
// zelkor-cli's argument and standard-input handling, in process: every run ends with one of the
// four exit statuses and a well-formed report, and batch naming answers line for line.
//
// Input: arguments separated by NUL bytes, then two NUL bytes, then standard input.
// The run happens inside a private scratch folder and no argument keeps a '/', so whatever
// "--save LAYOUT FILE" the fuzzer makes up lands in that folder and nowhere else.
#include <dirent.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/commands.h"
#include "cli/encoding.h"
#include "cli/options.h"
#include "cli/printable.h"
#include "cli/song_commands.h"
#include "export/unicode_text.h"
#include "recognize/recognizer.h"
#include "fuzz/fuzz_check.h"

namespace {

using zelkor::fuzzing::require;

std::string scratch_folder;

struct fuzz_input {
  std::vector<std::string> args;
  std::string in;
};

fuzz_input split(std::string_view data) {
  fuzz_input input;
  const std::size_t end = data.find(std::string_view("\0\0", 2));
  std::string_view args = data.substr(0, end);
  if (end != std::string_view::npos) input.in = std::string(data.substr(end + 2));
  while (!args.empty()) {
    const std::size_t nul = args.find('\0');
    std::string arg(args.substr(0, nul));
    for (char& c : arg) {
      if (c == '/') c = '_';
    }
    input.args.push_back(std::move(arg));
    if (nul == std::string_view::npos) break;
    args.remove_prefix(nul + 1);
  }
  return input;
}

struct run_result {
  int status;
  std::string out;
  std::string err;
};

run_result run(const std::vector<std::string>& args, const std::string& in) {
  std::istringstream input(in);
  std::ostringstream out;
  std::ostringstream err;
  const int status = zelkor::cli::run_cli(args, input, out, err);
  return {status, out.str(), err.str()};
}

std::size_t count_lines(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    lines.push_back(text.substr(0, lf));
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

// The six frets of a batch line, read the plain way: blank-separated words, then parse_fret.
std::optional<zelkor::fingering> fingering_of(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  if (words.size() != zelkor::string_count) return std::nullopt;
  zelkor::fingering frets;
  for (int s = 1; s <= zelkor::string_count; ++s) {
    const auto fret = zelkor::cli::parse_fret(words[s - 1]);
    if (!fret) return std::nullopt;
    frets[s] = *fret;
  }
  return frets;
}

bool is_blank_line(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Batch naming: each answer is the name of the fingering on the same input line, and a bad
// line stops the answers right before it.
void check_batch(const run_result& r, const std::string& in, bool incomplete) {
  const std::vector<std::string_view> in_lines = lines_of(in);
  const std::vector<std::string_view> answers = lines_of(r.out);
  require(r.out.empty() || r.out.back() == '\n', "batch: every answer ends its line");
  require(answers.size() <= in_lines.size(), "batch: no more answers than input lines");
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const auto frets = fingering_of(in_lines[i]);
    require(frets.has_value(), "batch: an answered line holds six frets");
    require(answers[i] == zelkor::cli::cp1251_to_utf8(zelkor::name_chord(*frets, incomplete)),
            "batch: the answer names the fingering of its own line");
  }
  if (r.status == zelkor::cli::exit_bad_usage && r.err.starts_with("zelkor-cli: line ")) {
    // Every line before the bad one was answered, except blank lines that no fingering
    // followed yet.
    const std::uint64_t bad = std::strtoull(r.err.c_str() + 17, nullptr, 10);
    require(bad >= 1 && bad <= in_lines.size() + 1, "batch: the bad line is a line of the input");
    require(answers.size() < bad, "batch: no answer for the bad line or after it");
    for (std::size_t i = answers.size(); i + 1 < bad; ++i) {
      require(is_blank_line(in_lines[i]), "batch: the answers stop right before the bad line");
    }
  }
  if (r.status == zelkor::cli::exit_done) {
    // Everything but blank lines at the very end was answered.
    std::size_t asked = in_lines.size();
    while (asked > 0 && is_blank_line(in_lines[asked - 1])) --asked;
    require(answers.size() == asked, "batch: one answer per fingering line");
  }

  // The same bytes fed in two pieces, split where the input says, give the same answers.
  std::ostringstream pieces;
  zelkor::cli::batch_namer namer(pieces, incomplete);
  const std::size_t cut = in.empty() ? 0 : static_cast<unsigned char>(in[0]) * in.size() / 256;
  const bool fed = namer.feed(in.data(), cut) && namer.feed(in.data() + cut, in.size() - cut);
  const bool ended = fed && namer.finish();
  namer.flush();
  require(ended == (r.status == zelkor::cli::exit_done), "batch: pieces end as the whole does");
  require(pieces.str() == r.out, "batch: pieces give the same answers as the whole");
}

void clear_scratch() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_folder, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string templ = (std::filesystem::temp_directory_path() / "zelkor-fuzz-cli.XXXXXX").string();
  if (mkdtemp(templ.data()) == nullptr || chdir(templ.c_str()) != 0) std::abort();
  scratch_folder = templ;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_folder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 16) return 0;
  const fuzz_input input = split(std::string_view(reinterpret_cast<const char*>(data), size));
  const run_result r = run(input.args, input.in);

  const zelkor::cli::parse_outcome parsed = zelkor::cli::parse_options(input.args);

  require(r.status >= 0 && r.status <= 3, "exit status is 0, 1, 2 or 3");
  if (r.status == 0) {
    require(r.err.empty(), "a run that succeeds says nothing on standard error");
  } else {
    require(r.err.starts_with("zelkor-cli: ") && r.err.ends_with('\n') && count_lines(r.err) == 1,
            "a failure is one line on standard error that names the program");
    const std::optional<std::vector<char32_t>> message = zelkor::decode_utf8(r.err);
    require(message.has_value(), "a message is valid UTF-8, whatever bytes it quotes");
    for (std::size_t k = 0; k + 1 < message->size(); ++k) {
      require(!zelkor::cli::is_unshowable_character((*message)[k]),
              "a message hands the terminal no control, format or separator character");
    }
  }

  // The progression and song commands read their own arguments (song_commands.h); what
  // follows is about the options of the others.
  if (zelkor::cli::is_song_command(input.args)) return 0;
  require(parsed.parsed.has_value() || r.status == zelkor::cli::exit_bad_usage,
          "arguments that do not parse end with status 2");
  if (!parsed.parsed) return 0;
  const zelkor::cli::options& opts = *parsed.parsed;

  // The program's own batch is checked against its namer line by line; the standard one (and
  // on other instruments) by the rules every run keeps above.
  if (opts.what == zelkor::cli::command::name && !opts.frets && !opts.strings_frets) {
    if (!opts.standard) check_batch(r, input.in, opts.incomplete);
  } else if (r.status == 0 && !opts.save) {
    const bool build = opts.what == zelkor::cli::command::build;
    if (build) require(count_lines(r.out) == 5, "build: a report of five lines");
    if (opts.what == zelkor::cli::command::name) require(count_lines(r.out) == 1, "name: one line");
  } else if (r.status == 0 && opts.save && !opts.save->to_stdout()) {
    // What was saved is what "--save LAYOUT -" prints.
    std::ifstream file(opts.save->path, std::ios::binary);
    require(static_cast<bool>(file), "a save that succeeded left its file");
    std::ostringstream saved;
    saved << file.rdbuf();
    std::vector<std::string> to_stdout = input.args;
    for (std::size_t i = 0; i + 2 < to_stdout.size(); ++i) {
      if (to_stdout[i] == "--save" && to_stdout[i + 2] == opts.save->path) {
        to_stdout[i + 2] = "-";
        break;
      }
    }
    const run_result printed = run(to_stdout, input.in);
    require(printed.status == 0 && printed.out == saved.str(),
            "the saved file holds what --save LAYOUT - prints");
    clear_scratch();
  }
  if (r.status != 0) clear_scratch();
  return 0;
}
