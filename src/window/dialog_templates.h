// SPDX-License-Identifier: GPL-3.0-or-later
// The templates of the main window, the About box and the Help window, and the About command.
#pragma once

#include <array>
#include <string_view>

#include "dialog_kit/dialog_template.h"
#include "model/cp1251_literal.h"
#include "zelkor/version.h"

namespace zelkor {

// Control ids of the main window.
inline constexpr int fret_edit_id = 1024;
inline constexpr int show_button_id = 1025;
inline constexpr int help_button_id = 1026;
inline constexpr int exit_button_id = 1028;
inline constexpr int save_button_id = 1029;
inline constexpr int incomplete_box_id = 1036;
inline constexpr int chord_box_id = 1037;

inline constexpr std::array<control_template, 7> main_controls{{
    {control_kind::push_button, show_button_id, "show_button", "Показать аккорд"_cp1251, 135, 7, 63,
     14, tab_stop},
    {control_kind::edit, fret_edit_id, "fret_edit", "", 67, 24, 16, 14, tab_stop | number},
    {control_kind::push_button, help_button_id, "help_button", "Помощь"_cp1251, 207, 135, 50, 14,
     tab_stop},
    {control_kind::push_button, exit_button_id, "exit_button", "Выход"_cp1251, 61, 135, 45, 14,
     tab_stop},
    {control_kind::push_button, save_button_id, "save_button", "Сохранить"_cp1251, 124, 135, 50, 14,
     tab_stop},
    {control_kind::check_box, incomplete_box_id, "incomplete_box",
     "Показывать неполные аккорды"_cp1251, 88, 7, 120, 10, tab_stop},
    {control_kind::combo_box, chord_box_id, "chord_box", "", 3, 7, 48, 30, tab_stop},
}};

inline constexpr dialog_template main_template{
    "dlg_chords", "Zelkor", 290, 156, {"Microsoft Sans Serif", 10, 700}, true, main_controls};

// Control ids of the About box and the Help window.
inline constexpr int about_ok_button_id = 1;
inline constexpr int help_ok_button_id = 1026;

// The About command of the main window's window menu.
inline constexpr std::string_view about_command_text = "&About Zelkor...";

inline constexpr std::array<control_template, 4> about_controls{{
    {control_kind::text, no_id, "title_text", "Zelkor для шестиструнной гитары"_cp1251, 25, 15, 173,
     8, group},
    {control_kind::push_button, about_ok_button_id, "ok_button", "OK", 84, 81, 50, 16,
     tab_stop | group | default_button},
    // The empty last piece carries the suffix, which converts the text joined with the version.
    {control_kind::text, no_id, "version_text", "Версия " ZELKOR_VERSION ""_cp1251, 37, 29, 131, 8,
     group},
    {control_kind::text, no_id, "mail_text",
     "Замечания и предложения присылайте по адресу maintainers@zelkor.org"_cp1251, 35, 41, 138, 26,
     group},
}};

inline constexpr dialog_template about_template{
    "dlg_about", "О программе..."_cp1251, 205, 104, {"System", 10, 700}, false, about_controls};

// The Help texts spell some words with a Latin "p" (\x70) or "H" (\x48) where the Cyrillic
// "р" or "Н" would stand. Those letters belong to the texts and stay as they are; they are
// written as escapes so that a reader can tell them from their Cyrillic twins. Every other
// letter of these texts is the letter it looks like.
inline constexpr std::array<control_template, 10> help_controls{{
    {control_kind::push_button, help_ok_button_id, "ok_button", "Ok", 134, 200, 50, 14, tab_stop},
    {control_kind::text, no_id, "help_text_1",
     "Эта п\x70ог\x70амма п\x70едназначена для помощи в пост\x70оении акко\x70дов и "
     "нахождения названия акко\x70да по его виду для шестиструнной гитары."_cp1251,
     20, 7, 272, 23, group | centred},
    {control_kind::text, no_id, "help_text_2", "Использование:"_cp1251, 126, 26, 55, 8, group},
    {control_kind::text, no_id, "help_text_3",
     "Пост\x70оение акко\x70да: в пе\x70вом поле вам необходимо ввести название акко\x70да. "
     "\x48а текущий момент п\x70ог\x70амма понимает 12 основных "
     "акко\x70дов:A,B,C,D,E,F,G,H,C#(Db),D#(Eb),F#(Gb) и G#(Ab)."_cp1251,
     16, 35, 277, 31, group | centred},
    {control_kind::text, no_id, "help_text_4",
     "А так-же 14 ва\x70иаций с ними. m,6,m6,+5,m-5,maj7(+7),7,m+7, m7,dim,sus2, sus4, "
     "7sus2,7sus4. В конце названия можно ставить знак #. П\x70и вводе названия \x70егист\x70 "
     "букв не имеет значения."_cp1251,
     20, 61, 272, 27, group | centred},
    {control_kind::text, no_id, "help_text_5",
     "В следующем окошке можете указывать номе\x70 лада от кото\x70ого ст\x70оится этот "
     "акко\x70д (0-9)."_cp1251,
     34, 86, 249, 17, group | centred},
    {control_kind::text, no_id, "help_text_6",
     "Далее: если Вас чем-то не уст\x70аивает выведенный \x70езультат, то Вы можете "
     "посмот\x70еть д\x70угие ва\x70ианты этого акко\x70да нажав п\x70авее основной части "
     "\x70исунка на у\x70овне соответствующий ст\x70уны."_cp1251,
     25, 102, 273, 27, group | centred},
    {control_kind::text, no_id, "help_text_7",
     "\x48ахождение акко\x70да по его изоб\x70ажению: нажимайте на \x70исунок, для того, что "
     "бы выставить нужный вид искомого акко\x70да и п\x70ог\x70амма автоматически выведет все "
     "возможные ва\x70ианты названий."_cp1251,
     23, 129, 270, 23, group | centred},
    {control_kind::text, no_id, "help_text_8",
     "П\x70авая кнопка мышки - ст\x70уна глушится. \x48ажатие левее ка\x70тинки - ст\x70уна "
     "не зажимается."_cp1251,
     28, 161, 265, 20, group | centred},
    {control_kind::text, no_id, "help_text_9",
     "При подборе аккорда результат не сохраняется: т.е. программа продолжает считать, что Вы "
     "работаете с аккордом, введенном в поле “аккорд”."_cp1251,
     28, 178, 268, 18, group | centred},
}};

inline constexpr dialog_template help_template{
    "dlg_help", "Помощь"_cp1251, 312, 221, {"Microsoft Sans Serif", 12, 400}, false, help_controls};

}  // namespace zelkor
