// SPDX-License-Identifier: GPL-3.0-or-later
// The window's "Экспорт…" against every file fault, in each of its four formats, with a desktop
// that answers at once: a message naming the file and the reason, the old file as it was, no
// stray file, the dialog back on the same name, and the next export into a good file works.
#include <QApplication>
#include <QFile>
#include <QTest>

#include "dialog_kit/cp1251.h"
#include "export/save_file.h"
#include "faults/fault_places.h"
#include "support/fake_desktop.h"
#include "window/chord_export.h"

Q_DECLARE_METATYPE(zelkor::faults::fault)
Q_DECLARE_METATYPE(zelkor::export_format)

namespace zelkor::faults {
namespace {

const fingering am{{0, 1, 2, 2, 0, muted}};

QString qt_path(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

QString filter_of(export_format format) {
  for (const export_type& type : export_types) {
    if (type.format == format) return from_cp1251(type.filter);
  }
  return {};
}

const message_request* find_message(const fake_desktop& fake, box_icon icon) {
  for (const message_request& m : fake.messages) {
    if (m.icon == icon) return &m;
  }
  return nullptr;
}

}  // namespace

class window_export_faults : public QObject {
  Q_OBJECT

 private:
  void export_into(fault kind, export_format format) {
    scratch dir;
    std::string why;
    const std::optional<fault_place> place = prepare(kind, dir, why);
    if (!place)
      QSKIP(
          qPrintable(QStringLiteral("not tried on this machine: ") + QString::fromStdString(why)));
    const auto before = folder_entries(place->watched_folder);
    const std::string saved = export_bytes(format, "Am", am).bytes;
    QVERIFY(!saved.empty());

    fake_desktop fake;
    desktop_override use(fake);
    fake.files_to_choose = {qt_path(place->path)};  // then the dialog is cancelled
    fake.filters_to_choose = {filter_of(format)};
    fake.answers = {box_answer::yes};  // "replace it?" for a path that exists
    const std::optional<std::string> piped = run_in_place(
        *place, [&] { export_chord(nullptr, "Am", am); }, why);
    QVERIFY2(piped.has_value(), why.c_str());
    const std::string problems =
        problems_after_save(*place, before, saved, output_seen(*place, *piped));
    QVERIFY2(problems.empty(), problems.c_str());

    if (place->error_code == 0) {
      QVERIFY2(find_message(fake, box_icon::stop) == nullptr, "an error message for a good save");
      QCOMPARE(fake.file_requests.size(), std::size_t{1});  // saved: no second dialog
      return;
    }
    const message_request* error = find_message(fake, box_icon::stop);
    QVERIFY2(error != nullptr, "no error message");
    QVERIFY2(error->text.contains(qt_path(place->named_path())), qPrintable(error->text));
    QVERIFY2(error->text.contains(from_cp1251(describe_error_code(place->error_code))),
             qPrintable(error->text));
    // The dialog came back on the same name and type, for another try.
    QCOMPARE(fake.file_requests.size(), std::size_t{2});
    QCOMPARE(fake.file_requests[1].initial_path, qt_path(place->path));
    QCOMPARE(fake.file_requests[1].selected_filter, filter_of(format));
    if (place->old_bytes)
      QVERIFY2(file_bytes(place->path) == place->old_bytes, "the old file changed");
    if (!place->watched_folder.empty()) {
      QVERIFY2(folder_entries(place->watched_folder) == before, "a stray file was left");
    }

    // The export still works: the next one saves.
    const std::string good = dir / "good";
    fake.files_to_choose = {qt_path(good)};
    fake.filters_to_choose = {filter_of(format)};
    export_chord(nullptr, "Am", am);
    QVERIFY(file_bytes(good) == saved);
  }

  void fault_rows(bool as_user) {
    QTest::addColumn<fault>("kind");
    QTest::addColumn<export_format>("format");
    for (const export_type& type : export_types) {
      for (fault kind : every_fault()) {
        if (needs_ordinary_user(kind) != as_user) continue;
        QTest::addRow("%s, %s", type.suffix.data(), fault_name(kind)) << kind << type.format;
      }
    }
  }

 private slots:
  void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

  void export_file_fault_data() { fault_rows(false); }
  void export_file_fault() {
    QFETCH(fault, kind);
    QFETCH(export_format, format);
    export_into(kind, format);
  }

  // Root may write anywhere: these rows run as an ordinary user (see the test's CMake entry).
  void export_permission_fault_data() { fault_rows(true); }
  void export_permission_fault() {
    QFETCH(fault, kind);
    QFETCH(export_format, format);
    if (geteuid() == 0)
      QSKIP("root ignores permission bits; window_export_faults_as_user runs this");
    export_into(kind, format);
  }
};

}  // namespace zelkor::faults

QTEST_MAIN(zelkor::faults::window_export_faults)
#include "window_export_faults_test.moc"
