// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the interface's language and loading its translations.
#include "window/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

static void load_translation_resources() { Q_INIT_RESOURCE(zelkor_translations); }

namespace zelkor {
namespace {

const QString russian = QStringLiteral("ru");

bool is_translated(const QString& language) {
  for (const char* code : translated_languages) {
    if (language == QLatin1String(code)) return true;
  }
  return false;
}

}  // namespace

QString choose_language(const QStringList& preferred) {
  for (const QString& name : preferred) {
    // "en-US" and "en_US" alike; "C" and "POSIX" name no language.
    const QString language = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    if (language.compare(russian, Qt::CaseInsensitive) == 0) return russian;
    if (is_translated(language.toLower())) return language.toLower();
  }
  return russian;
}

std::unique_ptr<QTranslator> program_translation(const QString& language) {
  load_translation_resources();
  if (language == russian || !is_translated(language)) return nullptr;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral(":/translations/zelkor_%1.qm").arg(language)))
    return nullptr;
  return translator;
}

std::vector<std::unique_ptr<QTranslator>> install_language(QCoreApplication& app,
                                                           const QString& language) {
  std::vector<std::unique_ptr<QTranslator>> installed;
  if (auto own = program_translation(language)) {
    app.installTranslator(own.get());
    installed.push_back(std::move(own));
  }
  // Qt's own dialogs (the file dialog, the standard buttons), where Qt's translations are
  // installed (qt6-translations-l10n); without them they stay in Qt's English.
  auto qt_texts = std::make_unique<QTranslator>();
  if (qt_texts->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    app.installTranslator(qt_texts.get());
    installed.push_back(std::move(qt_texts));
  }
  return installed;
}

}  // namespace zelkor
