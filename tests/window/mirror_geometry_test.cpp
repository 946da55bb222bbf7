// SPDX-License-Identifier: GPL-3.0-or-later
// The left-handed board and the chord-diagram marks without a window: the mirrored click zones
// on both sides of every boundary, and marks, rings and texts where the clicks set them.
#include <QTest>

#include "window/board/board_geometry.h"

using namespace zelkor::board;

Q_DECLARE_METATYPE(zelkor::board::hit_kind)

class mirror_geometry_test : public QObject {
  Q_OBJECT

 private slots:
  void left_handed_left_click_data();
  void left_handed_left_click();
  void left_handed_right_click_data();
  void left_handed_right_click();
  void right_handed_clicks_are_today_s();
  void marks_sit_in_the_cells_that_set_them();
  void diagram_boxes_in_pixels();
  void texts_keep_their_width();
};

void mirror_geometry_test::left_handed_left_click_data() {
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  QTest::addColumn<hit_kind>("kind");
  QTest::addColumn<int>("string");
  QTest::addColumn<int>("fret");

  // Left of the board, beside the note names: the tone cycling of today's right side.
  QTest::newRow("cycle at x 0") << 0 << 100 << hit_kind::cycle_tone << 2 << 0;
  QTest::newRow("cycle to x 54") << 54 << 100 << hit_kind::cycle_tone << 2 << 0;
  QTest::newRow("fret 14's edge x 55") << 55 << 100 << hit_kind::none << 0 << 0;
  QTest::newRow("fret 14 from x 56") << 56 << 100 << hit_kind::set_fret << 2 << 14;
  QTest::newRow("fret 14 to x 85") << 85 << 100 << hit_kind::set_fret << 2 << 14;
  QTest::newRow("fret 13 from x 86") << 86 << 100 << hit_kind::set_fret << 2 << 13;
  QTest::newRow("fret 2 to x 445") << 445 << 100 << hit_kind::set_fret << 2 << 2;
  QTest::newRow("fret 1 from x 446") << 446 << 100 << hit_kind::set_fret << 2 << 1;
  QTest::newRow("fret 1 to the nut x 475") << 475 << 100 << hit_kind::set_fret << 2 << 1;
  QTest::newRow("open from x 476") << 476 << 100 << hit_kind::set_fret << 2 << 0;
  QTest::newRow("open to x 500") << 500 << 100 << hit_kind::set_fret << 2 << 0;
  QTest::newRow("nothing from x 501") << 501 << 100 << hit_kind::none << 0 << 0;
  // The rows are today's.
  QTest::newRow("top edge y 50") << 300 << 50 << hit_kind::none << 0 << 0;
  QTest::newRow("string 1 from y 51") << 300 << 51 << hit_kind::set_fret << 1 << 6;
  QTest::newRow("string 1 to y 79") << 300 << 79 << hit_kind::set_fret << 1 << 6;
  QTest::newRow("string 2 from y 80") << 300 << 80 << hit_kind::set_fret << 2 << 6;
  QTest::newRow("string 6 to y 229") << 300 << 229 << hit_kind::set_fret << 6 << 6;
  QTest::newRow("bottom edge y 230") << 300 << 230 << hit_kind::none << 0 << 0;
  QTest::newRow("cycle needs a row") << 10 << 230 << hit_kind::none << 0 << 0;
}

void mirror_geometry_test::left_handed_left_click() {
  QFETCH(int, x);
  QFETCH(int, y);
  QFETCH(hit_kind, kind);
  QFETCH(int, string);
  QFETCH(int, fret);
  const hit expected{kind, string, fret};
  QCOMPARE(left_click_at({x, y}, hand::left), expected);
}

void mirror_geometry_test::left_handed_right_click_data() {
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  QTest::addColumn<bool>("mutes");
  QTest::newRow("not beside the note names, x 54") << 54 << 100 << false;
  QTest::newRow("not on fret 14's edge x 55") << 55 << 100 << false;
  QTest::newRow("from x 56") << 56 << 100 << true;
  QTest::newRow("on the nut x 475") << 475 << 100 << true;
  QTest::newRow("right of the nut x 500") << 500 << 100 << true;
  QTest::newRow("not from x 501") << 501 << 100 << false;
  QTest::newRow("not above the board") << 300 << 50 << false;
  QTest::newRow("not below it") << 300 << 230 << false;
}

void mirror_geometry_test::left_handed_right_click() {
  QFETCH(int, x);
  QFETCH(int, y);
  QFETCH(bool, mutes);
  const hit got = right_click_at({x, y}, hand::left);
  QCOMPARE(got.kind == hit_kind::mute, mutes);
  if (mutes) QCOMPARE(got.string, *string_at(y));
}

void mirror_geometry_test::right_handed_clicks_are_today_s() {
  for (int x = -5; x <= 600; ++x) {
    for (const int y : {50, 51, 79, 80, 229, 230}) {
      QCOMPARE(left_click_at({x, y}, hand::right), left_click_at({x, y}));
      QCOMPARE(right_click_at({x, y}, hand::right), right_click_at({x, y}));
    }
  }
}

// A mark drawn for a fret, plain or with its finger number, lies in the cell whose click sets
// that fret, and an open string's ring lies in the zone that opens it, for either hand.
void mirror_geometry_test::marks_sit_in_the_cells_that_set_them() {
  for (const hand h : {hand::right, hand::left}) {
    for (int string = 1; string <= 6; ++string) {
      for (int fret = 1; fret <= drawn_frets; ++fret) {
        for (const box b :
             {placed(h, mark_box(fret, string)), placed(h, finger_mark_box(fret, string))}) {
          for (const point corner : {point{b.left, b.top}, point{b.right, b.bottom}}) {
            const hit expected{hit_kind::set_fret, string, fret};
            QCOMPARE(left_click_at(corner, h), expected);
          }
        }
      }
      const box ring = placed(h, open_ring_box(string));
      for (const point corner : {point{ring.left, ring.top}, point{ring.right, ring.bottom}}) {
        const hit expected{hit_kind::set_fret, string, 0};
        QCOMPARE(left_click_at(corner, h), expected);
      }
    }
  }
}

void mirror_geometry_test::diagram_boxes_in_pixels() {
  const auto same = [](box a, box b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  };
  QVERIFY(same(finger_mark_box(2, 3), {61, 116, 79, 134}));
  QVERIFY(same(placed(hand::left, finger_mark_box(2, 3)), {421, 116, 439, 134}));
  // A barre at fret 6 over strings 1..5: one bar from above string 1 to below string 5.
  QVERIFY(same(barre_box(6, 5), {181, 56, 199, 194}));
  QVERIFY(same(open_ring_box(1), {13, 62, 19, 68}));
  QVERIFY(same(placed(hand::left, open_ring_box(1)), {481, 62, 487, 68}));
  // The X in the ring's box, the name at the window's edge, the barre's number in its middle.
  const std::array<segment, 2> cross = diagram_mute_cross(6);
  QVERIFY(cross[0].from == (point{19, 212}) && cross[0].to == (point{13, 218}));
  QVERIFY(cross[1].from == (point{13, 212}) && cross[1].to == (point{19, 218}));
  QCOMPARE(diagram_name_at(1), (point{0, 57}));
  QCOMPARE(text_at(hand::left, diagram_name_at(1), 9), (point{491, 57}));  // ends at x 500
  QVERIFY(same(barre_number_box(1, 1, 5), {31, 116, 49, 134}));
  QVERIFY(same(barre_number_box(1, 1, 6), {31, 131, 49, 149}));
  QVERIFY(same(placed(hand::left, barre_number_box(9, 1, 6)), {211, 131, 229, 149}));
  QCOMPARE(position_label_at(5), (point{160, 245}));
  QCOMPARE(placed(hand::left, point{fret_line_x(0), 65}), (point{475, 65}));
  QCOMPARE(placed(hand::left, point{fret_line_x(14), 65}), (point{55, 65}));
}

// A text keeps its width and reads left to right: its box is mirrored whole.
void mirror_geometry_test::texts_keep_their_width() {
  QCOMPARE(text_at(hand::right, {447, 57}, 30), (point{447, 57}));
  QCOMPARE(text_at(hand::left, {447, 57}, 30), (point{23, 57}));
  QCOMPARE(text_at(hand::left, {5, 57}, 8), (point{487, 57}));  // "E", right of the nut
  QCOMPARE(text_at(hand::left, fret_number_at(1), 8), (point{452, 230}));
}

QTEST_APPLESS_MAIN(mirror_geometry_test)
#include "mirror_geometry_test.moc"
