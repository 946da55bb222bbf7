// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1251 through Qt's own converter, and the validator built on it.
#include "dialog_kit/cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace zelkor {
namespace {

constexpr const char* code_page = "windows-1251";

// The one byte that the code page leaves unassigned; Qt's converter passes it through as the
// C1 control U+0098, which the program never shows nor takes in.
constexpr char16_t unassigned = 0x98;

}  // namespace

QString from_cp1251(std::string_view bytes) {
  QStringDecoder decode(code_page);
  QString text = decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  text.replace(QChar(unassigned), QChar(0xFFFD));
  return text;
}

std::optional<std::string> to_cp1251(const QString& text) {
  if (text.contains(QChar(unassigned))) return std::nullopt;
  // A new encoder for each text: an encoder's error flag outlives its resetState().
  QStringEncoder encode(code_page);
  const QByteArray bytes = encode(text);
  if (encode.hasError()) return std::nullopt;
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QValidator::State cp1251_validator::validate(QString& input, int& pos) const {
  // A one-line box keeps what comes before a pasted line break, as one-line edits do: a line
  // break in the chord text would split the first line of a saved file.
  const auto line_break = std::find_if(input.cbegin(), input.cend(),
                                       [](QChar c) { return c == u'\r' || c == u'\n'; });
  if (line_break != input.cend()) {
    const auto kept = static_cast<int>(line_break - input.cbegin());
    input.truncate(kept);
    pos = std::min(pos, kept);
  }
  return to_cp1251(input) ? Acceptable : Invalid;
}

}  // namespace zelkor
