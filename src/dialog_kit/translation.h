// SPDX-License-Identifier: GPL-3.0-or-later
// The one road from a text of the program to the words on screen: Russian source texts in
// Windows-1251, looked up in Qt's translators, and spoken forms of texts for screen readers.
//
// How a text gets translated: the program's texts are Russian, in Windows-1251, and Russian is
// the source language. Each text is shown through translated(context, text), which looks the
// text (as UTF-8) up in the translators installed in the application, under its context: the
// object name of the dialog that shows it for template texts ("dlg_chords", "dlg_help", ...),
// or the context of its ui_text. With no translator, or no translation for the text, the
// Russian text comes back as from_cp1251 gives it, so the Russian window is byte for byte the
// program's own. A new text needs three things: a ui_text (or a template row), a place in the
// window's catalogue of texts (window/window_texts.h), and its translation in every .ts file
// of src/window/translations/; the completeness test fails until all three are there.
#pragma once

#include <QString>
#include <string_view>

namespace zelkor {

// A text of the program with the context it is translated in.
struct ui_text {
  const char* context;      // a string literal: "dlg_chords", "board", "messages", ...
  std::string_view source;  // Windows-1251, Russian
};

// The text as the current language has it: translated("dlg_help", "Помощь"_cp1251) ==
// u"Помощь" with no English translator installed, u"Help" with one.
QString translated(const char* context, std::string_view cp1251_source);
inline QString translated(const ui_text& text) { return translated(text.context, text.source); }

// The text as a speech synthesizer should read it: a Latin letter that looks like a Cyrillic
// one (the Help texts write "p" for "р" and "H" for "Н") and stands next to a Cyrillic letter
// becomes that Cyrillic letter; Latin words and chord names stay as they are.
// spoken_form(u"пpогpамма, A,H,C") == u"программа, A,H,C".
QString spoken_form(const QString& text);

}  // namespace zelkor
