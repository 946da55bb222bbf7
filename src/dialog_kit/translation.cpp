// SPDX-License-Identifier: GPL-3.0-or-later
// Looking texts up in Qt's translators, and the spoken form of look-alike letters.
#include "dialog_kit/translation.h"

#include <QCoreApplication>
#include <QHash>

#include "dialog_kit/cp1251.h"

namespace zelkor {
namespace {

bool is_cyrillic(QChar c) { return c.script() == QChar::Script_Cyrillic; }

// The Latin letters that look like Cyrillic ones, and the Cyrillic letters they stand for.
const QHash<QChar, QChar>& look_alikes() {
  static const QHash<QChar, QChar> table = [] {
    const QString latin = QStringLiteral("ABCEHKMOPTXaceopxy");
    const QString cyrillic = QString::fromUtf8("АВСЕНКМОРТХасеорху");
    QHash<QChar, QChar> pairs;
    for (qsizetype k = 0; k < latin.size(); ++k) pairs.insert(latin[k], cyrillic[k]);
    return pairs;
  }();
  return table;
}

}  // namespace

QString translated(const char* context, std::string_view cp1251_source) {
  const QByteArray source = from_cp1251(cp1251_source).toUtf8();
  return QCoreApplication::translate(context, source.constData());
}

QString spoken_form(const QString& text) {
  QString spoken = text;
  for (qsizetype k = 0; k < text.size(); ++k) {
    const auto found = look_alikes().constFind(text[k]);
    if (found == look_alikes().constEnd()) continue;
    const bool before = k > 0 && is_cyrillic(text[k - 1]);
    const bool after = k + 1 < text.size() && is_cyrillic(text[k + 1]);
    if (before || after) spoken[k] = *found;
  }
  return spoken;
}

}  // namespace zelkor
