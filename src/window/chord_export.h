// SPDX-License-Identifier: GPL-3.0-or-later
// The window's "Экспорт…" and "Печать…": the chord as a ChordPro song, an SVG or PNG chord box
// or a WAV sound through the save-file dialog, and the chord box on paper.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "dialog_kit/desktop.h"
#include "dialog_kit/print_job.h"
#include "export/export_formats.h"
#include "export/refusal.h"
#include "model/chord.h"
#include "model/instrument.h"

class QSizeF;
class QWidget;

namespace zelkor {

// The format a chosen file is written in: the one its suffix names ("chord.SVG" => svg),
// whatever type was selected, else the selected type's; nullopt for a type of no row.
std::optional<export_format> format_of(const QString& path, const QString& filter);

// What a file of `format` holds for the chord (a PNG drawn by Qt's SVG renderer), or a refusal
// when the chord cannot go into one. `strings` are the guitar's as they sound with a capo on
// at `capo` (0 for none), the frets counted from it: another tuning or a capo is written as
// zelkor-cli writes it for --tuning and --capo.
rendered_file export_bytes(export_format format, std::string_view chord_text,
                           const fingering& frets, const instrument& strings = standard_guitar,
                           int capo = 0);
// The same on any instrument's strings, as many frets as it has; `capo_strings` names the
// strings under a capo over only some of them ("1-5"), empty for all.
rendered_file export_bytes(export_format format, std::string_view chord_text,
                           const string_frets& frets, const instrument& strings, int capo,
                           const std::string& capo_strings = {});

// Why the chord cannot be exported so, in the window's words: `doing` says what cannot be done,
// "записать в файл ChordPro" or "напечатать".
QString describe_refusal(const refusal& why, std::string_view chord_text, const QString& doing);

// The file dialog's types for "Экспорт…": one filter per row of export_types, the first one
// selected and its suffix the default.
save_file_request export_request();

// "Экспорт…": the file dialog with the types of export_types until a file is written or the dialog is
// cancelled. An existing file is replaced only after a yes; a chord the format cannot carry,
// or a file that cannot be written, is told and the dialog comes back on the same name.
void export_chord(QWidget* owner, std::string_view chord_text, const fingering& frets,
                  const instrument& strings = standard_guitar, int capo = 0);
void export_chord(QWidget* owner, std::string_view chord_text, const string_frets& frets,
                  const instrument& strings, int capo, const std::string& capo_strings = {});

// "Печать…": the print dialog, then the chord box on one page (with the capo's words under it).
void print_chord(QWidget* owner, std::string_view chord_text, const fingering& frets,
                 const instrument& strings = standard_guitar, int capo = 0);
void print_chord(QWidget* owner, std::string_view chord_text, const string_frets& frets,
                 const instrument& strings, int capo, const std::string& capo_strings = {});

// The picture of an SVG on the page of the job's chosen printer: `picture` is its size in its
// own units, laid on the page by print_area. A printer that cannot be opened, or a picture that
// does not draw (`name` says which), is told in a message box.
void print_picture(print_job& job, const std::string& svg, const QSizeF& picture,
                   const QString& name);

}  // namespace zelkor
