// SPDX-License-Identifier: GPL-3.0-or-later
// The picture's geometry without a window: the click zones on both sides of every boundary,
// the chord-line split, and painting and clicks agreeing on where each cell is.
#include <QTest>

#include "window/board/board_geometry.h"

using namespace zelkor::board;

// Checks the board picture's pure geometry functions as plain arithmetic, with no widget created.
// Tables of pixels go through left_click_at and right_click_at, and the returned hit must equal
// the expected one. Another table drives split_chord_text, which breaks a list of chord names into
// two lines. Two further tests join painting to clicking: one feeds the middle of a drawn mark
// back into left_click_at, the other compares drawing positions with literal pixel formulas. The
// macro here registers hit_kind with Qt's meta-type system, so that it can be a column in a test
// table.
Q_DECLARE_METATYPE(zelkor::board::hit_kind)

class geometry_test : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test finds private slots by name and pairs each test with the slot of the same name plus
  // _data. Renaming one half alone leaves the test without its table, and QFETCH then fails.
  void left_click_data();
  void left_click();
  void right_click_data();
  void right_click();
  void split_data();
  void split();
  void marks_sit_in_the_cells_that_set_them();
  void texts_marks_and_crosses_in_pixels();
};

// Between the edges, string s owns y from 20 + 30s to 49 + 30s, and fret f owns x from 30f - 5 to
// 30f + 24. String 3 thus takes 110 to 139, and fret 8 takes 235 to 264. The rows test the first
// and last pixel of a zone, so a shift of one pixel fails.
void geometry_test::left_click_data() {
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  QTest::addColumn<hit_kind>("kind");
  QTest::addColumn<int>("string");
  QTest::addColumn<int>("fret");

  // Rows: the first band is 29 pixels high, the others 30; the board's edges belong to none.
  QTest::newRow("top edge y 50") << 100 << 50 << hit_kind::none << 0 << 0;
  // String 1 is the exception to the row formula: 20 + 30 * 1 gives 50, but that pixel is the
  // board's edge and hits nothing, so the band starts at 51.
  QTest::newRow("string 1 from y 51") << 100 << 51 << hit_kind::set_fret << 1 << 3;
  QTest::newRow("string 1 to y 79") << 100 << 79 << hit_kind::set_fret << 1 << 3;
  QTest::newRow("string 2 from y 80") << 100 << 80 << hit_kind::set_fret << 2 << 3;
  QTest::newRow("string 2 to y 109") << 100 << 109 << hit_kind::set_fret << 2 << 3;
  QTest::newRow("string 3 from y 110") << 100 << 110 << hit_kind::set_fret << 3 << 3;
  QTest::newRow("string 3 to y 139") << 100 << 139 << hit_kind::set_fret << 3 << 3;
  QTest::newRow("string 4 from y 140") << 100 << 140 << hit_kind::set_fret << 4 << 3;
  QTest::newRow("string 4 to y 169") << 100 << 169 << hit_kind::set_fret << 4 << 3;
  QTest::newRow("string 5 from y 170") << 100 << 170 << hit_kind::set_fret << 5 << 3;
  QTest::newRow("string 5 to y 199") << 100 << 199 << hit_kind::set_fret << 5 << 3;
  QTest::newRow("string 6 from y 200") << 100 << 200 << hit_kind::set_fret << 6 << 3;
  QTest::newRow("string 6 to y 229") << 100 << 229 << hit_kind::set_fret << 6 << 3;
  QTest::newRow("bottom edge y 230") << 100 << 230 << hit_kind::none << 0 << 0;

  // Columns: open left of the nut, then one fret per drawn cell up to the right edge.
  QTest::newRow("open at x 0") << 0 << 100 << hit_kind::set_fret << 2 << 0;
  QTest::newRow("open to x 24") << 24 << 100 << hit_kind::set_fret << 2 << 0;
  // The nut's own pixel column belongs to fret 1, not to the open string; x 24 is the last one
  // that gives fret 0.
  QTest::newRow("fret 1 from the nut x 25") << 25 << 100 << hit_kind::set_fret << 2 << 1;
  QTest::newRow("fret 1 to x 54") << 54 << 100 << hit_kind::set_fret << 2 << 1;
  QTest::newRow("fret 2 from x 55") << 55 << 100 << hit_kind::set_fret << 2 << 2;
  QTest::newRow("fret 7 to x 234") << 234 << 100 << hit_kind::set_fret << 2 << 7;
  QTest::newRow("fret 8 from x 235") << 235 << 100 << hit_kind::set_fret << 2 << 8;
  QTest::newRow("fret 8 at x 250 too") << 250 << 100 << hit_kind::set_fret << 2 << 8;
  QTest::newRow("fret 8 to x 264") << 264 << 100 << hit_kind::set_fret << 2 << 8;
  QTest::newRow("fret 9 from x 265") << 265 << 100 << hit_kind::set_fret << 2 << 9;
  QTest::newRow("fret 13 to x 414") << 414 << 100 << hit_kind::set_fret << 2 << 13;
  QTest::newRow("fret 14 from x 415") << 415 << 100 << hit_kind::set_fret << 2 << 14;
  QTest::newRow("fret 14 to x 444") << 444 << 100 << hit_kind::set_fret << 2 << 14;
  // One pixel column separates two different actions: 444 still sets fret 14, 445 does nothing and
  // 446 already cycles the tone.
  QTest::newRow("right edge x 445") << 445 << 100 << hit_kind::none << 0 << 0;

  // Right of the board: the next chord tone, in the same rows.
  QTest::newRow("cycle from x 446") << 446 << 51 << hit_kind::cycle_tone << 1 << 0;
  QTest::newRow("cycle far right") << 2000 << 229 << hit_kind::cycle_tone << 6 << 0;
  // The cycling zone has no right limit in these rows, but it keeps the board's upper and lower
  // limits.
  QTest::newRow("cycle needs a row, y 50") << 446 << 50 << hit_kind::none << 0 << 0;
  QTest::newRow("cycle needs a row, y 230") << 446 << 230 << hit_kind::none << 0 << 0;
}

void geometry_test::left_click() {
  QFETCH(int, x);
  QFETCH(int, y);
  QFETCH(hit_kind, kind);
  QFETCH(int, string);
  QFETCH(int, fret);
  // A miss must equal a default-built hit, so the string and fret columns do not matter in rows
  // whose kind is none.
  const hit expected = kind == hit_kind::none ? hit{} : hit{kind, string, fret};
  QVERIFY(left_click_at({x, y}) == expected);
}

void geometry_test::right_click_data() {
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  QTest::addColumn<int>("string");  // 0: nothing is muted

  // A right click mutes in the open-string area as well as on the frets: y 215 lies in 200 to 229,
  // hence string 6 although x is left of the nut.
  QTest::newRow("left of the nut") << 10 << 215 << 6;
  QTest::newRow("x 0") << 0 << 100 << 2;
  QTest::newRow("middle of the board") << 300 << 100 << 2;
  QTest::newRow("last cell x 444") << 444 << 100 << 2;
  QTest::newRow("right edge x 445") << 445 << 100 << 0;
  QTest::newRow("right of the board") << 446 << 100 << 0;
  QTest::newRow("above the board") << 100 << 50 << 0;
  QTest::newRow("first row y 51") << 100 << 51 << 1;
  QTest::newRow("last row y 229") << 100 << 229 << 6;
  QTest::newRow("below the board") << 100 << 230 << 0;
}

void geometry_test::right_click() {
  QFETCH(int, x);
  QFETCH(int, y);
  QFETCH(int, string);
  // A mute carries fret 0 wherever the click fell: x 300 lies in the column of fret 10, yet the
  // expected hit names only string 2.
  const hit expected = string == 0 ? hit{} : hit{hit_kind::mute, string, 0};
  QVERIFY(right_click_at({x, y}) == expected);
}

void geometry_test::split_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");

  // Positions in the row names count from 0. The break is made at the first comma at position 20
  // or later, and that comma belongs to neither line.
  QTest::newRow("19 bytes") << "Csus2,Gsus4,Dsus2,A"
                            << "Csus2,Gsus4,Dsus2,A"
                            << "";
  QTest::newRow("20 bytes, no comma from 20 on") << "Csus2,Gsus4,Dsus2,Am"
                                                 << "Csus2,Gsus4,Dsus2,Am"
                                                 << "";
  // The three five-letter names with their commas fill positions 0 to 17 and Cm takes 18 and 19,
  // so the next comma is at 20, the earliest that counts.
  QTest::newRow("comma at 20") << "Esus4,Asus2,Bsus4,Cm,Dm"
                               << "Esus4,Asus2,Bsus4,Cm"
                               << "Dm";
  QTest::newRow("comma at 23") << "C6,Am7,Esus4,Gsus2,Dm-5,F7"
                               << "C6,Am7,Esus4,Gsus2,Dm-5"
                               << "F7";
  // The comma before the last A7 is at 19, one too early, so all 22 bytes stay on the first line.
  QTest::newRow("a comma at 19 does not count") << "F#m7,A,A6,Amaj7,A+7,A7"
                                                << "F#m7,A,A6,Amaj7,A+7,A7"
                                                << "";
  // The break still happens here: the comma is dropped from the first line and nothing is left for
  // the second.
  QTest::newRow("the only comma from 20 on is the last byte") << "Csus2,Gsus4,Dsus2,Am,"
                                                              << "Csus2,Gsus4,Dsus2,Am"
                                                              << "";
  // The remainder is the very text of the "comma at 20" row, which would be split if given alone.
  // Here it must stay whole, since there are only two lines.
  QTest::newRow("the rest is not broken again") << "Csus2,Gsus4,Dsus2,Am,Esus4,Asus2,Bsus4,Cm,Dm"
                                                << "Csus2,Gsus4,Dsus2,Am"
                                                << "Esus4,Asus2,Bsus4,Cm,Dm";
}

void geometry_test::split() {
  QFETCH(QString, text);
  QFETCH(QString, first);
  QFETCH(QString, second);
  // The bytes are held in a named local that outlives lines, so the parts stay valid for the
  // comparisons even if they only refer to the input. The table's texts are ASCII, so byte and
  // character positions agree.
  const std::string bytes = text.toStdString();
  const chord_lines lines = split_chord_text(bytes);
  QCOMPARE(QString::fromStdString(std::string(lines.first)), first);
  QCOMPARE(QString::fromStdString(std::string(lines.second)), second);
}

void geometry_test::marks_sit_in_the_cells_that_set_them() {
  // Whatever a click sets, the mark is drawn around the middle of that same cell and row.
  for (int string = 1; string <= 6; ++string) {
    for (int fret = 1; fret <= drawn_frets; ++fret) {
      const box b = mark_box(fret, string);
      // For string 1, fret 1 the box spans x 35 to 45 and y 60 to 70, so the centre is (40, 65).
      // That is midway between the fret lines at 25 and 55, and inside the click zone 25 to 54 by
      // 51 to 79.
      const point centre{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
      QCOMPARE(centre.y, string_line_y(string));
      QCOMPARE(centre.x, (fret_line_x(fret - 1) + fret_line_x(fret)) / 2);
      // The extra parentheses around hit{...} are required: the preprocessor does not treat braces
      // as grouping, so the commas would otherwise split the macro's argument.
      QVERIFY(left_click_at(centre) == (hit{hit_kind::set_fret, string, fret}));
    }
  }
}

void geometry_test::texts_marks_and_crosses_in_pixels() {
  // The pixels of the picture, written out apart from the string and fret lines that the
  // positions are computed from: a slip in either shows here.
  for (int string = 1; string <= 6; ++string) {
    // Both names of a string share one y; only x differs, 5 for the open name and 447 for the note
    // name, just right of the board's edge at 445.
    const int row = 27 + 30 * string;  // 57, 87, ... 207
    QVERIFY(open_name_at(string) == (point{5, row}));
    QVERIFY(note_name_at(string) == (point{447, row}));
    const int b = 40 + 30 * string;  // 70, 100, ... 220
    const std::array<segment, 2> cross = mute_cross(string);
    // The two strokes are the diagonals of a 10 by 10 square around x 25, the nut. Its y range
    // equals that of a mark on the same string, 60 to 70 for string 1. The comparison also fixes
    // each stroke's direction, so swapping from and to fails.
    QVERIFY(cross[0].from == (point{30, b - 10}) && cross[0].to == (point{20, b}));
    QVERIFY(cross[1].from == (point{20, b - 10}) && cross[1].to == (point{30, b}));
    // mark_box must not clamp its fret to the drawn ones. Beyond the board the formula simply goes
    // on, up to a left side of 605 at fret 20.
    for (int fret = 1; fret <= 20; ++fret) {  // above 14: beyond the board, same spacing
      const box m = mark_box(fret, string);
      QCOMPARE(m.left, 30 * fret + 5);
      QCOMPARE(m.right, 30 * fret + 15);
      QCOMPARE(m.top, 30 * string + 30);
      QCOMPARE(m.bottom, 30 * string + 40);
    }
  }
  for (int fret = 1; fret <= drawn_frets; ++fret) {
    // The x is that of the mark's centre in the same column, 40 for fret 1, and y 230 is the first
    // pixel below the last string's click band.
    QVERIFY(fret_number_at(fret) == (point{10 + 30 * fret, 230}));
  }
  // A plain number with no formula beside it: 30 * 15 + 5 = 455, already right of the edge at 445.
  QCOMPARE(mark_box(15, 1).left, 455);
}

// This main creates no application object, which is enough while the tests use no widgets; a test
// that builds one would need QTEST_MAIN.
QTEST_APPLESS_MAIN(geometry_test)
#include "geometry_test.moc"
