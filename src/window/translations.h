// SPDX-License-Identifier: GPL-3.0-or-later
// The interface's language: Russian, the program's own, unless the locale asks for one of the
// translations that the program carries; Qt's own dialogs then speak the same language.
//
// A translation is a Qt Linguist file src/window/translations/zelkor_LANG.ts, compiled by
// lrelease at build time and embedded as :/translations/zelkor_LANG.qm. Adding a language is
// adding its .ts file to the list in src/window/CMakeLists.txt and its code to
// translated_languages below.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>
#include <array>
#include <memory>
#include <vector>

class QCoreApplication;

namespace zelkor {

// The languages the program speaks besides Russian, as ISO 639 codes.
inline constexpr std::array<const char*, 1> translated_languages{"en"};

// The language for a list of the user's preferred languages, best first, as the locale gives
// them ("en-US", "ru", "de-DE", ...): the first that is Russian or a translated language;
// Russian when none is. choose_language({"de-DE", "en-GB"}) == "en".
QString choose_language(const QStringList& preferred);

// The program's translation of a language; nullptr for Russian, which needs none, and for a
// language the program carries no translation of.
std::unique_ptr<QTranslator> program_translation(const QString& language);

// Installs the program's translation and Qt's own for the language into the application, and
// returns them: they have to live as long as the application.
std::vector<std::unique_ptr<QTranslator>> install_language(QCoreApplication& app,
                                                           const QString& language);

}  // namespace zelkor
