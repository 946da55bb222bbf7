// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1251, the code page of every text the program shows and saves, meeting Qt's Unicode.
#pragma once

#include <QString>
#include <QValidator>
#include <optional>
#include <string>
#include <string_view>

namespace zelkor {

// from_cp1251("\xC0\xEA") == u"Ак"; the one byte the code page leaves unassigned (0x98)
// becomes U+FFFD.
QString from_cp1251(std::string_view bytes);

// The bytes of a text, or nullopt when one of its characters has no place in the code page:
// to_cp1251(u"Ля#") == "\xCB\xFF#", to_cp1251(u"中") == nullopt.
std::optional<std::string> to_cp1251(const QString& text);

// Refuses typed or pasted text that the code page cannot hold, so that what a control shows is
// exactly what the program builds and saves.
class cp1251_validator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

}  // namespace zelkor
