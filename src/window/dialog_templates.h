// The templates of the main window, the About box and the Help window, and the About command.
#pragma once

#include <array>
#include <string_view>

#include "dialog_kit/dialog_template.h"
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
    {control_kind::push_button, show_button_id, "show_button",
     "\xCF\xEE\xEA\xE0\xE7\xE0\xF2\xFC \xE0\xEA\xEA\xEE\xF0\xE4",  // Показать аккорд
     135, 7, 63, 14, tab_stop},
    {control_kind::edit, fret_edit_id, "fret_edit", "", 67, 24, 16, 14, tab_stop | number},
    {control_kind::push_button, help_button_id, "help_button",
     "\xCF\xEE\xEC\xEE\xF9\xFC",  // Помощь
     207, 135, 50, 14, tab_stop},
    {control_kind::push_button, exit_button_id, "exit_button",
     "\xC2\xFB\xF5\xEE\xE4",  // Выход
     61, 135, 45, 14, tab_stop},
    {control_kind::push_button, save_button_id, "save_button",
     "\xD1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC",  // Сохранить
     124, 135, 50, 14, tab_stop},
    {control_kind::check_box, incomplete_box_id, "incomplete_box",
     "\xCF\xEE\xEA\xE0\xE7\xFB\xE2\xE0\xF2\xFC \xED\xE5\xEF\xEE\xEB\xED\xFB\xE5 "
     "\xE0\xEA\xEA\xEE\xF0\xE4\xFB",  // Показывать неполные аккорды
     88, 7, 120, 10, tab_stop},
    {control_kind::combo_box, chord_box_id, "chord_box", "", 3, 7, 48, 30, tab_stop},
}};

inline constexpr dialog_template main_template{
    "dlg_chords", "Zelkor", 290, 156, {"Microsoft Sans Serif", 10, 700}, true, main_controls};

// Control ids of the About box and the Help window.
inline constexpr int about_ok_button_id = 1;
inline constexpr int help_ok_button_id = 1026;

// The About command of the main window's system menu.
inline constexpr std::string_view about_command_text = "&About Zelkor...";

inline constexpr std::array<control_template, 4> about_controls{{
    {control_kind::text, no_id, "title_text",
     "Zelkor \xE4\xEB\xFF \xF8\xE5\xF1\xF2\xE8\xF1\xF2\xF0\xF3\xED\xED\xEE\xE9 "
     "\xE3\xE8\xF2\xE0\xF0\xFB",  // Zelkor для шестиструнной гитары
     25, 15, 173, 8, group},
    {control_kind::push_button, about_ok_button_id, "ok_button", "OK", 84, 81, 50, 16,
     tab_stop | group | default_button},
    {control_kind::text, no_id, "version_text",
     "\xC2\xE5\xF0\xF1\xE8\xFF " ZELKOR_VERSION,  // Версия 1.3
     37, 29, 131, 8, group},
    {control_kind::text, no_id, "mail_text",
     "\xC7\xE0\xEC\xE5\xF7\xE0\xED\xE8\xFF \xE8 \xEF\xF0\xE5\xE4\xEB\xEE\xE6\xE5\xED\xE8\xFF "
     "\xEF\xF0\xE8\xF1\xFB\xEB\xE0\xE9\xF2\xE5 \xEF\xEE \xE0\xE4\xF0\xE5\xF1\xF3 "
     "maintainers@zelkor.org",  // Замечания и предложения присылайте по адресу ...
     35, 41, 138, 26, group},
}};

inline constexpr dialog_template about_template{
    "dlg_about",
    "\xCE \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE5...",  // О программе...
    205,
    104,
    {"System", 10, 700},
    false,
    about_controls};

// The texts of the Help window hold Latin "p" and "H" among the Cyrillic letters, as the
// program has always shown them.
inline constexpr std::array<control_template, 10> help_controls{{
    {control_kind::push_button, help_ok_button_id, "ok_button", "Ok", 134, 200, 50, 14, tab_stop},
    {control_kind::text, no_id, "help_text_1",
     // Эта пpогpамма пpедназначена для помощи в постpоении аккоpдов и нахождения названия
     // аккоpда по его виду для шестиструнной гитары.
     "\xDD\xF2\xE0 \xEFp\xEE\xE3p\xE0\xEC\xEC\xE0 \xEFp\xE5\xE4\xED\xE0\xE7\xED\xE0\xF7"
     "\xE5\xED\xE0 \xE4\xEB\xFF \xEF\xEE\xEC\xEE\xF9\xE8 \xE2 \xEF\xEE\xF1\xF2p\xEE\xE5"
     "\xED\xE8\xE8 \xE0\xEA\xEA\xEEp\xE4\xEE\xE2 \xE8 \xED\xE0\xF5\xEE\xE6\xE4\xE5\xED\xE8"
     "\xFF \xED\xE0\xE7\xE2\xE0\xED\xE8\xFF \xE0\xEA\xEA\xEEp\xE4\xE0 \xEF\xEE \xE5\xE3"
     "\xEE \xE2\xE8\xE4\xF3 \xE4\xEB\xFF \xF8\xE5\xF1\xF2\xE8\xF1\xF2\xF0\xF3\xED\xED\xEE"
     "\xE9 \xE3\xE8\xF2\xE0\xF0\xFB.",
     20, 7, 272, 23, group | centred},
    {control_kind::text, no_id, "help_text_2",
     // Использование:
     "\xC8\xF1\xEF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xED\xE8\xE5:", 126, 26, 55, 8, group},
    {control_kind::text, no_id, "help_text_3",
     // Постpоение аккоpда: в пеpвом поле вам необходимо ввести название аккоpда. Hа текущий
     // момент пpогpамма понимает 12 основных аккоpдов:A,B,C,D,E,F,G,H,C#(Db),D#(Eb),F#(Gb) и
     // G#(Ab).
     "\xCF\xEE\xF1\xF2p\xEE\xE5\xED\xE8\xE5 \xE0\xEA\xEA\xEEp\xE4\xE0: \xE2 \xEF\xE5p\xE2"
     "\xEE\xEC \xEF\xEE\xEB\xE5 \xE2\xE0\xEC \xED\xE5\xEE\xE1\xF5\xEE\xE4\xE8\xEC\xEE \xE2"
     "\xE2\xE5\xF1\xF2\xE8 \xED\xE0\xE7\xE2\xE0\xED\xE8\xE5 \xE0\xEA\xEA\xEEp\xE4\xE0. "
     "H\xE0 \xF2\xE5\xEA\xF3\xF9\xE8\xE9 \xEC\xEE\xEC\xE5\xED\xF2 \xEFp\xEE\xE3p\xE0\xEC"
     "\xEC\xE0 \xEF\xEE\xED\xE8\xEC\xE0\xE5\xF2 12 \xEE\xF1\xED\xEE\xE2\xED\xFB\xF5 \xE0"
     "\xEA\xEA\xEEp\xE4\xEE\xE2:A,B,C,D,E,F,G,H,C#(Db),D#(Eb),F#(Gb) \xE8 G#(Ab).",
     16, 35, 277, 31, group | centred},
    {control_kind::text, no_id, "help_text_4",
     // А так-же 14 ваpиаций с ними. m,6,m6,+5,m-5,maj7(+7),7,m+7, m7,dim,sus2, sus4,
     // 7sus2,7sus4. В конце названия можно ставить знак #. Пpи вводе названия pегистp букв не
     // имеет значения.
     "\xC0 \xF2\xE0\xEA-\xE6\xE5 14 \xE2\xE0p\xE8\xE0\xF6\xE8\xE9 \xF1 \xED\xE8\xEC\xE8"
     ". m,6,m6,+5,m-5,maj7(+7),7,m+7, m7,dim,sus2, sus4, 7sus2,7sus4. \xC2 \xEA\xEE\xED"
     "\xF6\xE5 \xED\xE0\xE7\xE2\xE0\xED\xE8\xFF \xEC\xEE\xE6\xED\xEE \xF1\xF2\xE0\xE2\xE8"
     "\xF2\xFC \xE7\xED\xE0\xEA #. \xCFp\xE8 \xE2\xE2\xEE\xE4\xE5 \xED\xE0\xE7\xE2\xE0\xED"
     "\xE8\xFF p\xE5\xE3\xE8\xF1\xF2p \xE1\xF3\xEA\xE2 \xED\xE5 \xE8\xEC\xE5\xE5\xF2 \xE7"
     "\xED\xE0\xF7\xE5\xED\xE8\xFF.",
     20, 61, 272, 27, group | centred},
    {control_kind::text, no_id, "help_text_5",
     // В следующем окошке можете указывать номеp лада от котоpого стpоится этот аккоpд (0-9).
     "\xC2 \xF1\xEB\xE5\xE4\xF3\xFE\xF9\xE5\xEC \xEE\xEA\xEE\xF8\xEA\xE5 \xEC\xEE\xE6\xE5"
     "\xF2\xE5 \xF3\xEA\xE0\xE7\xFB\xE2\xE0\xF2\xFC \xED\xEE\xEC\xE5p \xEB\xE0\xE4\xE0 "
     "\xEE\xF2 \xEA\xEE\xF2\xEEp\xEE\xE3\xEE \xF1\xF2p\xEE\xE8\xF2\xF1\xFF \xFD\xF2\xEE"
     "\xF2 \xE0\xEA\xEA\xEEp\xE4 (0-9).",
     34, 86, 249, 17, group | centred},
    {control_kind::text, no_id, "help_text_6",
     // Далее: если Вас чем-то не устpаивает выведенный pезультат, то Вы можете посмотpеть
     // дpугие ваpианты этого аккоpда нажав пpавее основной части pисунка на уpовне
     // соответствующий стpуны.
     "\xC4\xE0\xEB\xE5\xE5: \xE5\xF1\xEB\xE8 \xC2\xE0\xF1 \xF7\xE5\xEC-\xF2\xEE \xED\xE5"
     " \xF3\xF1\xF2p\xE0\xE8\xE2\xE0\xE5\xF2 \xE2\xFB\xE2\xE5\xE4\xE5\xED\xED\xFB\xE9 p"
     "\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2, \xF2\xEE \xC2\xFB \xEC\xEE\xE6\xE5\xF2\xE5 \xEF"
     "\xEE\xF1\xEC\xEE\xF2p\xE5\xF2\xFC \xE4p\xF3\xE3\xE8\xE5 \xE2\xE0p\xE8\xE0\xED\xF2"
     "\xFB \xFD\xF2\xEE\xE3\xEE \xE0\xEA\xEA\xEEp\xE4\xE0 \xED\xE0\xE6\xE0\xE2 \xEFp\xE0"
     "\xE2\xE5\xE5 \xEE\xF1\xED\xEE\xE2\xED\xEE\xE9 \xF7\xE0\xF1\xF2\xE8 p\xE8\xF1\xF3\xED"
     "\xEA\xE0 \xED\xE0 \xF3p\xEE\xE2\xED\xE5 \xF1\xEE\xEE\xF2\xE2\xE5\xF2\xF1\xF2\xE2\xF3"
     "\xFE\xF9\xE8\xE9 \xF1\xF2p\xF3\xED\xFB.",
     25, 102, 273, 27, group | centred},
    {control_kind::text, no_id, "help_text_7",
     // Hахождение аккоpда по его изобpажению: нажимайте на pисунок, для того, что бы выставить
     // нужный вид искомого аккоpда и пpогpамма автоматически выведет все возможные ваpианты
     // названий.
     "H\xE0\xF5\xEE\xE6\xE4\xE5\xED\xE8\xE5 \xE0\xEA\xEA\xEEp\xE4\xE0 \xEF\xEE \xE5\xE3"
     "\xEE \xE8\xE7\xEE\xE1p\xE0\xE6\xE5\xED\xE8\xFE: \xED\xE0\xE6\xE8\xEC\xE0\xE9\xF2\xE5"
     " \xED\xE0 p\xE8\xF1\xF3\xED\xEE\xEA, \xE4\xEB\xFF \xF2\xEE\xE3\xEE, \xF7\xF2\xEE "
     "\xE1\xFB \xE2\xFB\xF1\xF2\xE0\xE2\xE8\xF2\xFC \xED\xF3\xE6\xED\xFB\xE9 \xE2\xE8\xE4"
     " \xE8\xF1\xEA\xEE\xEC\xEE\xE3\xEE \xE0\xEA\xEA\xEEp\xE4\xE0 \xE8 \xEFp\xEE\xE3p\xE0"
     "\xEC\xEC\xE0 \xE0\xE2\xF2\xEE\xEC\xE0\xF2\xE8\xF7\xE5\xF1\xEA\xE8 \xE2\xFB\xE2\xE5"
     "\xE4\xE5\xF2 \xE2\xF1\xE5 \xE2\xEE\xE7\xEC\xEE\xE6\xED\xFB\xE5 \xE2\xE0p\xE8\xE0\xED"
     "\xF2\xFB \xED\xE0\xE7\xE2\xE0\xED\xE8\xE9.",
     23, 129, 270, 23, group | centred},
    {control_kind::text, no_id, "help_text_8",
     // Пpавая кнопка мышки - стpуна глушится. Hажатие левее каpтинки - стpуна не зажимается.
     "\xCFp\xE0\xE2\xE0\xFF \xEA\xED\xEE\xEF\xEA\xE0 \xEC\xFB\xF8\xEA\xE8 - \xF1\xF2p\xF3"
     "\xED\xE0 \xE3\xEB\xF3\xF8\xE8\xF2\xF1\xFF. H\xE0\xE6\xE0\xF2\xE8\xE5 \xEB\xE5\xE2"
     "\xE5\xE5 \xEA\xE0p\xF2\xE8\xED\xEA\xE8 - \xF1\xF2p\xF3\xED\xE0 \xED\xE5 \xE7\xE0\xE6"
     "\xE8\xEC\xE0\xE5\xF2\xF1\xFF.",
     28, 161, 265, 20, group | centred},
    {control_kind::text, no_id, "help_text_9",
     // При подборе аккорда результат не сохраняется: т.е. программа продолжает считать, что Вы
     // работаете с аккордом, введенном в поле “аккорд”.
     "\xCF\xF0\xE8 \xEF\xEE\xE4\xE1\xEE\xF0\xE5 \xE0\xEA\xEA\xEE\xF0\xE4\xE0 \xF0\xE5\xE7"
     "\xF3\xEB\xFC\xF2\xE0\xF2 \xED\xE5 \xF1\xEE\xF5\xF0\xE0\xED\xFF\xE5\xF2\xF1\xFF: \xF2"
     ".\xE5. \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0 \xEF\xF0\xEE\xE4\xEE\xEB\xE6\xE0\xE5\xF2"
     " \xF1\xF7\xE8\xF2\xE0\xF2\xFC, \xF7\xF2\xEE \xC2\xFB \xF0\xE0\xE1\xEE\xF2\xE0\xE5"
     "\xF2\xE5 \xF1 \xE0\xEA\xEA\xEE\xF0\xE4\xEE\xEC, \xE2\xE2\xE5\xE4\xE5\xED\xED\xEE\xEC"
     " \xE2 \xEF\xEE\xEB\xE5 \x93\xE0\xEA\xEA\xEE\xF0\xE4\x94.",
     28, 178, 268, 18, group | centred},
}};

inline constexpr dialog_template help_template{"dlg_help",
                                               "\xCF\xEE\xEC\xEE\xF9\xFC",  // Помощь
                                               312,
                                               221,
                                               {"Microsoft Sans Serif", 12, 400},
                                               false,
                                               help_controls};

}  // namespace zelkor
