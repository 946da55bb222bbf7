// SPDX-License-Identifier: GPL-3.0-or-later
// The ends of zelkor-cli's commands: messages, standard output and the file --save writes.
#include "cli/command_output.h"

#include <cerrno>
#include <optional>

#include "cli/batch.h"
#include "cli/encoding.h"
#include "cli/printable.h"
#include "cli/save_formats.h"
#include "export/save_file.h"

namespace zelkor::cli {
namespace {

// Turns the result of a command into an exit status and text on one of two streams. Failures that
// are printed here go through fail_with, so the message and the status it belongs to leave
// together. batch_ending_of prints nothing: it gives its caller the status and the message to pass
// on.
constexpr std::string_view program = "zelkor-cli: ";

}  // namespace

int fail_with(std::ostream& err, int status, std::string_view message) {
  err << program << message << '\n';
  err.flush();
  return status;
}

int write_output(std::ostream& out, std::ostream& err, std::string_view text) {
  // The stream itself tells only that it failed, so the reason is taken from errno. Without this
  // reset, a value left by an earlier call could be reported as the cause.
  errno = 0;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // A short text may sit in the stream's buffer until now, so the check has to come after the
  // flush.
  out.flush();
  if (!out) return fail_with(err, exit_write_failed, stdout_failure_message(errno));
  return exit_done;
}

int save_and_report(std::ostream& out, std::ostream& err, const std::string& path,
                    const save_content& saved, std::string_view report) {
  // A refusal is handled before the path is looked at, so refused content creates no file.
  if (!saved.refused.empty()) return fail_with(err, exit_bad_usage, saved.refused);
  if (path == "-") return write_output(out, err, saved.bytes);
  if (const std::optional<save_error> failed = save_bytes(path, saved.bytes)) {
    return fail_with(err, exit_write_failed,
                     "cannot write " + printable_text(failed->path) + ": " +
                         cp1251_to_utf8(describe_error_code(failed->error_code)));
  }
  return write_output(out, err, report);
}

std::string stdout_failure_message(int error_code) {
  std::string message = "cannot write standard output";
  if (error_code != 0) message += ": " + cp1251_to_utf8(describe_error_code(error_code));
  return message;
}

batch_ending batch_ending_of(const batch_outcome& outcome) {
  switch (outcome.what) {
    case batch_outcome::status::done:
      return {};
    case batch_outcome::status::bad_line:
      return {exit_bad_usage, "line " + std::to_string(outcome.line) + ": " + outcome.reason};
    case batch_outcome::status::read_failed: {
      std::string message = "cannot read standard input";
      if (outcome.error_code != 0) {
        message += ": " + cp1251_to_utf8(describe_read_error(outcome.error_code));
      }
      return {exit_bad_usage, message};
    }
    case batch_outcome::status::write_failed:
      return {exit_write_failed, stdout_failure_message(outcome.error_code)};
  }
  return {exit_bad_usage, {}};
}

}  // namespace zelkor::cli
