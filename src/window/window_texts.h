// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of the window program's texts: every text it shows, each with the context it
// is translated in (see dialog_kit/translation.h for how a text reaches the screen).
//
// Texts of a dialog template are found through the template itself. Every other text that the
// window shows is a ui_text here, and goes into window_texts below; a helper that adds a menu
// entry, a message or a tooltip writes its row into ZELKOR_WINDOW_TEXTS and adds its
// translation to src/window/translations/zelkor_en.ts. The translation test reads this catalogue
// and fails for a text with no finished English translation.
#pragma once

#include <string_view>
#include <vector>

#include "dialog_kit/translation.h"
#include "model/cp1251_literal.h"
#include "window/dialog_templates.h"

namespace zelkor::texts {

// Every ui_text of the window, each declared once: TEXT(name, context, source) below becomes
// `inline constexpr ui_text name{context, source}` here, and window_texts() lists the same
// rows. A new text is one row here and its translation in translations/zelkor_en.ts.
// Comments inside the list are /* */, as a line comment would swallow the line's backslash.
// clang-format off
#define ZELKOR_WINDOW_TEXTS(TEXT) \
  /* The main window. */ \
  TEXT(menu_tip, "dlg_chords", "Меню окна (Shift+F10)"_cp1251) \
  TEXT(about_command, "dlg_chords", about_command_text) \
  /* The names a screen reader gives the chord box and the start-fret edit: their captions on \
     the picture, without the colon. */ \
  TEXT(chord_box_name, "dlg_chords", "Аккорд"_cp1251) \
  TEXT(fret_edit_name, "dlg_chords", "На ладу"_cp1251) \
  /* The fretboard picture, and what a screen reader says of it. %1 is a string number 1..6, %2 \
     a fret number or a note name, %3 a note name. */ \
  TEXT(chord_label, "board", "Аккорд:"_cp1251) \
  TEXT(fret_label, "board", "На ладу:"_cp1251) \
  TEXT(chord_line_prefix, "board", "Аккорд: "_cp1251) \
  TEXT(unknown_chord, "board", "неизвестен"_cp1251) \
  TEXT(board_name, "board", "Гриф"_cp1251) \
  TEXT(string_open, "board", "%1 струна: %2, открытая"_cp1251) \
  TEXT(string_pressed, "board", "%1 струна: лад %2, %3"_cp1251) \
  TEXT(string_muted, "board", "%1 струна: заглушена"_cp1251) \
  TEXT(cell_open, "board", "%1 струна, открытая"_cp1251) \
  TEXT(cell_fret, "board", "%1 струна, лад %2"_cp1251) \
  /* What the standard notation adds to the picture: the chord line's note while a voicing of \
     the list is on screen, %1 its place in the list and %2 the list's length, " (вариант 2 из \
     11)"; and the position label left of the board, %1 the fret, "5 лад". */ \
  TEXT(voicing_note, "board", " (вариант %1 из %2)"_cp1251) \
  TEXT(position_label, "board", "%1 лад"_cp1251) \
  /* On the second chord line, when no one hand can hold the fingering on the board. */ \
  TEXT(out_of_hand_note, "board", " (одной рукой не берётся)"_cp1251) \
  /* There too, for a voicing of the list: whether it sounds every tone the chord needs on four \
     strings or more. */ \
  TEXT(full_shape_note, "board", " (полная форма)"_cp1251) \
  TEXT(partial_shape_note, "board", " (неполная форма)"_cp1251) \
  /* The row of chord boxes under the board: its name for a screen reader, the caption of a \
     partial shape, and what a screen reader says of the box under the row's cursor: %1 its \
     place in the list, %2 the list's length, %3 the fingering as the board describes it. */ \
  TEXT(voicing_row_name, "board", "Варианты"_cp1251) \
  TEXT(partial_caption, "board", "неполный"_cp1251) \
  TEXT(box_description, "board", "Вариант %1 из %2: %3"_cp1251) \
  TEXT(partial_box_description, "board", "Неполный вариант %1 из %2: %3"_cp1251) \
  /* Each box of the row as an item of the list a screen reader reads: %1 its place, %2 the \
     list's length; and the position added for a box away from the nut, %1 that name and %2 \
     the fret of its first row, "Вариант 3 из 12, 5 лад". */ \
  TEXT(box_name, "board", "Вариант %1 из %2"_cp1251) \
  TEXT(partial_box_name, "board", "Неполный вариант %1 из %2"_cp1251) \
  TEXT(box_position, "board", "%1, %2 лад"_cp1251) \
  /* The window menu's choices of notation, spelling and hand, and its Export, Print and \
     Listen. */ \
  TEXT(standard_entry, "dlg_chords", "Международные обозначения аккордов"_cp1251) \
  TEXT(sharps_entry, "dlg_chords", "Диезы"_cp1251) \
  TEXT(flats_entry, "dlg_chords", "Бемоли"_cp1251) \
  TEXT(next_voicing_entry, "dlg_chords", "Следующий вариант"_cp1251) \
  TEXT(previous_voicing_entry, "dlg_chords", "Предыдущий вариант"_cp1251) \
  TEXT(whole_list_entry, "dlg_chords", "Все варианты, с частями других"_cp1251) \
  TEXT(left_handed_entry, "dlg_chords", "Для левши"_cp1251) \
  TEXT(export_entry, "dlg_chords", "Экспорт…"_cp1251) \
  TEXT(print_entry, "dlg_chords", "Печать…"_cp1251) \
  TEXT(listen_entry, "dlg_chords", "Прослушать"_cp1251) \
  /* The standard notation's messages. In the refusals of a name %1 is the name as typed and %2 \
     the part that was not understood; in the others %1 is the chord and %2 the start fret. */ \
  TEXT(empty_symbol, "standard", "Введите обозначение аккорда, например Am7, Bb или D/F#."_cp1251) \
  TEXT(root_refused, "standard", \
       "«%1» — не обозначение аккорда: не понята основная нота «%2»."_cp1251) \
  TEXT(type_refused, "standard", \
       "«%1» — не обозначение аккорда: не понят вид аккорда «%2»."_cp1251) \
  TEXT(bass_refused, "standard", \
       "«%1» — не обозначение аккорда: не понят бас «%2» после «/»."_cp1251) \
  TEXT(bass_missing, "standard", "«%1» — не обозначение аккорда: после «/» нет ноты баса."_cp1251) \
  /* After the refusal of a type, %1 the name as typed and %2 the nearest known symbol. */ \
  TEXT(symbol_suggestion, "standard", "%1 — возможно, %2?"_cp1251) \
  TEXT(no_voicing, "standard", "Аккорд %1 не берётся одной рукой на ладах 0–14."_cp1251) \
  TEXT(nothing_from_start_fret, "standard", \
       "Аккорд %1 не берётся от %2 лада: все его аппликатуры на ладах 0–14 ниже."_cp1251) \
  /* %1 is the settings file, %2 the reason, translated in save_errors_context. */ \
  TEXT(settings_not_saved, "standard", \
       "Не удалось сохранить настройки в файл «%1»: %2. Выбор действует до конца работы."_cp1251) \
  /* %1 is the settings folder, %2 why it is no place for them, translated in \
     save_errors_context. */ \
  TEXT(settings_folder_refused, "standard", \
       "Настройки не сохраняются в папке «%1»: %2. Выбор действует до конца работы."_cp1251) \
  /* %1 is the settings file. */ \
  TEXT(settings_too_large, "standard", \
       "Файл настроек «%1» больше 64 КБ, это не файл настроек: он оставлен как есть. Выбор действует до конца работы."_cp1251) \
  /* Export and Print: see export_context below. */ \
  TEXT(name_holds, "export", "Название аккорда «%1» нельзя %2: в нём есть знак «%3»."_cp1251) \
  TEXT(name_not_text, "export", \
       "Название аккорда «%1» нельзя %2: в нём есть знак, которого нет в кодировке Windows-1251."_cp1251) \
  /* %3 the most bytes a name may take in UTF-8. */ \
  TEXT(name_too_long, "export", \
       "Название аккорда «%1» нельзя %2: оно длиннее %3 байт в UTF-8, а длиннее программы, читающие такие файлы, не принимают."_cp1251) \
  TEXT(no_name, "export", "В тексте аккорда «%1» нет названия до первой запятой."_cp1251) \
  TEXT(frets_refused, "export", "Аппликатуру аккорда «%1» нельзя %2."_cp1251) \
  TEXT(write_into, "export", "записать в файл %1"_cp1251) \
  TEXT(print_doing, "export", "напечатать"_cp1251) \
  /* %1 is the printer or the file printed into. */ \
  TEXT(print_failed, "export", "Не удалось начать печать на «%1»."_cp1251) \
  TEXT(picture_failed, "export", "Не удалось нарисовать аккорд «%1»."_cp1251) \
  /* "Сохранить" on another tuning or with a capo. */ \
  TEXT(layouts_standard_only, "export", \
       "Текстовое и графические представления пишутся только для шестиструнной гитары в стандартном строе без каподастра. Аккорд на другом строе или с каподастром сохраните через «Экспорт…»: ChordPro, SVG, PNG или WAV."_cp1251) \
  /* Listen. */ \
  TEXT(no_sound_device, "sound", \
       "Не удалось прослушать аккорд: нет устройства для вывода звука."_cp1251) \
  TEXT(sound_device_failed, "sound", \
       "Не удалось прослушать аккорд: устройство вывода звука не отвечает."_cp1251) \
  /* The standard notation's Help page (F1): its caption, and a title and a paragraph for \
     each part. */ \
  TEXT(standard_help_caption, "standard_help", \
       "Помощь: международные обозначения аккордов"_cp1251) \
  TEXT(standard_help_symbols_title, "standard_help", \
       "Обозначения"_cp1251) \
  TEXT(standard_help_symbols, "standard_help", \
       "Введите аккорд так, как его пишут над словами песни: основная нота C, D, E, F, G, A или B, с диезом # или бемолем b, затем вид аккорда и, через «/», бас: Am7, Bb, F#m7b5, Cmaj7, Dsus4, D/F#. Понятны и другие написания: min, mi и - для минора, M, maj и j7 для большой септимы, ° и o для уменьшённого, + для увеличенного; вставленные знаки диеза и бемоля тоже понятны."_cp1251) \
  TEXT(standard_help_typing_title, "standard_help", \
       "Набор названия"_cp1251) \
  TEXT(standard_help_typing, "standard_help", \
       "Поле аккорда дописывает название по мере набора: сначала основную ноту, затем вид аккорда (Cma дописывается до Cmaj7), и Enter принимает дописанное. Список поля разбит на группы по основной ноте. Если вид аккорда не понят, сообщение предлагает ближайшее известное обозначение: «Cmj7 — возможно, Cmaj7?»."_cp1251) \
  TEXT(standard_help_voicings_title, "standard_help", \
       "Аппликатуры"_cp1251) \
  TEXT(standard_help_voicings, "standard_help", \
       "«Показать аккорд» или Enter показывает самую удобную аппликатуру от лада, указанного рядом. Page Down и Page Up (или «Следующий вариант» и «Предыдущий вариант» в меню окна) перебирают аппликатуры аккорда на ладах 0–14, кроме частей уже показанных форм (все вместе с частями перебирает «Все варианты, с частями других» в меню окна); строка аккорда говорит, какая из них показана и полная ли это форма."_cp1251) \
  TEXT(standard_help_row_title, "standard_help", \
       "Ряд схем"_cp1251) \
  TEXT(standard_help_row, "standard_help", \
       "Под грифом аппликатуры аккорда стоят рядом, схемами, сколько их помещается в окне; показанная на грифе обведена рамкой, под неполной формой написано «неполный», а у схемы не от порожка указан лад её верхней строки, например 5fr. Щелчок по схеме или Enter на ней показывает её на грифе. В ряду стрелки влево и вправо, Home и End выбирают схему, Page Down и Page Up показывают следующую и предыдущую."_cp1251) \
  TEXT(standard_help_board_title, "standard_help", \
       "Гриф"_cp1251) \
  TEXT(standard_help_board, "standard_help", \
       "Щелчок по грифу зажимает струну на этом ладу, щелчок левее порожка оставляет её открытой, правая кнопка глушит её, а строка аккорда называет то, что звучит. С клавиатуры: Tab до грифа, стрелки, пробел или Enter зажимает струну, Delete или X глушит, C переводит её на следующий звук аккорда."_cp1251) \
  TEXT(standard_help_outputs_title, "standard_help", \
       "Экспорт, печать и прослушивание"_cp1251) \
  TEXT(standard_help_outputs, "standard_help", \
       "«Экспорт…» в меню окна записывает аккорд как песню ChordPro, картинку SVG или PNG или звук WAV, «Печать…» (Ctrl+P) печатает его схему; имя файла берётся из названия аккорда. «Прослушать» (F5) играет аккорд перебором струн."_cp1251) \
  TEXT(standard_help_menu_title, "standard_help", \
       "Меню окна"_cp1251) \
  TEXT(standard_help_menu, "standard_help", \
       "Меню окна открывается кнопкой «?», Shift+F10 или клавишей меню. «Диезы» и «Бемоли» выбирают, как писать основные ноты, «Для левши» отражает гриф, «Инструмент и строй…» задаёт инструмент (гитару, укулеле, мандолину, банджо), его строй и каподастр, «Песня…» открывает окно песни: её аккорды схемами, каподастр, прослушивание, печать и экспорт. Сразу в этих обозначениях окно открывает команда zelkor --standard"_cp1251) \
  /* The song window ("Песня…" in the window menu): its caption, controls and messages. In \
     capo_at %1 is the fret; in song_box_name %1 the chord and %2 its shape from the lowest \
     string, "G, 320003"; in the refusals %1 is the file, %2 the line, %3 the column and %4 \
     what the reader could not take (one of the chordpro_ texts below). */ \
  TEXT(song_entry, "dlg_chords", "Песня…"_cp1251) \
  TEXT(song_caption, "dlg_song", "Песня"_cp1251) \
  TEXT(song_chords_label, "dlg_song", "&Аккорды:"_cp1251) \
  TEXT(song_chords_tip, "dlg_song", "Аккорды песни через пробел, например G Em C D"_cp1251) \
  TEXT(song_show, "dlg_song", "&Показать"_cp1251) \
  TEXT(song_open, "dlg_song", "&Открыть песню…"_cp1251) \
  TEXT(song_capo_label, "dlg_song", "&Каподастр:"_cp1251) \
  TEXT(capo_off, "dlg_song", "без каподастра"_cp1251) \
  TEXT(capo_at, "dlg_song", "на %1 ладу"_cp1251) \
  TEXT(capo_easiest, "dlg_song", "подобрать"_cp1251) \
  TEXT(song_instrument, "dlg_song", "Инструмент: %1"_cp1251) \
  TEXT(guitar_name, "dlg_song", "гитара"_cp1251) \
  TEXT(song_page_name, "dlg_song", "Аккорды песни"_cp1251) \
  TEXT(song_box_name, "dlg_song", "%1, аппликатура %2"_cp1251) \
  TEXT(song_box_on_board, "dlg_song", "на грифе"_cp1251) \
  TEXT(song_close, "dlg_song", "Закрыть"_cp1251) \
  TEXT(song_summary, "dlg_song", "Аккордов в песне: %1, разных: %2. %3."_cp1251) \
  TEXT(capo_found, "dlg_song", "Каподастр на %1 ладу"_cp1251) \
  TEXT(capo_none_found, "dlg_song", "Без каподастра"_cp1251) \
  TEXT(song_file_type, "dlg_song", "Песня ChordPro (*.cho *.chopro *.chordpro *.crd *.pro *.txt)"_cp1251) \
  TEXT(song_open_title, "dlg_song", "Открыть песню"_cp1251) \
  TEXT(song_unreadable, "dlg_song", "Песню «%1» не удалось прочесть: строка %2, знак %3: %4."_cp1251) \
  TEXT(chords_unreadable, "dlg_song", "Аккорды не удалось прочесть: знак %1: %2."_cp1251) \
  TEXT(song_file_failed, "dlg_song", "Не удалось прочесть файл «%1»: %2."_cp1251) \
  TEXT(song_file_too_large, "dlg_song", "Файл «%1» больше 64 МБ, это не песня."_cp1251) \
  TEXT(song_no_chords, "dlg_song", "В песне нет ни одного аккорда."_cp1251) \
  TEXT(song_no_shapes, "dlg_song", \
       "Не для каждого аккорда песни нашлась аппликатура, которую берёт одна рука."_cp1251) \
  TEXT(song_default_name, "dlg_song", "Песня"_cp1251) \
  /* %1 the most minutes the progression's sound may last. */ \
  TEXT(song_too_long, "dlg_song", \
       "Песня звучала бы дольше %1 минут: её нельзя прослушать или записать в WAV."_cp1251) \
  /* While a song is read, or voiced again at another capo or on other strings: the summary \
     line's text and the name a screen reader gives the running bar beside it. */ \
  TEXT(song_reading_note, "dlg_song", "Песня читается…"_cp1251) \
  TEXT(song_voicing_note, "dlg_song", "Аппликатуры подбираются…"_cp1251) \
  TEXT(song_busy_name, "dlg_song", "Идёт работа"_cp1251) \
  /* What the ChordPro reader could not take, the %4 of song_unreadable and the %2 of \
     chords_unreadable. %1 is the song's own text (a value, a fret, a chord's name); in \
     chordpro_define_fret_count %2 is the frets given and %3 the strings; in \
     chordpro_define_beyond_neck %2 the fret reached and %3 the capo's fret; in \
     chordpro_unknown_type %2 the chord type not understood. */ \
  TEXT(chordpro_not_utf8, "dlg_song", "байт не в кодировке UTF-8"_cp1251) \
  TEXT(chordpro_open_brace, "dlg_song", "скобка «{» не закрыта в своей строке"_cp1251) \
  TEXT(chordpro_open_bracket, "dlg_song", "скобка «[» не закрыта в своей строке"_cp1251) \
  TEXT(chordpro_bad_capo, "dlg_song", "каподастр «%1» — не лад от 0 до 24"_cp1251) \
  TEXT(chordpro_bad_transpose, "dlg_song", \
       "сдвиг {transpose} «%1» — не целое число от -24 до 24"_cp1251) \
  TEXT(chordpro_define_without_name, "dlg_song", "в {define} нет названия аккорда"_cp1251) \
  TEXT(chordpro_base_fret_missing, "dlg_song", "после base-fret не указан лад"_cp1251) \
  TEXT(chordpro_bad_base_fret, "dlg_song", "начальный лад «%1» — не лад от 1 до 24"_cp1251) \
  TEXT(chordpro_define_fret_count, "dlg_song", \
       "в {define} аккорда «%1» ладов %2, а струн %3"_cp1251) \
  TEXT(chordpro_bad_fret, "dlg_song", "лад «%1» — не x и не лад грифа"_cp1251) \
  TEXT(chordpro_define_beyond_neck, "dlg_song", \
       "{define} аккорда «%1» с каподастром на %3 ладу доходит до %2 лада, дальше 24-го"_cp1251) \
  TEXT(chordpro_not_a_symbol, "dlg_song", "«%1» — не обозначение аккорда, и {define} для него нет"_cp1251) \
  TEXT(chordpro_unknown_type, "dlg_song", \
       "«%1» — не обозначение аккорда, и {define} для него нет (тип аккорда «%2» не понят)"_cp1251) \
  /* The instrument window: the guitar the standard notation plays, its tuning and a capo. \
     In guitar_capo_at %1 is the fret, in tuning_capo_note (after the chord on the chord line, \
     "Аккорд: D (DADGAD, капо 2)") too. */ \
  TEXT(instrument_entry, "dlg_chords", "Инструмент и строй…"_cp1251) \
  TEXT(instrument_caption, "dlg_instrument", "Инструмент и строй"_cp1251) \
  TEXT(instrument_label, "dlg_instrument", "&Инструмент:"_cp1251) \
  TEXT(six_string_guitar, "dlg_instrument", "Гитара, шесть струн"_cp1251) \
  TEXT(tuning_label, "dlg_instrument", "&Строй:"_cp1251) \
  TEXT(string_notes_label, "dlg_instrument", "&Ноты струн:"_cp1251) \
  TEXT(string_notes_tip, "dlg_instrument", "Шесть нот от басовой струны, например D A D G A D или D2 A2 D3 G3 A3 D4"_cp1251) \
  TEXT(guitar_capo_label, "dlg_instrument", "&Каподастр:"_cp1251) \
  TEXT(guitar_capo_off, "dlg_instrument", "без каподастра"_cp1251) \
  TEXT(guitar_capo_at, "dlg_instrument", "на %1 ладу"_cp1251) \
  TEXT(tuning_standard, "dlg_instrument", "Стандартный"_cp1251) \
  TEXT(tuning_half_step_down, "dlg_instrument", "На полтона ниже"_cp1251) \
  TEXT(tuning_whole_step_down, "dlg_instrument", "На тон ниже"_cp1251) \
  TEXT(tuning_own, "dlg_instrument", "Свой строй"_cp1251) \
  TEXT(tuning_capo_note, "dlg_instrument", "капо %1"_cp1251) \
  TEXT(tuning_unreadable, "dlg_instrument", "Нужны шесть нот от басовой струны, например D A D G A D или D2 A2 D3 G3 A3 D4."_cp1251) \
  TEXT(instrument_cancel, "dlg_instrument", "Отмена"_cp1251) \
  /* The other instruments, their notes typed, and the chord line's word for an instrument \
     in its usual tuning, "Аккорд: C (укулеле)"; in instrument_notes_* %1 is an example of \
     the instrument's notes, "G C E A или G4 C4 E4 A4". */ \
  TEXT(seven_string_guitar, "dlg_instrument", "Гитара, семь струн"_cp1251) \
  TEXT(ukulele, "dlg_instrument", "Укулеле"_cp1251) \
  TEXT(low_g_ukulele, "dlg_instrument", "Укулеле с низкой G"_cp1251) \
  TEXT(baritone_ukulele, "dlg_instrument", "Укулеле-баритон"_cp1251) \
  TEXT(mandolin, "dlg_instrument", "Мандолина"_cp1251) \
  TEXT(banjo, "dlg_instrument", "Банджо, пять струн"_cp1251) \
  TEXT(seven_string_word, "dlg_instrument", "семиструнная гитара"_cp1251) \
  TEXT(ukulele_word, "dlg_instrument", "укулеле"_cp1251) \
  TEXT(low_g_ukulele_word, "dlg_instrument", "укулеле с низкой G"_cp1251) \
  TEXT(baritone_ukulele_word, "dlg_instrument", "укулеле-баритон"_cp1251) \
  TEXT(mandolin_word, "dlg_instrument", "мандолина"_cp1251) \
  TEXT(banjo_word, "dlg_instrument", "банджо"_cp1251) \
  TEXT(instrument_notes_tip, "dlg_instrument", "Ноты всех струн по порядку строя, например %1"_cp1251) \
  TEXT(instrument_notes_unreadable, "dlg_instrument", "Нужны ноты всех струн по порядку строя, например %1."_cp1251) \
  TEXT(notes_example_or, "dlg_instrument", "%1 или %2"_cp1251) \
  /* A capo over only some strings: their numbers, 1 the thinnest; in capo_strings_refused \
     %1 is the instrument's number of strings, in tuning_partial_capo_note %1 the fret and %2 \
     the strings ("капо 2 на струнах 1-5"). */ \
  TEXT(capo_strings_label, "dlg_instrument", "С&труны под ним:"_cp1251) \
  TEXT(capo_strings_all, "dlg_instrument", "все"_cp1251) \
  TEXT(capo_strings_tip, "dlg_instrument", "Номера струн подряд, 1 — самая тонкая: 1-5 оставляет свободной шестую струну гитары. Пусто — все струны."_cp1251) \
  TEXT(capo_strings_refused, "dlg_instrument", "Под каподастром — струны подряд от 1 до %1, например 1-5."_cp1251) \
  TEXT(tuning_partial_capo_note, "dlg_instrument", "капо %1 на струнах %2"_cp1251) \
  /* The About box's version line, "Версия 1.3": translated with the version as %1, so that a \
     new version needs no new translation. */ \
  TEXT(version_line, "dlg_about", "Версия %1"_cp1251) \
  /* The Save window. */ \
  TEXT(save_caption_start, "dlg_save", "Сохранение вида аккорда в файл (аккорд "_cp1251) \
  TEXT(text_file_type, "dlg_save", "Текст (*.txt)"_cp1251) \
  TEXT(replace_question, "dlg_save", "Файл «%1» уже существует. Заменить его?"_cp1251) \
  TEXT(save_failed, "dlg_save", "Не удалось сохранить файл «%1»: %2."_cp1251)
// clang-format on

#define ZELKOR_DECLARE_TEXT(name, context, source) inline constexpr ui_text name{context, source};
ZELKOR_WINDOW_TEXTS(ZELKOR_DECLARE_TEXT)
#undef ZELKOR_DECLARE_TEXT

// Export and Print. The file types of the export dialog are translated in export_context. In
// the refusals %1 is the chord's name and %2 what cannot be done with it, write_into (%1 the
// format: "записать в файл ChordPro") or print_doing; %3 the sign that stops it.
inline constexpr const char* export_context = "export";

// The message about a chord name that does not parse is translated in this context.
inline constexpr const char* messages_context = "messages";

// The note names right of the board, in this context.
inline constexpr const char* notes_context = "notes";

// The reasons a save fails, as the export library words them, in this context.
inline constexpr const char* save_errors_context = "save_errors";

// Every text above, the note names, the messages and the reasons, the dialog layer's own
// texts and every template's texts and captions: what a complete translation translates.
// Gathered once, on the first call, and the same list ever after.
const std::vector<ui_text>& window_texts();

}  // namespace zelkor::texts
