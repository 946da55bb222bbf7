// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: a ChordPro song the reader refuses, with the line, the column and the message
// it names.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "song/chordpro_reader.h"

namespace zelkor::song {

struct refusal_row {
  std::string text;
  std::size_t line;
  std::size_t column;
  const char* message;
};

// The song is refused where the row says, with the row's message.
inline void expect_refused(const refusal_row& r) {
  SCOPED_TRACE(r.text);
  const chordpro_reading reading = read_chordpro(r.text);
  ASSERT_FALSE(reading.song.has_value());
  EXPECT_EQ(reading.error.line, r.line);
  EXPECT_EQ(reading.error.column, r.column);
  EXPECT_EQ(chordpro_error_text(reading.error), r.message);
}

}  // namespace zelkor::song
