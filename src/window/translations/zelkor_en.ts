<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>dlg_chords</name>
    <message>
        <source>Меню окна (Shift+F10)</source>
        <translation>Window menu (Shift+F10)</translation>
    </message>
    <message>
        <source>&amp;About Zelkor...</source>
        <translation>&amp;About Zelkor...</translation>
    </message>
    <message>
        <source>Аккорд</source>
        <translation>Chord</translation>
    </message>
    <message>
        <source>На ладу</source>
        <translation>At fret</translation>
    </message>
    <message>
        <source>Показать аккорд</source>
        <translation>Show chord</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Показывать неполные аккорды</source>
        <translation>Show incomplete chords</translation>
    </message>
    <message>
        <source>Международные обозначения аккордов</source>
        <translation>Standard chord symbols</translation>
    </message>
    <message>
        <source>Диезы</source>
        <translation>Sharps</translation>
    </message>
    <message>
        <source>Бемоли</source>
        <translation>Flats</translation>
    </message>
    <message>
        <source>Следующий вариант</source>
        <translation>Next voicing</translation>
    </message>
    <message>
        <source>Предыдущий вариант</source>
        <translation>Previous voicing</translation>
    </message>
    <message>
        <source>Все варианты, с частями других</source>
        <translation>Every voicing, parts of others too</translation>
    </message>
    <message>
        <source>Для левши</source>
        <translation>Left-handed</translation>
    </message>
    <message>
        <source>Экспорт…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Прослушать</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>Песня…</source>
        <translation>Song…</translation>
    </message>
    <message>
        <source>Инструмент и строй…</source>
        <translation>Instrument and tuning…</translation>
    </message>
</context>
<context>
    <name>board</name>
    <message>
        <source>Аккорд:</source>
        <translation>Chord:</translation>
    </message>
    <message>
        <source>На ладу:</source>
        <translation>At fret:</translation>
    </message>
    <message>
        <source>Аккорд: </source>
        <translation>Chord: </translation>
    </message>
    <message>
        <source>неизвестен</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Гриф</source>
        <translation>Fretboard</translation>
    </message>
    <message>
        <source>%1 струна: %2, открытая</source>
        <translation>string %1: %2, open</translation>
    </message>
    <message>
        <source>%1 струна: лад %2, %3</source>
        <translation>string %1: fret %2, %3</translation>
    </message>
    <message>
        <source>%1 струна: заглушена</source>
        <translation>string %1: muted</translation>
    </message>
    <message>
        <source>%1 струна, открытая</source>
        <translation>string %1, open</translation>
    </message>
    <message>
        <source>%1 струна, лад %2</source>
        <translation>string %1, fret %2</translation>
    </message>
    <message>
        <source> (вариант %1 из %2)</source>
        <translation> (voicing %1 of %2)</translation>
    </message>
    <message>
        <source> (одной рукой не берётся)</source>
        <translation> (no hand can hold this)</translation>
    </message>
    <message>
        <source> (полная форма)</source>
        <translation> (full shape)</translation>
    </message>
    <message>
        <source> (неполная форма)</source>
        <translation> (partial shape)</translation>
    </message>
    <message>
        <source>Варианты</source>
        <translation>Voicings</translation>
    </message>
    <message>
        <source>неполный</source>
        <translation>partial</translation>
    </message>
    <message>
        <source>Вариант %1 из %2: %3</source>
        <translation>Voicing %1 of %2: %3</translation>
    </message>
    <message>
        <source>Неполный вариант %1 из %2: %3</source>
        <translation>Partial voicing %1 of %2: %3</translation>
    </message>
    <message>
        <source>Вариант %1 из %2</source>
        <translation>Voicing %1 of %2</translation>
    </message>
    <message>
        <source>Неполный вариант %1 из %2</source>
        <translation>Partial voicing %1 of %2</translation>
    </message>
    <message>
        <source>%1, %2 лад</source>
        <translation>%1, fret %2</translation>
    </message>
    <message>
        <source>%1 лад</source>
        <translation>fret %1</translation>
    </message>
</context>
<context>
    <name>dlg_save</name>
    <message>
        <source>Сохранение вида аккорда в файл (аккорд </source>
        <translation>Saving the chord diagram to a file (chord </translation>
    </message>
    <message>
        <source>Текст (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>Файл «%1» уже существует. Заменить его?</source>
        <translation>The file “%1” already exists. Replace it?</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл «%1»: %2.</source>
        <translation>Could not save the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Сохранение</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Графическое уменьшеное</source>
        <translation>Diagram, reduced</translation>
    </message>
    <message>
        <source>Текстовое</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>представление</source>
        <translation>layout</translation>
    </message>
    <message>
        <source>Графическое полное</source>
        <translation>Diagram, full</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>Hе возможно pаспознать аккоpд.Возможно название аккоpда содеpжит ошибку, или данный аккоpд не поддеpживается</source>
        <translation>Cannot recognize the chord. The chord name may contain an error, or the chord is not supported</translation>
    </message>
</context>
<context>
    <name>desktop</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Сохранить как</source>
        <translation>Save As</translation>
    </message>
</context>
<context>
    <name>notes</name>
    <message>
        <source>До</source>
        <translation>C</translation>
    </message>
    <message>
        <source>До#</source>
        <translation>C#</translation>
    </message>
    <message>
        <source>Ре</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Ре#</source>
        <translation>D#</translation>
    </message>
    <message>
        <source>Ми</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Фа</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Фа#</source>
        <translation>F#</translation>
    </message>
    <message>
        <source>Соль</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Соль#</source>
        <translation>G#</translation>
    </message>
    <message>
        <source>Ля</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Ля#</source>
        <translation>A#</translation>
    </message>
    <message>
        <source>Си</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Доb</source>
        <translation>Cb</translation>
    </message>
    <message>
        <source>Реb</source>
        <translation>Db</translation>
    </message>
    <message>
        <source>Миb</source>
        <translation>Eb</translation>
    </message>
    <message>
        <source>Ми#</source>
        <translation>E#</translation>
    </message>
    <message>
        <source>Фаb</source>
        <translation>Fb</translation>
    </message>
    <message>
        <source>Сольb</source>
        <translation>Gb</translation>
    </message>
    <message>
        <source>Ляb</source>
        <translation>Ab</translation>
    </message>
    <message>
        <source>Сиb</source>
        <translation>Bb</translation>
    </message>
    <message>
        <source>Си#</source>
        <translation>B#</translation>
    </message>
</context>
<context>
    <name>save_errors</name>
    <message>
        <source>ссылка в общей папке принадлежит другому пользователю</source>
        <translation>the link in the shared folder belongs to another user</translation>
    </message>
    <message>
        <source>текущая папка удалена</source>
        <translation>the current folder has been deleted</translation>
    </message>
    <message>
        <source>папка принадлежит другому пользователю</source>
        <translation>the folder belongs to another user</translation>
    </message>
    <message>
        <source>в папку могут писать другие пользователи</source>
        <translation>other users may write into the folder</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>this is not a regular file</translation>
    </message>
    <message>
        <source>нет права на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>нет такой папки</source>
        <translation>no such folder</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода на диске</source>
        <translation>input/output error on the disk</translation>
    </message>
    <message>
        <source>на другом конце никто не читает</source>
        <translation>nobody reads at the other end</translation>
    </message>
    <message>
        <source>файл не открыт для записи</source>
        <translation>the file is not open for writing</translation>
    </message>
    <message>
        <source>файл держит другая программа, попробуйте ещё раз</source>
        <translation>another program holds the file, try again</translation>
    </message>
    <message>
        <source>файл занят</source>
        <translation>the file is busy</translation>
    </message>
    <message>
        <source>не удалось выбрать свободное имя</source>
        <translation>could not find a free name</translation>
    </message>
    <message>
        <source>файл на другом диске</source>
        <translation>the file is on another disk</translation>
    </message>
    <message>
        <source>нет такого устройства</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>часть пути — не папка</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>this is a folder, not a file</translation>
    </message>
    <message>
        <source>файл занят: это запущенная программа</source>
        <translation>the file is busy: it is a running program</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>нет места на диске</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>диск только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>слишком много ссылок на файл</source>
        <translation>too many links to the file</translation>
    </message>
    <message>
        <source>читающий на другом конце закрыл канал</source>
        <translation>the reader at the other end closed the pipe</translation>
    </message>
    <message>
        <source>слишком длинное имя</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>ссылки ведут по кругу</source>
        <translation>the links go round in a circle</translation>
    </message>
    <message>
        <source>файловая система этого не умеет</source>
        <translation>the file system cannot do this</translation>
    </message>
    <message>
        <source>диск не ответил вовремя</source>
        <translation>the disk did not answer in time</translation>
    </message>
    <message>
        <source>сетевой диск больше не знает этот файл</source>
        <translation>the network disk no longer knows this file</translation>
    </message>
</context>
<context>
    <name>standard</name>
    <message>
        <source>Введите обозначение аккорда, например Am7, Bb или D/F#.</source>
        <translation>Type a chord symbol, for example Am7, Bb or D/F#.</translation>
    </message>
    <message>
        <source>«%1» — не обозначение аккорда: не понята основная нота «%2».</source>
        <translation>“%1” is not a chord symbol: the root “%2” is not understood.</translation>
    </message>
    <message>
        <source>«%1» — не обозначение аккорда: не понят вид аккорда «%2».</source>
        <translation>“%1” is not a chord symbol: the chord type “%2” is not understood.</translation>
    </message>
    <message>
        <source>«%1» — не обозначение аккорда: не понят бас «%2» после «/».</source>
        <translation>“%1” is not a chord symbol: the bass “%2” after “/” is not understood.</translation>
    </message>
    <message>
        <source>«%1» — не обозначение аккорда: после «/» нет ноты баса.</source>
        <translation>“%1” is not a chord symbol: there is no bass note after “/”.</translation>
    </message>
    <message>
        <source>%1 — возможно, %2?</source>
        <translation>%1 — perhaps %2?</translation>
    </message>
    <message>
        <source>Аккорд %1 не берётся одной рукой на ладах 0–14.</source>
        <translation>The chord %1 cannot be played with one hand on frets 0–14.</translation>
    </message>
    <message>
        <source>Аккорд %1 не берётся от %2 лада: все его аппликатуры на ладах 0–14 ниже.</source>
        <translation>The chord %1 cannot be played from fret %2: all its fingerings on frets 0–14 lie lower.</translation>
    </message>
    <message>
        <source>Не удалось сохранить настройки в файл «%1»: %2. Выбор действует до конца работы.</source>
        <translation>Could not save the settings to the file “%1”: %2. The choice holds until the program is closed.</translation>
    </message>
    <message>
        <source>Настройки не сохраняются в папке «%1»: %2. Выбор действует до конца работы.</source>
        <translation>The settings are not kept in the folder “%1”: %2. The choice holds until the program is closed.</translation>
    </message>
    <message>
        <source>Файл настроек «%1» больше 64 КБ, это не файл настроек: он оставлен как есть. Выбор действует до конца работы.</source>
        <translation>The settings file “%1” is larger than 64 KB, so it is no settings file: it is left as it is. The choice holds until the program is closed.</translation>
    </message>
</context>
<context>
    <name>export</name>
    <message>
        <source>ChordPro (*.cho)</source>
        <translation>ChordPro (*.cho)</translation>
    </message>
    <message>
        <source>Картинка SVG (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>Картинка PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Звук WAV (*.wav)</source>
        <translation>WAV sound (*.wav)</translation>
    </message>
    <message>
        <source>Название аккорда «%1» нельзя %2: в нём есть знак «%3».</source>
        <translation>The chord name “%1” cannot be %2: it contains the character “%3”.</translation>
    </message>
    <message>
        <source>Название аккорда «%1» нельзя %2: в нём есть знак, которого нет в кодировке Windows-1251.</source>
        <translation>The chord name “%1” cannot be %2: it contains a character that the Windows-1251 encoding does not have.</translation>
    </message>
    <message>
        <source>Название аккорда «%1» нельзя %2: оно длиннее %3 байт в UTF-8, а длиннее программы, читающие такие файлы, не принимают.</source>
        <translation>The chord name “%1” cannot be %2: it is longer than %3 bytes in UTF-8, the most that the programs reading such files take.</translation>
    </message>
    <message>
        <source>В тексте аккорда «%1» нет названия до первой запятой.</source>
        <translation>The chord text “%1” has no name before its first comma.</translation>
    </message>
    <message>
        <source>Аппликатуру аккорда «%1» нельзя %2.</source>
        <translation>The fingering of the chord “%1” cannot be %2.</translation>
    </message>
    <message>
        <source>записать в файл %1</source>
        <translation>written to a %1 file</translation>
    </message>
    <message>
        <source>напечатать</source>
        <translation>printed</translation>
    </message>
    <message>
        <source>Не удалось начать печать на «%1».</source>
        <translation>Could not start printing on “%1”.</translation>
    </message>
    <message>
        <source>Не удалось нарисовать аккорд «%1».</source>
        <translation>Could not draw the chord “%1”.</translation>
    </message>
    <message>
        <source>Текстовое и графические представления пишутся только для шестиструнной гитары в стандартном строе без каподастра. Аккорд на другом строе или с каподастром сохраните через «Экспорт…»: ChordPro, SVG, PNG или WAV.</source>
        <translation>The text and picture layouts are written only for the six-string guitar in standard tuning without a capo. Save a chord on another tuning or with a capo with “Export…”: ChordPro, SVG, PNG or WAV.</translation>
    </message>
</context>
<context>
    <name>sound</name>
    <message>
        <source>Не удалось прослушать аккорд: нет устройства для вывода звука.</source>
        <translation>Could not play the chord: there is no sound output device.</translation>
    </message>
    <message>
        <source>Не удалось прослушать аккорд: устройство вывода звука не отвечает.</source>
        <translation>Could not play the chord: the sound output device does not respond.</translation>
    </message>
</context>
<context>
    <name>dlg_about</name>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Zelkor для шестиструнной гитары</source>
        <translation>Zelkor for the six-string guitar</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Замечания и предложения присылайте по адресу maintainers@zelkor.org</source>
        <translation>Please send remarks and suggestions to maintainers@zelkor.org</translation>
    </message>
</context>
<context>
    <name>dlg_help</name>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Эта пpогpамма пpедназначена для помощи в постpоении аккоpдов и нахождения названия аккоpда по его виду для шестиструнной гитары.</source>
        <translation>This program helps you build chords and find the name of a chord from its shape, for the six-string guitar.</translation>
    </message>
    <message>
        <source>Использование:</source>
        <translation>How to use it:</translation>
    </message>
    <message>
        <source>Постpоение аккоpда: в пеpвом поле вам необходимо ввести название аккоpда. Hа текущий момент пpогpамма понимает 12 основных аккоpдов:A,B,C,D,E,F,G,H,C#(Db),D#(Eb),F#(Gb) и G#(Ab).</source>
        <translation>Building a chord: type the chord name into the first box. The program knows 12 roots: A,B,C,D,E,F,G,H,C#(Db),D#(Eb),F#(Gb) and G#(Ab).</translation>
    </message>
    <message>
        <source>А так-же 14 ваpиаций с ними. m,6,m6,+5,m-5,maj7(+7),7,m+7, m7,dim,sus2, sus4, 7sus2,7sus4. В конце названия можно ставить знак #. Пpи вводе названия pегистp букв не имеет значения.</source>
        <translation>And 14 variations of them: m,6,m6,+5,m-5,maj7(+7),7,m+7, m7,dim,sus2, sus4, 7sus2,7sus4. A name may end with the sign #. Letter case does not matter.</translation>
    </message>
    <message>
        <source>В следующем окошке можете указывать номеp лада от котоpого стpоится этот аккоpд (0-9).</source>
        <translation>In the next box you can give the fret that the chord is built from (0-9).</translation>
    </message>
    <message>
        <source>Далее: если Вас чем-то не устpаивает выведенный pезультат, то Вы можете посмотpеть дpугие ваpианты этого аккоpда нажав пpавее основной части pисунка на уpовне соответствующий стpуны.</source>
        <translation>Then: if you do not like the result, you can see other voicings of the chord by clicking right of the main part of the picture, level with the string.</translation>
    </message>
    <message>
        <source>Hахождение аккоpда по его изобpажению: нажимайте на pисунок, для того, что бы выставить нужный вид искомого аккоpда и пpогpамма автоматически выведет все возможные ваpианты названий.</source>
        <translation>Naming a chord from its shape: click the picture to set the shape you are looking for, and the program shows every name that the chord may have.</translation>
    </message>
    <message>
        <source>Пpавая кнопка мышки - стpуна глушится. Hажатие левее каpтинки - стpуна не зажимается.</source>
        <translation>The right mouse button mutes a string. A click left of the picture leaves the string open.</translation>
    </message>
    <message>
        <source>При подборе аккорда результат не сохраняется: т.е. программа продолжает считать, что Вы работаете с аккордом, введенном в поле “аккорд”.</source>
        <translation>The result of naming is not kept: the program goes on working with the chord typed into the “chord” box.</translation>
    </message>
</context>
<context>
    <name>standard_help</name>
    <message>
        <source>Помощь: международные обозначения аккордов</source>
        <translation>Help: international chord symbols</translation>
    </message>
    <message>
        <source>Обозначения</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <source>Введите аккорд так, как его пишут над словами песни: основная нота C, D, E, F, G, A или B, с диезом # или бемолем b, затем вид аккорда и, через «/», бас: Am7, Bb, F#m7b5, Cmaj7, Dsus4, D/F#. Понятны и другие написания: min, mi и - для минора, M, maj и j7 для большой септимы, ° и o для уменьшённого, + для увеличенного; вставленные знаки диеза и бемоля тоже понятны.</source>
        <translation>Type a chord as lead sheets write it above the words: the root C, D, E, F, G, A or B, with a sharp # or a flat b, then the chord's type and, after a "/", the bass: Am7, Bb, F#m7b5, Cmaj7, Dsus4, D/F#. Other spellings are understood too: min, mi and - for minor, M, maj and j7 for the major seventh, ° and o for diminished, + for augmented; pasted sharp and flat signs are understood too.</translation>
    </message>
    <message>
        <source>Набор названия</source>
        <translation>Typing a name</translation>
    </message>
    <message>
        <source>Поле аккорда дописывает название по мере набора: сначала основную ноту, затем вид аккорда (Cma дописывается до Cmaj7), и Enter принимает дописанное. Список поля разбит на группы по основной ноте. Если вид аккорда не понят, сообщение предлагает ближайшее известное обозначение: «Cmj7 — возможно, Cmaj7?».</source>
        <translation>The chord box completes the name as you type: first the root, then the chord's type (Cma completes to Cmaj7), and Enter takes the completion. The box's list is grouped by root. When the chord's type is not understood, the message suggests the nearest known symbol: "Cmj7 — perhaps Cmaj7?".</translation>
    </message>
    <message>
        <source>Аппликатуры</source>
        <translation>Voicings</translation>
    </message>
    <message>
        <source>«Показать аккорд» или Enter показывает самую удобную аппликатуру от лада, указанного рядом. Page Down и Page Up (или «Следующий вариант» и «Предыдущий вариант» в меню окна) перебирают аппликатуры аккорда на ладах 0–14, кроме частей уже показанных форм (все вместе с частями перебирает «Все варианты, с частями других» в меню окна); строка аккорда говорит, какая из них показана и полная ли это форма.</source>
        <translation>"Show chord" or Enter shows the handiest voicing from the fret given beside it. Page Down and Page Up (or "Next voicing" and "Previous voicing" in the window menu) step through the chord's voicings on frets 0–14, leaving out parts of shapes already shown ("Every voicing, parts of others too" in the window menu steps through them all); the chord line says which one is shown and whether it is a full shape.</translation>
    </message>
    <message>
        <source>Ряд схем</source>
        <translation>The row of chord boxes</translation>
    </message>
    <message>
        <source>Под грифом аппликатуры аккорда стоят рядом, схемами, сколько их помещается в окне; показанная на грифе обведена рамкой, под неполной формой написано «неполный», а у схемы не от порожка указан лад её верхней строки, например 5fr. Щелчок по схеме или Enter на ней показывает её на грифе. В ряду стрелки влево и вправо, Home и End выбирают схему, Page Down и Page Up показывают следующую и предыдущую.</source>
        <translation>Under the fretboard the chord's voicings stand side by side as chord boxes, as many as the window holds; the one on the fretboard is framed, a partial shape is captioned "partial", and a box away from the nut gives the fret of its top row, such as 5fr. A click on a box or Enter on it shows it on the fretboard. In the row the Left and Right arrows, Home and End choose a box, Page Down and Page Up show the next and the previous one.</translation>
    </message>
    <message>
        <source>Гриф</source>
        <translation>The fretboard</translation>
    </message>
    <message>
        <source>Щелчок по грифу зажимает струну на этом ладу, щелчок левее порожка оставляет её открытой, правая кнопка глушит её, а строка аккорда называет то, что звучит. С клавиатуры: Tab до грифа, стрелки, пробел или Enter зажимает струну, Delete или X глушит, C переводит её на следующий звук аккорда.</source>
        <translation>A click on the fretboard presses the string at that fret, a click left of the nut leaves it open, the right button mutes it, and the chord line names what sounds. From the keyboard: Tab to the fretboard, the arrows, Space or Enter presses the string, Delete or X mutes it, C moves it to the chord's next tone.</translation>
    </message>
    <message>
        <source>Экспорт, печать и прослушивание</source>
        <translation>Export, print and listen</translation>
    </message>
    <message>
        <source>«Экспорт…» в меню окна записывает аккорд как песню ChordPro, картинку SVG или PNG или звук WAV, «Печать…» (Ctrl+P) печатает его схему; имя файла берётся из названия аккорда. «Прослушать» (F5) играет аккорд перебором струн.</source>
        <translation>"Export…" in the window menu writes the chord as a ChordPro song, an SVG or PNG picture or a WAV sound, "Print…" (Ctrl+P) prints its chord box; the file is named after the chord. "Listen" (F5) strums the chord.</translation>
    </message>
    <message>
        <source>Меню окна</source>
        <translation>The window menu</translation>
    </message>
    <message>
        <source>Меню окна открывается кнопкой «?», Shift+F10 или клавишей меню. «Диезы» и «Бемоли» выбирают, как писать основные ноты, «Для левши» отражает гриф, «Инструмент и строй…» задаёт инструмент (гитару, укулеле, мандолину, банджо), его строй и каподастр, «Песня…» открывает окно песни: её аккорды схемами, каподастр, прослушивание, печать и экспорт. Сразу в этих обозначениях окно открывает команда zelkor --standard</source>
        <translation>The window menu opens with the "?" button, Shift+F10 or the Menu key. "Sharps" and "Flats" choose how roots are written, "Left-handed" mirrors the fretboard, "Instrument and tuning…" sets the instrument (guitar, ukulele, mandolin, banjo), its tuning and a capo, "Song…" opens the song window: the song's chords as chord boxes, a capo, listening, printing and export. The command that opens the window in these symbols straight away is zelkor --standard</translation>
    </message>
</context>
<context>
    <name>dlg_song</name>
    <message>
        <source>Песня</source>
        <translation>Song</translation>
    </message>
    <message>
        <source>&amp;Аккорды:</source>
        <translation>&amp;Chords:</translation>
    </message>
    <message>
        <source>Аккорды песни через пробел, например G Em C D</source>
        <translation>The song's chords with spaces between, such as G Em C D</translation>
    </message>
    <message>
        <source>&amp;Показать</source>
        <translation>&amp;Show</translation>
    </message>
    <message>
        <source>&amp;Открыть песню…</source>
        <translation>&amp;Open song…</translation>
    </message>
    <message>
        <source>&amp;Каподастр:</source>
        <translation>C&amp;apo:</translation>
    </message>
    <message>
        <source>без каподастра</source>
        <translation>no capo</translation>
    </message>
    <message>
        <source>на %1 ладу</source>
        <translation>at fret %1</translation>
    </message>
    <message>
        <source>подобрать</source>
        <translation>suggest</translation>
    </message>
    <message>
        <source>Инструмент: %1</source>
        <translation>Instrument: %1</translation>
    </message>
    <message>
        <source>гитара</source>
        <translation>guitar</translation>
    </message>
    <message>
        <source>Аккорды песни</source>
        <translation>The song's chords</translation>
    </message>
    <message>
        <source>%1, аппликатура %2</source>
        <translation>%1, shape %2</translation>
    </message>
    <message>
        <source>на грифе</source>
        <translation>on the fretboard</translation>
    </message>
    <message>
        <source>Песня звучала бы дольше %1 минут: её нельзя прослушать или записать в WAV.</source>
        <translation>The song would sound for longer than %1 minutes: it cannot be played or written as WAV.</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Аккордов в песне: %1, разных: %2. %3.</source>
        <translation>Chords in the song: %1, different: %2. %3.</translation>
    </message>
    <message>
        <source>Каподастр на %1 ладу</source>
        <translation>Capo at fret %1</translation>
    </message>
    <message>
        <source>Без каподастра</source>
        <translation>No capo</translation>
    </message>
    <message>
        <source>Песня ChordPro (*.cho *.chopro *.chordpro *.crd *.pro *.txt)</source>
        <translation>ChordPro song (*.cho *.chopro *.chordpro *.crd *.pro *.txt)</translation>
    </message>
    <message>
        <source>Открыть песню</source>
        <translation>Open song</translation>
    </message>
    <message>
        <source>Песню «%1» не удалось прочесть: строка %2, знак %3: %4.</source>
        <translation>The song &quot;%1&quot; could not be read: line %2, column %3: %4.</translation>
    </message>
    <message>
        <source>Аккорды не удалось прочесть: знак %1: %2.</source>
        <translation>The chords could not be read: column %1: %2.</translation>
    </message>
    <message>
        <source>Не удалось прочесть файл «%1»: %2.</source>
        <translation>The file &quot;%1&quot; could not be read: %2.</translation>
    </message>
    <message>
        <source>Файл «%1» больше 64 МБ, это не песня.</source>
        <translation>The file &quot;%1&quot; is larger than 64 MB: it is no song.</translation>
    </message>
    <message>
        <source>В песне нет ни одного аккорда.</source>
        <translation>The song has no chords.</translation>
    </message>
    <message>
        <source>Не для каждого аккорда песни нашлась аппликатура, которую берёт одна рука.</source>
        <translation>Not every chord of the song has a shape that one hand can play.</translation>
    </message>
    <message>
        <source>Песня читается…</source>
        <translation>Reading the song…</translation>
    </message>
    <message>
        <source>Аппликатуры подбираются…</source>
        <translation>Choosing the shapes…</translation>
    </message>
    <message>
        <source>Идёт работа</source>
        <translation>Working</translation>
    </message>
    <message>
        <source>байт не в кодировке UTF-8</source>
        <translation>a byte that is not UTF-8</translation>
    </message>
    <message>
        <source>скобка «{» не закрыта в своей строке</source>
        <translation>a '{' that is not closed on its line</translation>
    </message>
    <message>
        <source>скобка «[» не закрыта в своей строке</source>
        <translation>a '[' that is not closed on its line</translation>
    </message>
    <message>
        <source>каподастр «%1» — не лад от 0 до 24</source>
        <translation>the capo '%1' is not a fret from 0 to 24</translation>
    </message>
    <message>
        <source>сдвиг {transpose} «%1» — не целое число от -24 до 24</source>
        <translation>the transposition '%1' is not a whole number from -24 to 24</translation>
    </message>
    <message>
        <source>в {define} нет названия аккорда</source>
        <translation>a {define} without a chord name</translation>
    </message>
    <message>
        <source>после base-fret не указан лад</source>
        <translation>base-fret needs a fret</translation>
    </message>
    <message>
        <source>начальный лад «%1» — не лад от 1 до 24</source>
        <translation>the base fret '%1' is not a fret from 1 to 24</translation>
    </message>
    <message>
        <source>в {define} аккорда «%1» ладов %2, а струн %3</source>
        <translation>the {define} of '%1' gives %2 frets for %3 strings</translation>
    </message>
    <message>
        <source>лад «%1» — не x и не лад грифа</source>
        <translation>the fret '%1' is neither x nor a fret on the neck</translation>
    </message>
    <message>
        <source>{define} аккорда «%1» с каподастром на %3 ладу доходит до %2 лада, дальше 24-го</source>
        <translation>the {define} of '%1' reaches fret %2 with the capo at fret %3, beyond fret 24</translation>
    </message>
    <message>
        <source>«%1» — не обозначение аккорда, и {define} для него нет</source>
        <translation>'%1' is no chord symbol and has no {define}</translation>
    </message>
    <message>
        <source>«%1» — не обозначение аккорда, и {define} для него нет (тип аккорда «%2» не понят)</source>
        <translation>'%1' is no chord symbol and has no {define} (the chord type '%2' is not understood)</translation>
    </message>
</context>
<context>
    <name>dlg_instrument</name>
    <message>
        <source>Инструмент и строй</source>
        <translation>Instrument and tuning</translation>
    </message>
    <message>
        <source>&amp;Инструмент:</source>
        <translation>&amp;Instrument:</translation>
    </message>
    <message>
        <source>Гитара, шесть струн</source>
        <translation>Guitar, six strings</translation>
    </message>
    <message>
        <source>&amp;Строй:</source>
        <translation>&amp;Tuning:</translation>
    </message>
    <message>
        <source>&amp;Ноты струн:</source>
        <translation>&amp;String notes:</translation>
    </message>
    <message>
        <source>Шесть нот от басовой струны, например D A D G A D или D2 A2 D3 G3 A3 D4</source>
        <translation>Six notes from the bass string, for example D A D G A D or D2 A2 D3 G3 A3 D4</translation>
    </message>
    <message>
        <source>&amp;Каподастр:</source>
        <translation>&amp;Capo:</translation>
    </message>
    <message>
        <source>без каподастра</source>
        <translation>no capo</translation>
    </message>
    <message>
        <source>на %1 ладу</source>
        <translation>at fret %1</translation>
    </message>
    <message>
        <source>Стандартный</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>На полтона ниже</source>
        <translation>Half step down</translation>
    </message>
    <message>
        <source>На тон ниже</source>
        <translation>Whole step down</translation>
    </message>
    <message>
        <source>Свой строй</source>
        <translation>Own tuning</translation>
    </message>
    <message>
        <source>капо %1</source>
        <translation>capo %1</translation>
    </message>
    <message>
        <source>Нужны шесть нот от басовой струны, например D A D G A D или D2 A2 D3 G3 A3 D4.</source>
        <translation>Six notes from the bass string are needed, for example D A D G A D or D2 A2 D3 G3 A3 D4.</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Гитара, семь струн</source>
        <translation>Guitar, seven strings</translation>
    </message>
    <message>
        <source>Укулеле</source>
        <translation>Ukulele</translation>
    </message>
    <message>
        <source>Укулеле с низкой G</source>
        <translation>Low-G ukulele</translation>
    </message>
    <message>
        <source>Укулеле-баритон</source>
        <translation>Baritone ukulele</translation>
    </message>
    <message>
        <source>Мандолина</source>
        <translation>Mandolin</translation>
    </message>
    <message>
        <source>Банджо, пять струн</source>
        <translation>Banjo, five strings</translation>
    </message>
    <message>
        <source>семиструнная гитара</source>
        <translation>seven-string guitar</translation>
    </message>
    <message>
        <source>укулеле</source>
        <translation>ukulele</translation>
    </message>
    <message>
        <source>укулеле с низкой G</source>
        <translation>low-G ukulele</translation>
    </message>
    <message>
        <source>укулеле-баритон</source>
        <translation>baritone ukulele</translation>
    </message>
    <message>
        <source>мандолина</source>
        <translation>mandolin</translation>
    </message>
    <message>
        <source>банджо</source>
        <translation>banjo</translation>
    </message>
    <message>
        <source>Ноты всех струн по порядку строя, например %1</source>
        <translation>The notes of all strings in the tuning's order, for example %1</translation>
    </message>
    <message>
        <source>Нужны ноты всех струн по порядку строя, например %1.</source>
        <translation>The notes of all strings in the tuning's order are needed, for example %1.</translation>
    </message>
    <message>
        <source>%1 или %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>С&amp;труны под ним:</source>
        <translation>S&amp;trings under it:</translation>
    </message>
    <message>
        <source>все</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Номера струн подряд, 1 — самая тонкая: 1-5 оставляет свободной шестую струну гитары. Пусто — все струны.</source>
        <translation>Numbers of strings side by side, 1 the thinnest: 1-5 leaves the guitar's sixth string free. Empty: every string.</translation>
    </message>
    <message>
        <source>Под каподастром — струны подряд от 1 до %1, например 1-5.</source>
        <translation>The capo lies across strings side by side, numbered 1 to %1, for example 1-5.</translation>
    </message>
    <message>
        <source>капо %1 на струнах %2</source>
        <translation>capo %1 on strings %2</translation>
    </message>
</context>
</TS>
