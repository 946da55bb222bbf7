// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of the window program's texts: every text it shows, each with the context it
// is translated in (see dialog_kit/translation.h for how a text reaches the screen).
//
// Texts of a dialog template are found through the template itself. Every other text that the
// window shows is a ui_text here, and goes into window_texts below; a helper that adds a menu
// entry, a message or a tooltip writes its ui_text here, lists it, and adds its translation to
// src/window/translations/zelkor_en.ts. The translation test reads this catalogue and fails for
// a text with no finished English translation.
#pragma once

#include <string_view>
#include <vector>

#include "dialog_kit/translation.h"
#include "model/cp1251_literal.h"
#include "window/dialog_templates.h"

namespace zelkor::texts {

// The main window.
inline constexpr ui_text menu_tip{"dlg_chords", "Меню окна (Shift+F10)"_cp1251};
inline constexpr ui_text about_command{"dlg_chords", about_command_text};
// The names a screen reader gives the chord box and the start-fret edit: their captions on
// the picture, without the colon.
inline constexpr ui_text chord_box_name{"dlg_chords", "Аккорд"_cp1251};
inline constexpr ui_text fret_edit_name{"dlg_chords", "На ладу"_cp1251};

// The fretboard picture, and what a screen reader says of it. %1 is a string number 1..6, %2
// a fret number or a note name, %3 a note name.
inline constexpr ui_text chord_label{"board", "Аккорд:"_cp1251};
inline constexpr ui_text fret_label{"board", "На ладу:"_cp1251};
inline constexpr ui_text chord_line_prefix{"board", "Аккорд: "_cp1251};
inline constexpr ui_text unknown_chord{"board", "неизвестен"_cp1251};
inline constexpr ui_text board_name{"board", "Гриф"_cp1251};
inline constexpr ui_text string_open{"board", "%1 струна: %2, открытая"_cp1251};
inline constexpr ui_text string_pressed{"board", "%1 струна: лад %2, %3"_cp1251};
inline constexpr ui_text string_muted{"board", "%1 струна: заглушена"_cp1251};
inline constexpr ui_text cell_open{"board", "%1 струна, открытая"_cp1251};
inline constexpr ui_text cell_fret{"board", "%1 струна, лад %2"_cp1251};

// The message about a chord name that does not parse is translated in this context.
inline constexpr const char* messages_context = "messages";
// The note names right of the board, in this context.
inline constexpr const char* notes_context = "notes";

// The About box's version line, "Версия 1.3": translated with the version as %1, so that a
// new version needs no new translation.
inline constexpr ui_text version_line{"dlg_about", "Версия %1"_cp1251};

// The Save window.
inline constexpr ui_text save_caption_start{"dlg_save",
                                            "Сохранение вида аккорда в файл (аккорд "_cp1251};
inline constexpr ui_text text_file_type{"dlg_save", "Текст (*.txt)"_cp1251};
inline constexpr ui_text replace_question{"dlg_save",
                                          "Файл «%1» уже существует. Заменить его?"_cp1251};
inline constexpr ui_text save_failed{"dlg_save", "Не удалось сохранить файл «%1»: %2."_cp1251};
// The reasons a save fails, as the export library words them, in this context.
inline constexpr const char* save_errors_context = "save_errors";

// Every text above, the note names, the messages and the reasons, the dialog layer's own
// texts and every template's texts and captions: what a complete translation translates.
std::vector<ui_text> window_texts();

}  // namespace zelkor::texts
