// SPDX-License-Identifier: GPL-3.0-or-later
// The song window: reading a song or a typed progression, the capo, the page of chord boxes
// and what goes out of it (the board, the sound, the printer, the files).
#include "window/dlg_song.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "dialog_kit/cp1251.h"
#include "dialog_kit/desktop.h"
#include "dialog_kit/translation.h"
#include "export/chord_box.h"
#include "export/file_names.h"
#include "export/save_file.h"
#include "model/tunings.h"
#include "sound/progression_sound.h"
#include "sound/strum.h"
#include "voicing/instrument_voicings.h"
#include "window/chord_export.h"
#include "window/chord_picture.h"
#include "window/chord_player.h"
#include "window/dlg_instrument.h"
#include "window/notation_settings.h"
#include "window/printing.h"
#include "window/svg_picture.h"
#include "window/window_texts.h"

namespace zelkor {
namespace {

namespace geo = box_geometry;

// The boxes of the page in a row, as the printed page has them.
constexpr int boxes_per_row = 4;

// On screen the boxes are drawn at three quarters of their size on paper, so that two rows
// and the title fit a window of a laptop's screen.
constexpr double screen_scale = 0.75;

// A box of five frets, as most are, and the room around it.
constexpr double box_height = geo::top + 5 * geo::fret_gap + 20;
// Added to each side of the minimum page size per box, after the box itself is scaled, so this one
// is in screen pixels and isn't reduced by screen_scale.
constexpr int box_room = 8;

// The length is passed along, so the conversion doesn't stop at a zero byte inside the text.
QString from_utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The box drawn for the screen at the screen's pixel ratio.
QPixmap box_picture(const instrument_box& box, qreal ratio, QSize& size) {
  // The page on screen starts from the same SVG drawing that chord_box_svg makes, so the picture
  // is rendered here and not painted a second way. The caller gets the size in logical pixels
  // through `size`, since the pixmap's own size is multiplied by the ratio.
  const rendered_file svg = chord_box_svg(box);
  svg_picture renderer(QByteArray::fromStdString(svg.bytes));
  // A drawing that can't be read still gives a blank white box of a usable size, so the grid keeps
  // its place for that chord.
  const QSize drawn = renderer.isValid() ? renderer.defaultSize() : QSize(geo::width, 100);
  size = (QSizeF(drawn) * screen_scale).toSize();
  // Device pixels here, logical pixels for the painter: a 90 by 120 box at ratio 2 gets a pixmap
  // of 180 by 240, and setting the ratio before painting lets render() go on using 90 by 120.
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::white);
  if (renderer.isValid()) {
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  }
  return pixmap;
}

// What a screen reader calls a control captioned "&Аккорды:": "Аккорды".
QString caption_name(QString caption) {
  // Drops the mark of a shortcut letter but keeps a real ampersand: in "A && B" the first & is
  // followed by another and stays, the second goes, which leaves "A & B".
  caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
  return caption;
}

// The reader's fault in the window's words: "скобка «[» не закрыта в своей строке".
QString chordpro_fault_text(const song::chordpro_error& error) {
  using song::chordpro_fault;
  // The three values are made once for all the cases. Where a text takes several of them, they go
  // in by a single arg() call, so a "%1" inside the song's own words isn't taken for a place to
  // fill.
  const QString subject = from_utf8(error.subject);
  const QString count = QString::number(error.count);
  const QString limit = QString::number(error.limit);
  switch (error.fault) {
    case chordpro_fault::none:
      return {};
    case chordpro_fault::not_utf8:
      return translated(texts::chordpro_not_utf8);
    case chordpro_fault::open_brace:
      return translated(texts::chordpro_open_brace);
    case chordpro_fault::open_bracket:
      return translated(texts::chordpro_open_bracket);
    case chordpro_fault::bad_capo:
      return translated(texts::chordpro_bad_capo).arg(subject);
    case chordpro_fault::bad_transpose:
      return translated(texts::chordpro_bad_transpose).arg(subject);
    case chordpro_fault::define_without_name:
      return translated(texts::chordpro_define_without_name);
    case chordpro_fault::base_fret_missing:
      return translated(texts::chordpro_base_fret_missing);
    case chordpro_fault::bad_base_fret:
      return translated(texts::chordpro_bad_base_fret).arg(subject);
    case chordpro_fault::define_fret_count:
      return translated(texts::chordpro_define_fret_count).arg(subject, count, limit);
    case chordpro_fault::bad_fret:
      return translated(texts::chordpro_bad_fret).arg(subject);
    case chordpro_fault::define_beyond_neck:
      return translated(texts::chordpro_define_beyond_neck).arg(subject, count, limit);
    case chordpro_fault::not_a_symbol:
      // Two texts for one fault: without a part the whole symbol is named, with a part the message
      // also names the piece that wasn't understood.
      if (error.part.empty()) return translated(texts::chordpro_not_a_symbol).arg(subject);
      return translated(texts::chordpro_unknown_type).arg(subject, from_utf8(error.part));
  }
  // Reached only by a value that has no case above; the switch has no default.
  return {};
}

// A link whose target is gone doesn't "exist" for QFileInfo, yet its name is taken. Counting it
// makes the caller ask before replacing it.
bool exists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

}  // namespace

// Puts every typed word into brackets and keeps, for each character of the result, the 1-based
// column it came from, so that tell_fault can point into the user's own line. "G  Em" becomes "[G]
// [Em]" with the columns 1 1 2 3 4 4 5 6, and one more, 6, for the end. The two lists must grow
// together: a character added to chordpro without its column shifts every later one.
typed_progression progression_as_song(const QString& typed) {
  typed_progression out;
  // Counted in whole code points, so a character outside the 16-bit range takes one column and not
  // two.
  const QList<uint> characters = typed.toUcs4();
  std::size_t at = 0;
  const std::size_t n = static_cast<std::size_t>(characters.size());
  auto blank = [&](std::size_t i) { return QChar::isSpace(static_cast<char32_t>(characters[i])); };
  bool first = true;
  while (at < n) {
    while (at < n && blank(at)) ++at;
    if (at == n) break;
    const std::size_t begin = at;
    while (at < n && !blank(at)) ++at;
    const QList<uint> word = characters.mid(static_cast<qsizetype>(begin),
                                            static_cast<qsizetype>(at - begin));
    // Bar lines typed between the chords, "|" or "||", are skipped. Skipping them before `first`
    // is looked at means that a leading bar adds no blank to the result.
    if (std::all_of(word.begin(), word.end(), [](uint c) { return c == '|'; })) continue;
    // However wide the gap was, and whatever bars stood in it, one blank goes out. In "G | C" its
    // column is 4, the typed blank right before the C.
    if (!first) {
      out.chordpro += ' ';
      out.typed_column.push_back(begin);  // the blank before the chord
    }
    first = false;
    out.chordpro += '[';
    // The bracket wasn't typed, so a fault at it is shown at the word's first character.
    out.typed_column.push_back(begin + 1);
    for (std::size_t i = begin; i < at; ++i) {
      const char32_t c = characters[static_cast<qsizetype>(i)];
      out.chordpro += QString::fromUcs4(&c, 1).toStdString();
      out.typed_column.push_back(i + 1);
    }
    out.chordpro += ']';
    // The closing bracket stands for the place right after the word.
    out.typed_column.push_back(at + 1);
  }
  // A fault at the very end of the text needs a column too. This entry also means the list is
  // never empty, not even for an empty line, and tell_fault relies on that when it takes an index.
  out.typed_column.push_back(n + 1);
  return out;
}

// Builds the controls first, then connects them, so that filling the capo list starts no request.
// The page stays empty and its outputs disabled until take_answer brings a first song. The capo is
// clamped here because it is used below as an index of the list.
dlg_song::dlg_song(QWidget* owner, shape_shower show_shape, const guitar_setup& setup)
    : QDialog(owner),
      show_shape_(std::move(show_shape)),
      strings_(setup.tuning),
      preset_(setup.preset),
      default_capo_(std::clamp(setup.capo, 0, highest_song_capo)) {
  setObjectName(QStringLiteral("dlg_song"));
  setWindowTitle(translated(texts::song_caption));
  player_ = new chord_player(this);

  auto* layout = new QVBoxLayout(this);

  auto* chords_row = new QHBoxLayout;
  auto* chords_label = new QLabel(translated(texts::song_chords_label), this);
  chords_edit_ = new QLineEdit(this);
  chords_edit_->setObjectName(QStringLiteral("song_chords"));
  chords_edit_->setToolTip(translated(texts::song_chords_tip));
  chords_edit_->setPlaceholderText(QStringLiteral("G Em C D"));
  chords_edit_->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
  chords_label->setBuddy(chords_edit_);
  chords_edit_->setAccessibleName(caption_name(chords_label->text()));
  auto* show_button = new QPushButton(translated(texts::song_show), this);
  show_button->setObjectName(QStringLiteral("song_show"));
  // Enter reads the line only where it is typed: on a box or the capo it would throw away a
  // song opened from its file.
  show_button->setAutoDefault(false);
  auto* open_button = new QPushButton(translated(texts::song_open), this);
  open_button->setObjectName(QStringLiteral("song_open"));
  open_button->setAutoDefault(false);
  chords_row->addWidget(chords_label);
  chords_row->addWidget(chords_edit_, 1);
  chords_row->addWidget(show_button);
  chords_row->addWidget(open_button);
  layout->addLayout(chords_row);

  auto* capo_row = new QHBoxLayout;
  auto* capo_label = new QLabel(translated(texts::song_capo_label), this);
  capo_box_ = new QComboBox(this);
  capo_box_->setObjectName(QStringLiteral("song_capo"));
  // The index in this list is the capo itself: 0 for none, then each fret up to highest_song_capo,
  // and one past that for the easiest. It goes into a job's capo_entry as it is, so entries can't
  // be reordered or added in between without changing the jobs as well.
  capo_box_->addItem(translated(texts::capo_off));
  for (int fret = 1; fret <= highest_song_capo; ++fret) {
    capo_box_->addItem(translated(texts::capo_at).arg(fret));
  }
  capo_box_->addItem(translated(texts::capo_easiest));
  capo_label->setBuddy(capo_box_);
  capo_box_->setAccessibleName(caption_name(capo_label->text()));
  capo_box_->setCurrentIndex(default_capo_);
  instrument_label_ = new QLabel(translated(texts::song_instrument).arg(instrument_text()), this);
  instrument_label_->setObjectName(QStringLiteral("song_instrument"));
  capo_row->addWidget(capo_label);
  capo_row->addWidget(capo_box_);
  capo_row->addSpacing(fontMetrics().averageCharWidth() * 3);
  capo_row->addWidget(instrument_label_);
  capo_row->addStretch(1);
  layout->addLayout(capo_row);

  // The page: the title, the artist, and the boxes in rows of four on white, as printed.
  page_ = new QWidget;
  page_->setObjectName(QStringLiteral("song_page"));
  page_->setAccessibleName(translated(texts::song_page_name));
  page_->setAutoFillBackground(true);
  QPalette white = page_->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  page_->setPalette(white);
  auto* page_layout = new QVBoxLayout(page_);
  title_label_ = new QLabel(page_);
  title_label_->setObjectName(QStringLiteral("song_title"));
  QFont title_font = title_label_->font();
  title_font.setBold(true);
  title_font.setPointSizeF(title_font.pointSizeF() * 1.6);
  title_label_->setFont(title_font);
  title_label_->setAlignment(Qt::AlignHCenter);
  artist_label_ = new QLabel(page_);
  artist_label_->setObjectName(QStringLiteral("song_artist"));
  artist_label_->setAlignment(Qt::AlignHCenter);
  page_capo_label_ = new QLabel(page_);
  page_capo_label_->setObjectName(QStringLiteral("song_page_capo"));
  page_capo_label_->setAlignment(Qt::AlignHCenter);
  grid_ = new QGridLayout;
  grid_->setSpacing(0);
  page_layout->addWidget(title_label_);
  page_layout->addWidget(artist_label_);
  page_layout->addWidget(page_capo_label_);
  page_layout->addLayout(grid_);
  page_layout->addStretch(1);
  page_area_ = new QScrollArea(this);
  page_area_->setObjectName(QStringLiteral("song_page_area"));
  // The scroll area owns the page from here on, which is why it was created without a parent.
  page_area_->setWidget(page_);
  page_area_->setWidgetResizable(true);
  page_area_->setFocusPolicy(Qt::NoFocus);
  // The minimum is worked out once, for the strings the window opens with. Fewer strings than the
  // usual width holds don't make the page narrower.
  const int box_width =
      static_cast<int>(std::max(geo::width_of(strings_.count), geo::width) * screen_scale);
  // Room for a full row of boxes_per_row boxes, so that four fit without scrolling sideways.
  const int page_width = boxes_per_row * (box_width + box_room) + 2 * 24;
  const int page_height = 2 * (static_cast<int>(box_height * screen_scale) + box_room) +
                          QFontMetrics(title_font).height() + 2 * fontMetrics().height() + 64;
  page_area_->setMinimumSize(page_width, page_height);
  layout->addWidget(page_area_, 1);

  summary_label_ = new QLabel(this);
  summary_label_->setObjectName(QStringLiteral("song_summary"));
  summary_label_->setWordWrap(true);
  busy_bar_ = new QProgressBar(this);
  busy_bar_->setObjectName(QStringLiteral("song_busy"));
  busy_bar_->setRange(0, 0);  // runs without a measure: reading has no known end
  busy_bar_->setTextVisible(false);
  busy_bar_->setMaximumWidth(fontMetrics().averageCharWidth() * 16);
  busy_bar_->setAccessibleName(translated(texts::song_busy_name));
  busy_bar_->hide();
  // The line keeps the bar's height, so that the page does not move as the bar comes and goes.
  summary_label_->setMinimumHeight(busy_bar_->sizeHint().height());
  auto* summary_row = new QHBoxLayout;
  summary_row->addWidget(summary_label_, 1);
  summary_row->addWidget(busy_bar_);
  layout->addLayout(summary_row);

  auto* buttons = new QHBoxLayout;
  listen_button_ = new QPushButton(translated(texts::listen_entry), this);
  listen_button_->setObjectName(QStringLiteral("song_listen"));
  print_button_ = new QPushButton(translated(texts::print_entry), this);
  print_button_->setObjectName(QStringLiteral("song_print"));
  export_button_ = new QPushButton(translated(texts::export_entry), this);
  export_button_->setObjectName(QStringLiteral("song_export"));
  auto* close_button = new QPushButton(translated(texts::song_close), this);
  close_button->setObjectName(QStringLiteral("song_close"));
  // As with the buttons above, none may answer Enter: in a dialog an auto-default button would be
  // pressed by the Enter meant for the line of chords.
  for (QPushButton* button : {listen_button_, print_button_, export_button_, close_button}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  // Position 3 lies after the three outputs, so the stretch pushes only the close button to the
  // far side.
  buttons->insertStretch(3, 1);
  layout->addLayout(buttons);

  // The keys of the main window's commands work here too.
  auto* listen_key = new QAction(this);
  listen_key->setShortcut(QKeySequence(Qt::Key_F5));
  auto* print_key = new QAction(this);
  print_key->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  // A shortcut works only once its action belongs to a widget. These actions, unlike the buttons,
  // are not disabled while the page is empty, so OnListen and OnPrint have to cope with that
  // themselves.
  addAction(listen_key);
  addAction(print_key);

  connect(show_button, &QPushButton::clicked, this, &dlg_song::OnShow);
  connect(chords_edit_, &QLineEdit::returnPressed, this, &dlg_song::OnShow);
  connect(open_button, &QPushButton::clicked, this, &dlg_song::OnOpen);
  connect(capo_box_, &QComboBox::currentIndexChanged, this, &dlg_song::OnCapoChanged);
  connect(listen_button_, &QPushButton::clicked, this, &dlg_song::OnListen);
  connect(listen_key, &QAction::triggered, this, &dlg_song::OnListen);
  connect(print_button_, &QPushButton::clicked, this, &dlg_song::OnPrint);
  connect(print_key, &QAction::triggered, this, &dlg_song::OnPrint);
  connect(export_button_, &QPushButton::clicked, this, &dlg_song::OnExport);
  connect(close_button, &QPushButton::clicked, this, &QDialog::reject);

  setTabOrder(chords_edit_, show_button);
  setTabOrder(show_button, open_button);
  setTabOrder(open_button, capo_box_);
  enable_outputs();
}

// Joins each thread still running before the members go. wait() runs no event loop, so the
// finished handlers, which would remove a thread from its list and delete it too, can't run in
// between. Readers are told to give up first; only the last one needs it here, as start() has
// already cancelled those before.
dlg_song::~dlg_song() {
  if (cancel_) cancel_->store(true);
  for (QThread* reader : readers_) {
    reader->wait();
    delete reader;
  }
  for (QThread* maker : sound_makers_) {
    maker->wait();
    delete maker;
  }
  // A file asked for is written to its end.
  for (QThread* writer : sound_writers_) {
    writer->wait();
    delete writer;
  }
}

// Tries the preset's own word, then looks for a preset with exactly these strings, and settles for
// the guitar. The search is left out when the number of strings is the guitar's, so a retuned
// guitar isn't taken for another instrument.
QString dlg_song::instrument_text() const {
  // The instrument window's word for it ("укулеле"); the guitar is a guitar in any tuning.
  QString word = instrument_word(preset_);
  if (word.isEmpty() && strings_.count != standard_guitar.count) {
    for (const instrument_preset& preset : instrument_presets()) {
      if (preset.strings == strings_) word = instrument_word(preset.name);
    }
  }
  if (word.isEmpty()) word = translated(texts::guitar_name);
  return word + QStringLiteral(" (") + QString::fromStdString(tuning_text(strings_)) + ')';
}

// Brings the page to the main window's strings and capo by voicing the song again, or by reading
// it again when its text may mean something else there. With no song shown or under way, only the
// label and the capo list change.
void dlg_song::take_setup(const guitar_setup& setup) {
  // The same choice again (OK in the instrument window, nothing changed) keeps the song's.
  if (setup.tuning == strings_ && setup.preset == preset_ &&
      std::clamp(setup.capo, 0, highest_song_capo) == default_capo_) {
    return;
  }
  // A song's {define} gives a fret per string, and its conditional lines are for one family of
  // instruments: on another number of strings or another family it is read again.
  const bool reread = setup.tuning.count != strings_.count ||
                      instrument_family(setup.tuning) != instrument_family(strings_);
  // `reread` compares the old strings with the new, so it has to be worked out before this
  // assignment.
  strings_ = setup.tuning;
  preset_ = setup.preset;
  default_capo_ = std::clamp(setup.capo, 0, highest_song_capo);
  instrument_label_->setText(translated(texts::song_instrument).arg(instrument_text()));
  set_capo_entry(default_capo_);
  // A request under way goes before the song on screen, since it is the one the user asked for
  // last.
  std::optional<request> again = pending_ ? pending_ : source_;
  if (!again) return;
  // Without a parsed song the job goes back to its text or path, which the request still holds.
  if (reread) again->job.song.reset();
  // The song on screen has had its own capo already, so now the main window's counts. A request
  // still under way keeps its flag, and a file being opened can still bring its own.
  if (!pending_) again->job.own_capo_first = false;
  again->job.strings = strings_;
  again->job.capo_entry = default_capo_;
  // A failure must not leave boxes for the old strings on the page; take_answer clears it when
  // this is set.
  again->clear_on_fault = true;
  start(std::move(*again));
}

// Moves the list without starting a request: setCurrentIndex calls OnCapoChanged before it
// returns, and `filling_` makes that return at once. Without the flag each answer would ask for
// the song again.
void dlg_song::set_capo_entry(int entry) {
  filling_ = true;
  capo_box_->setCurrentIndex(entry);
  filling_ = false;
}

void dlg_song::OnShow() { request_progression(chords_edit_->text()); }

// The typed line goes to the reader as a small song, along with its columns for the messages. It
// takes the capo as the list shows it, unlike a song from a file, which starts from the main
// window's.
void dlg_song::request_progression(const QString& typed) {
  request asked;
  asked.typed = progression_as_song(typed);
  asked.job.text = asked.typed->chordpro;
  asked.job.capo_entry = capo_box_->currentIndex();
  asked.job.strings = strings_;
  start(std::move(asked));
}

void dlg_song::OnOpen() {
  const std::optional<QString> path = current_desktop().choose_open_file(
      this, translated(texts::song_open_title), translated(texts::song_file_type));
  if (path) request_song(*path);
}

// Fills in the path in two forms: as text for messages and as the bytes of the file system for the
// job. Marking it as opened makes take_answer clear the typed line, but only if the song arrives.
void dlg_song::request_song(const QString& path) {
  request asked;
  asked.file_name = path;
  asked.job.path = QFile::encodeName(path).toStdString();
  // The song's own {capo} is chosen with it, else the main window's; the player may choose
  // another afterwards.
  asked.job.capo_entry = default_capo_;
  asked.job.own_capo_first = true;
  asked.job.strings = strings_;
  asked.opened = true;
  start(std::move(asked));
}

// Asks and stays until the answer is on the page; true when it was shown. The window's events go
// on being handled meanwhile.
bool dlg_song::show_progression(const QString& typed) {
  request_progression(typed);
  return wait_for_song();
}

bool dlg_song::open_song(const QString& path) {
  request_song(path);
  return wait_for_song();
}

// Waits in a local event loop, which is needed because the finished handlers run as events on this
// thread. If nothing is under way it returns the last outcome at once, as the signal would never
// come.
bool dlg_song::wait_for_song() {
  if (!working()) return last_shown_;
  QEventLoop loop;
  // An arrival may already have been followed by another request, so the loop ends only when none
  // is under way. With the loop as context, the connection goes when the loop does.
  connect(this, &dlg_song::song_arrived, &loop, [this, &loop] {
    if (!working()) loop.quit();
  });
  loop.exec();
  return last_shown_;
}

// The single way into reading and voicing. Each call replaces the request before it, takes a new
// number and runs the job on a thread of its own; take_answer then gets only the answer that
// carries the latest number. The old thread is not waited for, so several can be in readers_ at
// once.
void dlg_song::start(request asked) {
  if (cancel_) cancel_->store(true);  // the request before is not wanted any more
  // A new flag for each request: clearing the old one would let the cancelled reader carry on.
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  const std::uint64_t number = ++request_number_;
  auto answer = std::make_shared<song_job_result>();
  // The job is copied into the thread before `asked` is moved into pending_, so the two share no
  // request. The flag and the answer are held by shared pointers and live as long as either side
  // needs them.
  QThread* reader = QThread::create([job = asked.job, cancel = cancel_, answer] {
    *answer = run_song_job(job, cancel.get());
  });
  pending_ = std::move(asked);
  // Only values cross: the answer is taken on the window's thread, once the reader is done.
  connect(reader, &QThread::finished, this, [this, reader, answer, number] {
    readers_.erase(std::find(readers_.begin(), readers_.end(), reader));
    reader->deleteLater();
    // Cancelling may come too late for a job that is nearly done. If request 2 began while reader
    // 1 was finishing, reader 1 arrives with number 1 against 2 and its answer is dropped.
    if (number == request_number_) take_answer(std::move(*answer));
  });
  // In the list before it starts, so the finished handler finds it there and the destructor waits
  // for it.
  readers_.push_back(reader);
  reader->start();
  show_working();
}

// Sets the bar, the cursor and the note from what is running now. Reading or voicing has the line
// before a sound being written. When nothing runs the text is left alone, so callers put the
// summary back themselves.
void dlg_song::show_working() {
  const bool busy = working() || writing_sound();
  busy_bar_->setVisible(busy);
  if (working()) {
    summary_label_->setText(translated(pending_->job.song ? texts::song_voicing_note
                                                          : texts::song_reading_note));
  } else if (writing_sound()) {
    summary_label_->setText(translated(texts::song_writing_note).arg(written_name_));
  }
  if (busy) {
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
  }
}

// Runs on the window's thread and needs pending_ to be set, which the number check in start() sees
// to. The request ends before anything else happens, so the rest already sees the window as idle.
// A song that came replaces the page; a failure keeps the old page unless its strings are out of
// date.
void dlg_song::take_answer(song_job_result answer) {
  request asked = std::move(*pending_);
  pending_.reset();
  cancel_.reset();
  last_shown_ = answer.fault == song_job_fault::none;
  if (last_shown_) {
    song_ = std::move(answer.song);
    voiced_ = std::move(answer.voiced);
    // The answer tells which capo was really taken, such as the song's own, and the list has to
    // agree with the page.
    set_capo_entry(answer.capo_entry);
    // The page is the file's now, not the progression typed before.
    if (asked.opened) chords_edit_->clear();
    // Keeping the parsed song in the request lets a change of capo or tuning voice it again
    // without reading the file. The two flags below belonged to this one request and must not pass
    // on to the next.
    asked.job.song = song_;
    asked.job.capo_entry = answer.capo_entry;
    asked.clear_on_fault = false;
    asked.opened = false;
    source_ = std::move(asked);
    fill_page();
  } else if (asked.clear_on_fault) {
    // The song on screen was voiced for strings the main window no longer plays.
    clear_page();
  } else {
    // The summary says again what is on screen.
    if (voiced_) {
      fill_page();
    } else {
      summary_label_->clear();
    }
    // The list goes back to the capo of the song that stays on screen, as the user may have chosen
    // the one that failed.
    set_capo_entry(source_ ? source_->job.capo_entry : capo_box_->currentIndex());
  }
  // Before the message, so the busy bar isn't left running behind it. The signal comes last, which
  // means show_progression and open_song return only after the fault has been told.
  show_working();
  if (!last_shown_) tell_fault(asked, answer);
  emit song_arrived(last_shown_);
}

// Turns the reason for a failure into a message. A cancelled job says nothing. Faults of the text
// are placed by column in a typed line, and by line and column in a file.
void dlg_song::tell_fault(const request& asked, const song_job_result& answer) {
  switch (answer.fault) {
    case song_job_fault::none:
    case song_job_fault::cancelled:
      return;
    case song_job_fault::file_unreadable:
      message_box(translated(texts::song_file_failed)
                      .arg(asked.file_name,
                           translated(texts::save_errors_context,
                                      describe_error_code(answer.error_code))),
                  box_icon::stop);
      return;
    case song_job_fault::file_too_large:
      message_box(translated(texts::song_file_too_large).arg(asked.file_name), box_icon::stop);
      return;
    case song_job_fault::unreadable: {
      const QString fault = chordpro_fault_text(answer.error);
      if (asked.typed) {
        const std::vector<std::size_t>& typed_column = asked.typed->typed_column;
        // The reader's column counts from 1 in the bracketed text, and 0 stands for no column. For
        // "G  Em", column 6 is the E of "[G] [Em]": index 5 gives 4, its place as typed. A column
        // past the end takes the last entry, and 0 takes the first without going below it.
        const std::size_t at =
            std::min(answer.error.column, typed_column.size()) - (answer.error.column > 0);
        message_box(translated(texts::chords_unreadable)
                        .arg(QString::number(static_cast<qulonglong>(typed_column[at])), fault),
                    box_icon::exclamation);
      } else {
        message_box(translated(texts::song_unreadable)
                        .arg(QFileInfo(asked.file_name).fileName(),
                             QString::number(static_cast<qulonglong>(answer.error.line)),
                             QString::number(static_cast<qulonglong>(answer.error.column)), fault),
                    box_icon::exclamation);
      }
      return;
    }
    case song_job_fault::no_chords:
      message_box(translated(texts::song_no_chords), box_icon::exclamation);
      return;
    case song_job_fault::no_shapes:
      message_box(translated(texts::song_no_shapes), box_icon::exclamation);
      return;
  }
}

void dlg_song::OnCapoChanged() {
  if (filling_) return;
  voice_again();
}

// Asks for the song once more at the capo in the list. An explicit choice overrules the song's own
// capo, hence own_capo_first is cleared in both branches. The copy of a pending request keeps its
// other flags, so a page with outdated strings is still cleared on a fault.
void dlg_song::voice_again() {
  const int entry = capo_box_->currentIndex();
  if (pending_) {
    // The song under way is asked for again at this capo, not at the song's own.
    request again = *pending_;
    again.job.capo_entry = entry;
    again.job.own_capo_first = false;
    again.job.strings = strings_;
    start(std::move(again));
    return;
  }
  // With no song yet the choice just stays in the list, where the next typed progression reads it.
  if (!song_ || !source_) return;
  request again = *source_;
  again.job.song = song_;
  again.job.capo_entry = entry;
  again.job.own_capo_first = false;
  again.job.strings = strings_;
  start(std::move(again));
}

// Empties the window down to its opening state, apart from the controls above the page. The song,
// its voicing and its request go together, since the other methods take one as a sign of the
// others.
void dlg_song::clear_page() {
  for (QAbstractButton* box : boxes_) delete box;
  boxes_.clear();
  song_.reset();
  voiced_.reset();
  source_.reset();
  for (QLabel* label : {title_label_, artist_label_, page_capo_label_}) label->hide();
  summary_label_->clear();
  enable_outputs();
}

// Rebuilds the whole page from song_ and voiced_, both of which must be set. The old buttons are
// deleted first, and a deleted widget leaves the grid by itself. The mark of the box on the board
// is lost with them, so every new box starts unmarked.
void dlg_song::fill_page() {
  for (QAbstractButton* box : boxes_) delete box;
  boxes_.clear();
  title_label_->setText(from_utf8(song_->title));
  title_label_->setVisible(!song_->title.empty());
  // The subtitle stands in when the song names no artist.
  const std::string& by = song_->artist.empty() ? song_->subtitle : song_->artist;
  artist_label_->setText(from_utf8(by));
  artist_label_->setVisible(!by.empty());
  const song::song_voicing& voiced = *voiced_;
  // The boxes go on the board of the strings the main window plays.
  const bool on_board = voiced.shapes.empty() || voiced.shapes.front().frets.count == strings_.count;
  const qreal ratio = devicePixelRatioF();
  for (std::size_t chord = 0; chord < voiced.shapes.size(); ++chord) {
    // Names and shapes are parallel lists: the same index gives a box its name, its frets and the
    // number OnBoxClicked gets.
    const std::string& name = voiced.voiced.names[chord];
    const song::shape& played = voiced.shapes[chord];
    QSize size;
    const QPixmap picture = box_picture(song::songbook_box(name, played), ratio, size);
    auto* button = new QToolButton(page_);
    button->setObjectName(QStringLiteral("song_box_%1").arg(chord + 1));
    button->setIcon(QIcon(picture));
    button->setIconSize(size);
    // Each box is a stop of its own for Tab; the one on the board stays marked, and a screen
    // reader says so.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setProperty("on_board", false);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { border: 2px solid transparent; background: white; }"
        "QToolButton[on_board=\"true\"] { border-color: #909090; }"
        "QToolButton:focus { border-color: palette(highlight); }"));
    button->setEnabled(on_board);
    const QString word = QString::fromStdString(chord_book_word(played.frets));
    button->setAccessibleName(translated(texts::song_box_name).arg(from_utf8(name), word));
    button->setToolTip(from_utf8(name) + QStringLiteral("  ") + word);
    connect(button, &QToolButton::clicked, this,
            [this, chord = static_cast<int>(chord)] { OnBoxClicked(chord); });
    // Row by row with four in each: the sixth chord, k = 5, goes to row 1, column 1, both counted
    // from 0.
    const int k = static_cast<int>(chord);
    grid_->addWidget(button, k / boxes_per_row, k % boxes_per_row, Qt::AlignTop | Qt::AlignLeft);
    button->show();  // at once, so that the next Tab already finds it
    boxes_.push_back(button);
  }
  // The Tab order runs through the boxes in the page's order, after the capo.
  QWidget* before = capo_box_;
  for (QAbstractButton* box : boxes_) {
    setTabOrder(before, box);
    before = box;
  }
  // Closes the chain after the last box, or straight after the capo when there are none.
  setTabOrder(before, listen_button_);

  page_capo_label_->setText(voiced.voiced.capo > 0
                                ? translated(texts::capo_found).arg(voiced.voiced.capo)
                                : translated(texts::capo_none_found));
  page_capo_label_->setVisible(voiced.voiced.capo > 0);
  summary_label_->setText(summary_text());
  enable_outputs();
}

QString dlg_song::summary_text() const {
  if (!voiced_) return {};
  const song::song_voicing& voiced = *voiced_;
  // Counts marks and not chords, leaving out marks with a negative index: for 0, 1, -1, 0 three
  // are played. The number beside it in the summary is that of the boxes.
  const std::size_t played =
      std::count_if(voiced.chord_of_mark.begin(), voiced.chord_of_mark.end(),
                    [](int chord) { return chord >= 0; });
  const QString capo = voiced.voiced.capo > 0
                           ? translated(texts::capo_found).arg(voiced.voiced.capo)
                           : translated(texts::capo_none_found);
  return translated(texts::song_summary)
      .arg(static_cast<qulonglong>(played))
      .arg(static_cast<qulonglong>(voiced.shapes.size()))
      .arg(capo);
}

void dlg_song::enable_outputs() {
  for (QPushButton* button : {listen_button_, print_button_, export_button_}) {
    button->setEnabled(voiced_.has_value());
  }
}

// Sends the chord to the main window's board and moves the mark to its box. The strings are
// compared again here because boxes stay enabled while take_setup has a new voicing under way, and
// their frets may then be for another instrument.
void dlg_song::OnBoxClicked(int chord) {
  if (!voiced_ || chord < 0 || chord >= static_cast<int>(voiced_->shapes.size())) return;
  const string_frets& frets = voiced_->shapes[static_cast<std::size_t>(chord)].frets;
  if (frets.count != strings_.count || !show_shape_) return;
  for (std::size_t k = 0; k < boxes_.size(); ++k) {
    QAbstractButton* box = boxes_[k];
    const bool shown = static_cast<int>(k) == chord;
    // The style sheet picks its border by this property, and each box is set, so the mark leaves
    // the one before.
    box->setProperty("on_board", shown);
    box->setAccessibleDescription(shown ? translated(texts::song_box_on_board) : QString());
    // The style looks at the property again only when told.
    box->style()->unpolish(box);
    box->style()->polish(box);
    box->update();
  }
  show_shape_({voiced_->voiced.names[static_cast<std::size_t>(chord)], frets});
}

// Tells the user itself when the progression is too long, so callers just stop. It needs voiced_
// to be set.
bool dlg_song::sound_fits() const {
  // Both sides are in samples. Widening before the multiplication keeps the product from
  // overflowing an int.
  const long long most = static_cast<long long>(longest_progression_seconds) * sound_sample_rate;
  if (progression_length(voiced_->voiced.shapes.size(), default_tempo) <= most) return true;
  message_box(translated(texts::song_too_long).arg(longest_progression_seconds / 60),
              box_icon::exclamation);
  return false;
}

// Makes the sound on a thread and plays it when it is ready. F5 gets here with an empty page too,
// hence the check of voiced_. The maker gets copies, so the page may change while it works.
void dlg_song::OnListen() {
  if (!voiced_ || !sound_fits()) return;
  player_->stop();
  std::vector<string_frets> frets;
  for (const song::shape& played : voiced_->voiced.shapes) frets.push_back(played.frets);
  // Pressing again while a sound is being made raises the number, and the earlier sound is then
  // dropped on arrival. An empty optional, when no sound could be made, is dropped the same way.
  const std::uint64_t number = ++listen_number_;
  auto samples = std::make_shared<std::optional<std::vector<std::int16_t>>>();
  QThread* maker = QThread::create(
      [frets = std::move(frets), strings = strings_, capo = voiced_->voiced.capo, samples] {
        *samples = strum_progression(frets, strings, capo);
      });
  connect(maker, &QThread::finished, this, [this, maker, samples, number] {
    sound_makers_.erase(std::find(sound_makers_.begin(), sound_makers_.end(), maker));
    maker->deleteLater();
    if (number == listen_number_ && *samples && isVisible()) player_->play_samples(**samples);
  });
  sound_makers_.push_back(maker);
  maker->start();
}

// Covers closing as well, as the dialog is hidden by it: both the sound being played and the one
// still being made end here.
void dlg_song::hideEvent(QHideEvent* event) {
  ++listen_number_;  // a sound still being made is not played
  player_->stop();
  QDialog::hideEvent(event);
}

// Gives the bytes of the song in a format. Callers tell three outcomes apart: `refused` when the
// format can't carry the song, empty bytes when there is no song or making them failed, and
// otherwise the file's content.
rendered_file dlg_song::song_file(export_format format) const {
  if (!song_ || !voiced_) return {};
  switch (format) {
    case export_format::chordpro:
      return song::write_song(*song_, *voiced_);
    case export_format::svg:
      return song::songbook_page(*song_, *voiced_, page_words());
    case export_format::png: {
      rendered_file page = song::songbook_page(*song_, *voiced_, page_words());
      // The refusal is passed on as it is, so the PNG gives the same reason as the SVG it is drawn
      // from.
      if (page.refused) return page;
      return {png_of_svg(page.bytes).value_or(std::string()), std::nullopt};
    }
    // Made on the calling thread, so a long progression holds it up; export_song takes write_sound
    // for this format instead.
    case export_format::wav: {
      std::vector<string_frets> frets;
      for (const song::shape& played : voiced_->voiced.shapes) frets.push_back(played.frets);
      return {progression_wav(frets, strings_, voiced_->voiced.capo).value_or(std::string()),
              std::nullopt};
    }
  }
  return {};
}

// Makes and writes the sound file on its own thread while the window stays usable. The job holds
// copies of all it needs, so a new song or tuning meanwhile doesn't alter the file. The dialog's
// request travels along to reopen it on the same name if the write fails.
void dlg_song::write_sound(const chosen_file& chosen, save_file_request request) {
  sound_file_job job;
  for (const song::shape& played : voiced_->voiced.shapes) job.frets.push_back(played.frets);
  job.strings = strings_;
  job.capo = voiced_->voiced.capo;
  job.path = QFile::encodeName(chosen.path).toStdString();
  auto result = std::make_shared<sound_file_result>();
  QThread* writer = QThread::create([job = std::move(job), result] {
    *result = run_sound_file_job(job);
  });
  // What the write came to is told, and the dialog opened again, on the window's thread.
  connect(writer, &QThread::finished, this,
          [this, writer, result, path = chosen.path, request = std::move(request)] {
            // Taken off the list before the state is looked at, so a finished writer doesn't count
            // as one at work.
            sound_writers_.erase(std::find(sound_writers_.begin(), sound_writers_.end(), writer));
            writer->deleteLater();
            // The writing note is replaced by the summary only when nothing else is running;
            // otherwise show_working puts up the note for what is left.
            if (!working() && !writing_sound()) summary_label_->setText(summary_text());
            show_working();
            // Two kinds of failure: a sound that couldn't be made ends here, as another name
            // wouldn't help, while an error of the file below leads back to the dialog.
            if (!result->made) {
              message_box(translated(texts::picture_failed).arg(file_stem()), box_icon::stop);
              emit sound_written(false);
              return;
            }
            if (!result->error) {
              keep_folder(kept_folder_kind::exports,
                          QFile::encodeName(QFileInfo(path).absolutePath()).toStdString());
              emit sound_written(true);
              return;
            }
            message_box(translated(texts::save_failed)
                            .arg(QFile::decodeName(QByteArray::fromStdString(result->error->path)),
                                 translated(texts::save_errors_context,
                                            describe_error_code(result->error->error_code))),
                        box_icon::stop);
            emit sound_written(false);
            // The page may have been cleared during the write, and then there is nothing to export
            // again.
            if (voiced_) export_song(request);
          });
  sound_writers_.push_back(writer);
  // Set before show_working, which puts this name into its note.
  written_name_ = QFileInfo(chosen.path).fileName();
  writer->start();
  show_working();
}

// The capo text goes over unfilled, with the place for the fret still in it, unlike the line that
// fill_page shows.
song::songbook_words dlg_song::page_words() const {
  return {translated(texts::capo_found).toStdString(), translated(texts::song_default_name).toStdString()};
}

QString dlg_song::file_stem() const {
  if (song_ && !song_->title.empty()) return from_utf8(song_->title);
  return translated(texts::song_default_name);
}

// Draws the page and opens the print job before the printer dialog, so a failure is told before
// the user has chosen anything. Cancelling the dialog ends it quietly. With an empty page
// song_file gives no bytes, and the first check stops there.
void dlg_song::OnPrint() {
  const rendered_file svg = song_file(export_format::svg);
  if (svg.refused || svg.bytes.empty()) {
    message_box(translated(texts::picture_failed).arg(file_stem()), box_icon::stop);
    return;
  }
  const std::unique_ptr<print_job> job = open_print_job();
  if (!job) {
    message_box(translated(texts::print_failed).arg(file_stem()), box_icon::stop);
    return;
  }
  job->set_document_name(file_stem());
  if (!current_desktop().choose_printer(this, *job)) return;
  const svg_picture renderer(QByteArray::fromStdString(svg.bytes));
  print_picture(*job, svg.bytes, QSizeF(renderer.defaultSize()), file_stem());
}

// Prepares the first proposal, the song's title in the folder of the last export, and leaves the
// rest to export_song.
void dlg_song::OnExport() {
  if (!voiced_) return;
  save_file_request request = export_request();
  const std::string stem = file_stem().toStdString();
  const auto proposed = [&](std::string_view suffix) {
    const QString name = QString::fromStdString(file_name_for(stem, suffix));
    const std::string folder = kept_folder(kept_folder_kind::exports);
    // Without a kept folder only the name is proposed, and the desktop's dialog decides where to
    // start. An empty name is returned alone too, so that a bare folder isn't offered as a file.
    if (folder.empty() || name.isEmpty()) return name;
    return QFile::decodeName(QByteArray::fromStdString(folder)) + QLatin1Char('/') + name;
  };
  request.initial_path = proposed(export_types.front().suffix);
  export_song(std::move(request));
}

// Repeats the dialog until a file is written, the user cancels or there is nothing to write. Each
// `continue` returns to it, as does a failed write at the end of the loop, and the path and filter
// kept below make it open where it was left.
void dlg_song::export_song(save_file_request request) {
  while (const std::optional<chosen_file> chosen =
             current_desktop().choose_typed_save_file(this, request)) {
    // The window handles events while the dialog is open, so an answer may have cleared the page
    // since OnExport checked it.
    if (!voiced_) return;  // the page went meanwhile
    request.initial_path = chosen->path;
    request.selected_filter = chosen->filter;
    const std::optional<export_format> format = format_of(chosen->path, chosen->filter);
    if (!format) continue;
    if (*format == export_format::wav) {
      // The length is checked before the question about replacing, so nobody agrees to replace a
      // file that then isn't written.
      if (!sound_fits()) continue;
      if (exists(chosen->path) &&
          message_box(translated(texts::replace_question).arg(chosen->path), box_icon::question,
                      box_buttons::yes_no) != box_answer::yes) {
        continue;
      }
      write_sound(*chosen, std::move(request));
      return;
    }
    // Also made before the question: a refusal or a failure leaves an existing file untouched, and
    // the user isn't asked for nothing.
    const rendered_file content = song_file(*format);
    const std::string_view word = export_type_of(*format).name;
    if (content.refused) {
      // The chord the format cannot carry: the first name that fails on its own.
      std::string name = voiced_->voiced.names.empty() ? std::string() : voiced_->voiced.names[0];
      // The refusal doesn't say which chord caused it, so the names are tried one by one: the
      // first that cp1251 can't hold or that has a comma is the one to show. If none fails, the
      // first chord's name stays.
      for (const std::string& each : voiced_->voiced.names) {
        if (!to_cp1251(from_utf8(each)) || each.find(',') != std::string::npos) {
          name = each;
          break;
        }
      }
      // A name that cp1251 can't hold is passed as an empty text, since the message takes its
      // chord in that encoding.
      const std::string cp1251 = to_cp1251(from_utf8(name)).value_or(std::string());
      message_box(describe_refusal(*content.refused, cp1251,
                                   translated(texts::write_into)
                                       .arg(QString::fromLatin1(word.data(),
                                                                static_cast<qsizetype>(word.size())))),
                  box_icon::exclamation);
      continue;
    }
    // No bytes without a refusal means that making them failed. Another name wouldn't change that,
    // so the dialog isn't opened again.
    if (content.bytes.empty()) {
      message_box(translated(texts::picture_failed).arg(file_stem()), box_icon::stop);
      return;
    }
    if (exists(chosen->path) &&
        message_box(translated(texts::replace_question).arg(chosen->path), box_icon::question,
                    box_buttons::yes_no) != box_answer::yes) {
      continue;
    }
    const std::optional<save_error> error =
        save_bytes(QFile::encodeName(chosen->path).toStdString(), content.bytes);
    if (!error) {
      // Only a folder that was really written to is kept for the next proposal, as write_sound
      // does too.
      keep_folder(kept_folder_kind::exports,
                  QFile::encodeName(QFileInfo(chosen->path).absolutePath()).toStdString());
      return;
    }
    message_box(
        translated(texts::save_failed)
            .arg(QFile::decodeName(QByteArray::fromStdString(error->path)),
                 translated(texts::save_errors_context, describe_error_code(error->error_code))),
        box_icon::stop);
  }
}

}  // namespace zelkor
