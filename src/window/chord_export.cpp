// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting and printing the chord on screen, with the Save window's question before a file is
// replaced and its saving that never leaves a cut-off file.
#include "window/chord_export.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include "dialog_kit/cp1251.h"
#include "dialog_kit/desktop.h"
#include "dialog_kit/translation.h"
#include "export/chord_box.h"
#include "export/file_names.h"
#include "export/save_file.h"
#include "export/unicode_text.h"
#include "voicing/instrument_voicings.h"
#include "window/chord_picture.h"
#include "window/notation_settings.h"
#include "window/printing.h"
#include "window/window_texts.h"

namespace zelkor {
namespace {

QString word_of(export_format format) {
  const std::string_view name = export_type_of(format).name;
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

bool exists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

// A character as the message shows it: itself, or its code where it would not show.
QString shown(char32_t c) {
  const bool visible = c > 0x20 && !(c >= 0x7F && c <= 0xA0) && c != 0xFFFE && c != 0xFFFF;
  if (visible) return QString::fromUcs4(&c, 1);
  return QStringLiteral("U+%1").arg(static_cast<unsigned>(c), 4, 16, QLatin1Char('0')).toUpper();
}

QString first_name(std::string_view chord_text) {
  return from_cp1251(first_chord_name(chord_text));
}

QString filter_of(const export_type& type) {
  return translated(texts::export_context, type.filter);
}

// Saves, and tells the user when the file could not be written, in the Save window's words.
bool save_or_tell(const QString& path, const std::string& bytes) {
  const std::optional<save_error> error = save_bytes(QFile::encodeName(path).toStdString(), bytes);
  if (!error) return true;
  message_box(
      translated(texts::save_failed)
          .arg(QFile::decodeName(QByteArray::fromStdString(error->path)),
               translated(texts::save_errors_context, describe_error_code(error->error_code))),
      box_icon::stop);
  return false;
}

// The file name proposed for the chord in `folder` (empty: the dialog's own), with `suffix`.
QString proposed_path(const std::string& folder, std::string_view chord_text,
                      std::string_view suffix) {
  const std::string name = file_name_for(utf8_of_cp1251(first_chord_name(chord_text)), suffix);
  if (folder.empty() || name.empty()) return QString::fromStdString(name);
  return QFile::decodeName(QByteArray::fromStdString(folder)) + QLatin1Char('/') +
         QString::fromStdString(name);
}

// The folder of a file written, kept for the next time; a folder that cannot be kept is only
// not proposed then.
void keep_folder_of(kept_folder_kind kind, const QString& path) {
  keep_folder(kind, QFile::encodeName(QFileInfo(path).absolutePath()).toStdString());
}

}  // namespace

std::optional<export_format> format_of(const QString& path, const QString& filter) {
  const QString suffix = QFileInfo(path).suffix();
  for (const export_type& type : export_types) {
    if (suffix.compare(QLatin1String(type.suffix.data(), type.suffix.size()),
                       Qt::CaseInsensitive) == 0) {
      return type.format;
    }
  }
  for (const export_type& type : export_types) {
    if (filter == filter_of(type)) return type.format;
  }
  return std::nullopt;
}

rendered_file export_bytes(export_format format, std::string_view chord_text,
                           const fingering& frets, const instrument& strings, int capo) {
  return export_bytes(format, chord_text, frets_on_guitar(frets), strings, capo);
}

rendered_file export_bytes(export_format format, std::string_view chord_text,
                           const string_frets& frets, const instrument& strings, int capo,
                           const std::string& capo_strings) {
  if (strings == standard_guitar && capo == 0) {
    return render_chord(format, chord_text, guitar_fingering(frets), png_of_svg);
  }
  return render_chord(format, chord_text, frets, strings, {capo, capo_strings}, png_of_svg);
}

QString describe_refusal(const refusal& why, std::string_view chord_text, const QString& doing) {
  switch (why.reason) {
    case refusal_reason::empty_name:
      return translated(texts::no_name).arg(from_cp1251(chord_text));
    case refusal_reason::character:
      return translated(texts::name_holds).arg(first_name(chord_text), doing, shown(why.character));
    case refusal_reason::not_text:
      return translated(texts::name_not_text).arg(first_name(chord_text), doing);
    case refusal_reason::too_long: {
      // A name of thousands of letters is shown by its beginning.
      constexpr qsizetype shown_letters = 40;
      QString name = first_name(chord_text);
      if (name.size() > shown_letters) name = name.left(shown_letters) + QChar(0x2026);
      return translated(texts::name_too_long).arg(name, doing, QString::number(why.limit));
    }
    case refusal_reason::fret_off_neck:
    case refusal_reason::bad_finger:
    case refusal_reason::bad_barre:
      break;
  }
  return translated(texts::frets_refused).arg(first_name(chord_text), doing);
}

void export_chord(QWidget* owner, std::string_view chord_text, const fingering& frets,
                  const instrument& strings, int capo) {
  export_chord(owner, chord_text, frets_on_guitar(frets), strings, capo);
}

save_file_request export_request() {
  save_file_request request;
  request.filter = filter_of(export_types.front());
  request.default_suffix =
      QString::fromLatin1(export_types.front().suffix.data(), export_types.front().suffix.size());
  for (std::size_t k = 1; k < export_types.size(); ++k) {
    request.more_filters << filter_of(export_types[k]);
  }
  return request;
}

void export_chord(QWidget* owner, std::string_view chord_text, const string_frets& frets,
                  const instrument& strings, int capo, const std::string& capo_strings) {
  save_file_request request = export_request();
  request.initial_path =
      proposed_path(kept_folder(kept_folder_kind::exports), chord_text, export_types.front().suffix);
  while (const std::optional<chosen_file> chosen =
             current_desktop().choose_typed_save_file(owner, request)) {
    // Whatever comes next, the dialog comes back as the user left it.
    request.initial_path = chosen->path;
    request.selected_filter = chosen->filter;
    const std::optional<export_format> format = format_of(chosen->path, chosen->filter);
    if (!format) continue;
    const rendered_file content =
        export_bytes(*format, chord_text, frets, strings, capo, capo_strings);
    if (content.refused) {
      message_box(describe_refusal(*content.refused, chord_text,
                                   translated(texts::write_into).arg(word_of(*format))),
                  box_icon::exclamation);
      continue;
    }
    if (content.bytes.empty()) {
      message_box(translated(texts::picture_failed).arg(first_name(chord_text)), box_icon::stop);
      return;
    }
    if (exists(chosen->path) &&
        message_box(translated(texts::replace_question).arg(chosen->path), box_icon::question,
                    box_buttons::yes_no) != box_answer::yes) {
      continue;
    }
    if (save_or_tell(chosen->path, content.bytes)) {
      keep_folder_of(kept_folder_kind::exports, chosen->path);
      return;
    }
  }
}

void print_chord(QWidget* owner, std::string_view chord_text, const fingering& frets,
                 const instrument& strings, int capo) {
  print_chord(owner, chord_text, frets_on_guitar(frets), strings, capo);
}

void print_chord(QWidget* owner, std::string_view chord_text, const string_frets& frets,
                 const instrument& strings, int capo, const std::string& capo_strings) {
  const rendered_file svg =
      export_bytes(export_format::svg, chord_text, frets, strings, capo, capo_strings);
  if (svg.refused) {
    message_box(describe_refusal(*svg.refused, chord_text, translated(texts::print_doing)),
                box_icon::exclamation);
    return;
  }
  const std::unique_ptr<print_job> job = open_print_job();
  if (!job) {
    message_box(translated(texts::print_failed).arg(first_name(chord_text)), box_icon::stop);
    return;
  }
  // The print dialog proposes the document's name, less its suffix, as the file to print into:
  // a name that stays one file name. After a print into a file, the next one offers a file in
  // the same folder again; after one on a printer, the printer.
  const QString file_name = proposed_path({}, chord_text, "pdf");
  job->set_document_name(file_name.isEmpty() ? first_name(chord_text) : file_name);
  const std::string print_folder = kept_folder(kept_folder_kind::prints);
  if (!print_folder.empty() && !file_name.isEmpty()) {
    job->set_output_file(proposed_path(print_folder, chord_text, "pdf"));
  }
  if (!current_desktop().choose_printer(owner, *job)) return;
  if (job->output_file().isEmpty()) {
    if (!print_folder.empty()) keep_folder(kept_folder_kind::prints, {});
  } else {
    keep_folder_of(kept_folder_kind::prints, job->output_file());
  }
  const QSizeF picture(box_geometry::width_of(frets.count),
                       box_geometry::height(window_of(frets)) + (capo > 0 ? box_geometry::capo_gap : 0));
  print_picture(*job, svg.bytes, picture, first_name(chord_text));
}

void print_picture(print_job& job, const std::string& svg, const QSizeF& picture,
                   const QString& name) {
  QPainter painter;
  if (!painter.begin(&job.device())) {
    const QString where = job.output_file().isEmpty() ? job.printer_name() : job.output_file();
    message_box(translated(texts::print_failed).arg(where), box_icon::stop);
    return;
  }
  const QRectF page = job.page_layout().paintRectPixels(job.resolution());
  // The paint rectangle is measured from the paper's corner, the painter from the printable
  // area's.
  const QRectF area = print_area(picture, QRectF(QPointF(0, 0), page.size()), job.resolution());
  if (!paint_svg(painter, svg, area)) {
    painter.end();
    message_box(translated(texts::picture_failed).arg(name), box_icon::stop);
    return;
  }
  painter.end();
}

}  // namespace zelkor
