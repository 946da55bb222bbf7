// SPDX-License-Identifier: GPL-3.0-or-later
// The chord session of either notation: the order of a press, builds and what they refuse,
// stepping round the voicings, and the way from one notation to the other and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "model/cp1251_literal.h"
#include "model/instrument.h"
#include "model/tunings.h"
#include "session/chord_session.h"
#include "session/classic_session.h"
#include "session/standard_session.h"
#include "standard/symbol.h"
#include "voicing/instrument_voicings.h"
#include "support/text_codec.h"

namespace zelkor {
namespace {

using zelkor_test::cp1251_of;

std::unique_ptr<chord_session> fresh(session_kind kind) {
  return make_session(kind, standard::spelling::standard, nullptr, {}, fret_range{0, 14});
}

struct press_row {
  session_kind kind;
  bool mutes;
  int string;
  int fret;  // for a press
};

// Whatever reads the controls (and paints beneath a message about them) sees the new fret.
TEST(chord_session, a_press_or_a_mute_sets_the_fret_before_the_controls_are_read) {
  const press_row rows[] = {
      {session_kind::classic, false, 2, 1},
      {session_kind::classic, true, 6, 0},
      {session_kind::standard, false, 1, 3},
      {session_kind::standard, true, 5, 0},
  };
  for (const press_row& row : rows) {
    SCOPED_TRACE(testing::Message() << "standard " << (row.kind == session_kind::standard)
                                    << ", mute " << row.mutes << ", string " << row.string);
    const std::unique_ptr<chord_session> session = fresh(row.kind);
    const int wanted = row.mutes ? muted : row.fret;
    int reads = 0;
    const control_reader read = [&] {
      ++reads;
      EXPECT_EQ(session->chord().frets[row.string], wanted);
      return control_values{};
    };
    if (row.mutes) {
      session->mute(row.string, read);
    } else {
      session->press(row.string, row.fret, read);
    }
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(session->chord().frets[row.string], wanted);
  }
}

TEST(chord_session, the_classic_edits_name_with_the_check_box_as_read) {
  classic_session session;
  session.press(2, 1, [] { return control_values{0, false}; });
  EXPECT_EQ(session.chord().chord_text, "Am");
  session.name_again({0, true});
  EXPECT_EQ(session.chord().chord_text, "C6,C+5,D7sus2,Fmaj7,F+7,Am,Am6,Am-5,Am+7,Am7");
  // A muted string keeps the name of the note it sounded.
  session.mute(2, [] { return control_values{}; });
  EXPECT_EQ(session.chord().note_names[1], cp1251_of("До"));
}

TEST(chord_session, a_classic_build_keeps_the_name_as_typed_or_refuses_it) {
  classic_session session;
  EXPECT_TRUE(session.build({"am7x", "am7x"}, 0).built());
  EXPECT_EQ(session.chord().frets, (fingering{{0, 1, 0, 2, 0, 0}}));
  EXPECT_EQ(session.chord().chord_text, "am7x");
  const built_chord before = session.chord();
  const build_outcome refused = session.build({"Bb", "Bb"}, 0);
  EXPECT_EQ(refused.message, session_message::not_a_chord_name);
  EXPECT_EQ(session.chord(), before);
  // Right beside the board a typed name's final comma goes.
  ASSERT_TRUE(session.build({"Am,", "Am,"}, 0).built());
  session.settle();
  EXPECT_EQ(session.chord().chord_text, "Am");
}

struct build_row {
  const char* name;
  int start_fret;
  fret_range neck;
  session_message message;
  const char* text;  // the chord text after a build, or the spelled chord of a message
  standard::symbol_part part = standard::symbol_part::empty;  // for not_a_symbol
};

TEST(chord_session, standard_builds_and_what_they_refuse) {
  const build_row rows[] = {
      {"Bb", 0, {0, 14}, session_message::none, "Bb"},
      {"B♭m7", 5, {0, 14}, session_message::none, "Bbm7"},
      {"D/F#", 0, {0, 14}, session_message::none, "D/F#"},
      {"Cxyz", 0, {0, 14}, session_message::not_a_symbol, "", standard::symbol_part::type},
      {"  ", 0, {0, 14}, session_message::not_a_symbol, "", standard::symbol_part::empty},
      {"C/X", 0, {0, 14}, session_message::not_a_symbol, "", standard::symbol_part::bass},
      // Open strings alone play no C; below fret 5, every C frets a string below it.
      {"C", 0, {0, 0}, session_message::no_voicing, "C"},
      {"C", 5, {0, 4}, session_message::nothing_from_start_fret, "C"},
  };
  for (const build_row& row : rows) {
    SCOPED_TRACE(row.name);
    standard_session session(startup_chord(), standard::spelling::standard, row.neck);
    const built_chord before = session.chord();
    const build_outcome built = session.build({"", row.name}, row.start_fret);
    EXPECT_EQ(built.message, row.message);
    if (row.message == session_message::none) {
      EXPECT_EQ(session.chord().chord_text, row.text);
      const int lowest = lowest_fretted(session.chord().frets);
      EXPECT_TRUE(lowest == 0 || lowest >= row.start_fret);
      ASSERT_TRUE(session.position().has_value());
      EXPECT_EQ(session.position()->count, session.voicings().size());
      EXPECT_EQ(session.chord().frets, session.voicings()[session.current()].frets);
      continue;
    }
    EXPECT_EQ(session.chord(), before);  // a refused build changes nothing
    EXPECT_FALSE(session.has_list());
    if (row.message == session_message::not_a_symbol) {
      EXPECT_EQ(built.refused.part, row.part);
    } else {
      EXPECT_EQ(built.chord, row.text);
      EXPECT_EQ(built.start_fret, row.start_fret);
    }
  }
}

TEST(chord_session, steps_go_round_the_list_and_an_edit_leaves_it) {
  standard_session session(startup_chord(), standard::spelling::standard, {0, 14});
  ASSERT_TRUE(session.build({"", "C"}, 0).built());
  const std::size_t count = session.voicings().size();
  ASSERT_GT(count, 2u);
  EXPECT_EQ(session.position()->number, 1u);
  session.step(-1);
  EXPECT_EQ(session.position()->number, count);
  EXPECT_EQ(session.chord().frets, session.voicings().back().frets);
  session.step(1);
  EXPECT_EQ(session.position()->number, 1u);
  EXPECT_EQ(session.chord().chord_text, "C");
  // x32010 with the low E pressed at fret 3: the list's entry is no longer on screen.
  session.press(6, 3, [] { return control_values{}; });
  EXPECT_FALSE(session.position().has_value());
  EXPECT_EQ(session.chord().chord_text, "C/G,C");
  session.respell(standard::spelling::flats);
  EXPECT_EQ(session.chord().chord_text, "C/G,C");
}

TEST(chord_session, the_symbol_shown_spells_with_the_choice_of_accidentals) {
  // Written as the chord box writes it under the choice, the symbol follows the choice.
  standard_session session(startup_chord(), standard::spelling::sharps, {0, 14});
  ASSERT_TRUE(session.build({"", "A#m7"}, 0).built());
  EXPECT_EQ(session.chord().chord_text, "A#m7");
  session.respell(standard::spelling::flats);
  EXPECT_EQ(session.chord().chord_text, "Bbm7");
  EXPECT_EQ(session.spelling(), standard::spelling::flats);
  // Typed with the other sign, it keeps the sign it was typed with.
  ASSERT_TRUE(session.build({"", "A#m7"}, 0).built());
  EXPECT_EQ(session.chord().chord_text, "A#m7");
  session.respell(standard::spelling::standard);
  EXPECT_EQ(session.chord().chord_text, "A#m7");
  ASSERT_TRUE(session.build({"", "Gb7"}, 0).built());
  session.respell(standard::spelling::standard);
  EXPECT_EQ(session.chord().chord_text, "Gb7");
}

struct cycle_row {
  session_kind kind;
  std::array<int, 3> frets;  // string 3 after each of three cycles
  bool names;                // the chord text follows each cycle
};

TEST(chord_session, cycling_the_start_up_chord) {
  // The program's own goes A, C#, E, A on string 3, whatever the hand can reach. The standard
  // notation keeps to the hand's reach of frets 2..2: C# (6) and E (9) lie beyond it, so the
  // string goes to the next tone up the neck and back to A (2).
  const cycle_row rows[] = {
      {session_kind::classic, {6, 9, 2}, false},
      {session_kind::standard, {6, 2, 6}, true},
  };
  const std::unique_ptr<chord_session> classic = fresh(session_kind::classic);
  for (const cycle_row& row : rows) {
    SCOPED_TRACE(row.kind == session_kind::standard ? "standard" : "classic");
    // Taken over from the program's own notation: no symbol, the chord's own tones.
    const std::unique_ptr<chord_session> session =
        make_session(row.kind, standard::spelling::standard, classic.get(),
                     [] { return control_values{}; }, {0, 14});
    const std::string text = session->chord().chord_text;
    for (const int fret : row.frets) {
      session->cycle(3);
      EXPECT_EQ(session->chord().frets[3], fret);
    }
    if (row.names) {
      EXPECT_EQ(session->chord().chord_text, standard_chord_text(session->chord().frets, {}));
      EXPECT_FALSE(session->hand_can_hold());  // 0 2 6 2 0 0
    } else {
      EXPECT_EQ(session->chord().chord_text, text);
    }
  }
}

TEST(chord_session, a_muted_string_shows_no_note_in_the_standard_notation) {
  const std::unique_ptr<chord_session> session = fresh(session_kind::standard);
  session->mute(6, [] { return control_values{}; });
  EXPECT_EQ(session->chord().note_names[5], "");
  ASSERT_TRUE(session->build({"", "C"}, 0).built());  // x32010
  EXPECT_EQ(session->chord().note_names[5], "");
  EXPECT_EQ(session->chord().note_names[4], cp1251_of("До"));
}

TEST(chord_session, the_way_back_restores_the_chord_unless_its_fingering_changed) {
  std::unique_ptr<chord_session> classic = fresh(session_kind::classic);
  ASSERT_TRUE(classic->build({"am7x", "am7x"}, 0).built());
  const built_chord left = classic->chord();
  int reads = 0;
  const control_reader read = [&] {
    ++reads;
    return control_values{0, false};
  };

  std::unique_ptr<chord_session> standard =
      make_session(session_kind::standard, standard::spelling::standard, classic.get(), read, {});
  EXPECT_EQ(standard->chord().frets, left.frets);
  EXPECT_EQ(standard->chord().chord_text, "Am7/E,C6/E,Am7,C6");  // 0 1 0 2 0 0
  std::unique_ptr<chord_session> back =
      make_session(session_kind::classic, standard::spelling::standard, standard.get(), read, {});
  EXPECT_EQ(back->chord(), left);
  EXPECT_EQ(reads, 0);

  standard =
      make_session(session_kind::standard, standard::spelling::standard, back.get(), read, {});
  standard->mute(6, [] { return control_values{}; });
  back =
      make_session(session_kind::classic, standard::spelling::standard, standard.get(), read, {});
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(back->chord().frets, (fingering{{0, 1, 0, 2, 0, muted}}));
  EXPECT_EQ(back->chord().chord_text, "C6,Am7");
  EXPECT_EQ(back->chord().tones, left.tones);  // cycling goes on among am7's tones
}

TEST(chord_session, a_standard_start_shows_a_as_its_best_voicing) {
  const std::unique_ptr<chord_session> session = fresh(session_kind::standard);
  EXPECT_EQ(session->chord().chord_text, "A");
  ASSERT_TRUE(session->position().has_value());
  EXPECT_EQ(session->position()->number, 1u);
  EXPECT_TRUE(session->diagram().has_value());
  EXPECT_FALSE(fresh(session_kind::classic)->diagram().has_value());
}

TEST(chord_session, a_fingering_no_name_fits_is_unknown) {
  for (const session_kind kind : {session_kind::classic, session_kind::standard}) {
    const std::unique_ptr<chord_session> session = fresh(kind);
    session->name_fingering(fingering{{0, 1, 2, 3, 4, 5}}, {});
    EXPECT_EQ(session->chord().chord_text, cp1251_of("неизвестен"));
  }
}

}  // namespace
}  // namespace zelkor

namespace zelkor {
namespace {

struct spelled_row {
  const char* name;
  standard::spelling how;
  std::vector<const char*> allowed;  // UTF-8: the names the sounding strings may show
};

TEST(chord_session, note_names_follow_the_chord_s_spelling_by_degree) {
  const spelled_row rows[] = {
      {"Bbm7", standard::spelling::sharps, {"Сиb", "Реb", "Фа", "Ляb"}},
      {"A#m7", standard::spelling::flats, {"Ля#", "До#", "Ми#", "Соль#"}},
      {"E7#9", standard::spelling::standard, {"Ми", "Соль#", "Си", "Ре", "Соль"}},
      {"Gb", standard::spelling::sharps, {"Сольb", "Сиb", "Реb"}},
  };
  for (const spelled_row& row : rows) {
    SCOPED_TRACE(row.name);
    standard_session session(startup_chord(), row.how, {0, 14});
    ASSERT_TRUE(session.build({"", row.name}, 0).built());
    for (int s = 1; s <= string_count; ++s) {
      const std::string& name = session.chord().note_names[static_cast<std::size_t>(s - 1)];
      if (session.chord().frets[s] == muted) {
        EXPECT_EQ(name, "");
        continue;
      }
      bool found = false;
      for (const char* allowed : row.allowed) found = found || name == cp1251_of(allowed);
      EXPECT_TRUE(found) << "string " << s;
    }
  }
}

TEST(chord_session, notes_no_chord_holds_take_the_choice_of_sharps_or_flats) {
  // String k at fret k: F C# A# F# D A#, which no symbol holds.
  const fingering frets{{1, 2, 3, 4, 5, 6}};
  const struct {
    standard::spelling how;
    const char* second;  // string 2's note
  } rows[] = {{standard::spelling::sharps, "До#"}, {standard::spelling::flats, "Реb"}};
  for (const auto& row : rows) {
    standard_session session(startup_chord(), row.how, {0, 14});
    session.name_fingering(frets, {});
    EXPECT_EQ(session.chord().chord_text, cp1251_of("неизвестен"));
    EXPECT_EQ(session.chord().note_names[1], cp1251_of(row.second));
  }
}

}  // namespace
}  // namespace zelkor

namespace zelkor {
namespace {

TEST(chord_session, the_boxes_of_the_list_mark_the_partial_shapes) {
  standard_session session(startup_chord(), standard::spelling::standard, {0, 14});
  // The whole list (the session's own until told otherwise), where C7's fragments on three
  // strings are partial.
  ASSERT_TRUE(session.build({"", "C7"}, 0).built());
  const chord_notes c7 = standard::notes_of(*standard::parse_symbol("C7").symbol);
  bool partial = false;
  bool full = false;
  bool seen_x32310 = false;
  for (std::size_t index = 0; index < session.voicing_count(); ++index) {
    const voicing_box box = session.box_of(index);
    EXPECT_EQ(box.name, "C7");
    EXPECT_EQ(box.frets, session.voicings()[index].frets);
    // The box's mark and the chord line's word say the same: a full shape has every tone it
    // needs (C7 may leave out its fifth) on four strings or more.
    EXPECT_EQ(box.partial, !is_full_shape(c7, box.frets)) << index;
    session.show_voicing(index);
    EXPECT_EQ(session.position()->full, !box.partial) << index;
    // x32310 leaves out the fifth and is full all the same.
    if (box.frets == fingering{{0, 1, 3, 2, 3, muted}}) {
      seen_x32310 = true;
      EXPECT_FALSE(box.partial);
    }
    (box.partial ? partial : full) = true;
  }
  EXPECT_TRUE(seen_x32310);
  EXPECT_TRUE(partial);
  EXPECT_TRUE(full);
  // A box picked goes on screen as the list's entry.
  session.show_voicing(2);
  ASSERT_TRUE(session.position().has_value());
  EXPECT_EQ(session.position()->number, 3u);
  EXPECT_EQ(session.chord().frets, session.voicings()[2].frets);
}

std::vector<fingering> frets_of(const std::vector<voicing>& list) {
  std::vector<fingering> frets;
  for (const voicing& v : list) frets.push_back(v.frets);
  return frets;
}

// G's list holds 320003 and, later, its fragments 32000x and 3200xx; the list a guitarist reads
// leaves them out and keeps the order of the rest.
TEST(chord_session, the_list_without_fragments_and_the_whole_list) {
  standard_session session(startup_chord(), standard::spelling::standard, {0, 14});
  ASSERT_TRUE(session.build({"", "G"}, 0).built());
  const std::vector<voicing> whole = session.voicings();
  EXPECT_FALSE(session.set_whole_list(true));  // the whole list already
  const std::size_t version = session.list_version();

  // A fragment on screen: the shape it is a fragment of comes on screen instead.
  const fingering fragment{{muted, 0, 0, 0, 2, 3}};  // 32000x from the low E
  const auto in_whole = std::find_if(whole.begin(), whole.end(),
                                     [&](const voicing& v) { return v.frets == fragment; });
  ASSERT_NE(in_whole, whole.end());
  session.show_voicing(static_cast<std::size_t>(in_whole - whole.begin()));
  ASSERT_TRUE(session.set_whole_list(false));
  EXPECT_GT(session.list_version(), version);
  const std::vector<voicing>& listed = session.voicings();
  EXPECT_LT(listed.size(), whole.size());
  EXPECT_EQ(frets_of(listed), frets_of(without_fragments(whole)));
  for (const voicing& v : listed) EXPECT_NE(v.frets, fragment);
  ASSERT_TRUE(session.position().has_value());
  EXPECT_EQ(session.position()->count, listed.size());
  const fingering& shown = session.chord().frets;
  EXPECT_EQ(shown, listed[session.position()->number - 1].frets);
  for (int s = 1; s <= string_count; ++s) {
    if (fragment[s] != muted) {
      EXPECT_EQ(shown[s], fragment[s]) << s;  // it holds the fragment
    }
  }
  EXPECT_EQ(session.position()->full, listed[session.position()->number - 1].full);

  // Back to the whole list: the shape on screen stays, at its place in it.
  session.show_voicing(3);
  const fingering kept = session.chord().frets;
  ASSERT_TRUE(session.set_whole_list(true));
  EXPECT_EQ(session.voicings().size(), whole.size());
  EXPECT_EQ(session.chord().frets, kept);
  EXPECT_EQ(whole[session.position()->number - 1].frets, kept);
  // The next symbol is listed as chosen.
  ASSERT_TRUE(session.set_whole_list(false));
  ASSERT_TRUE(session.build({"", "A"}, 0).built());
  for (std::size_t k = 1; k < session.voicings().size(); ++k)
    EXPECT_NE(session.voicings()[k].frets, session.voicings()[0].frets);
  EXPECT_EQ(frets_of(session.voicings()),
            frets_of(without_fragments(find_voicings(*standard::parse_notes("A"), {0, 14}).voicings)));
}

}  // namespace
}  // namespace zelkor

namespace zelkor {
namespace {

guitar_setup preset_of(std::string_view name) {
  const instrument_preset* preset = instrument_named(name);
  return guitar_setup{preset->strings, 0, 0, preset->name};
}

std::string word_of(const chord_session& session) {
  return chord_book_word(session.on_strings().frets);
}

// On an instrument of other than six strings the session edits its own strings: presses and
// mutes of each, cycling, stepping, naming; a string it does not have is left alone; and the
// guitar's chord it took over stays for the way back.
TEST(chord_session, another_instrument_s_strings_are_edited) {
  standard_session session(startup_chord(), standard::spelling::standard, {0, 14},
                           preset_of("ukulele"));
  EXPECT_EQ(session.strings().count, 4);
  EXPECT_EQ(word_of(session), "0000");
  ASSERT_TRUE(session.build({"C", "C"}, 0).built());
  EXPECT_EQ(word_of(session), "0003");
  EXPECT_EQ(session.box_of(0).on_strings, session.on_strings().frets);
  EXPECT_EQ(session.box_of(0).notes_on_strings[0], "До"_cp1251);
  const control_reader controls = [] { return control_values{}; };
  session.press(4, 2, controls);  // the G string at A: C6 no more, and no list on screen
  EXPECT_EQ(word_of(session), "2003");
  EXPECT_FALSE(session.position().has_value());
  session.mute(2, controls);
  EXPECT_EQ(word_of(session), "20x3");
  EXPECT_EQ(session.on_strings().note_names[1], "");
  // No fifth string: nothing happens, nothing is read beyond the four.
  session.press(5, 1, controls);
  session.mute(7, controls);
  session.cycle(9);
  EXPECT_EQ(word_of(session), "20x3");
  session.cycle(2);
  EXPECT_NE(session.on_strings().frets[2], muted);
  // The guitar's chord is the one taken over.
  EXPECT_EQ(session.chord().frets, startup_chord().frets);
  // A song's guitar shape of no chord: the list goes, nothing is on screen from it.
  ASSERT_TRUE(session.build({"G", "G"}, 0).built());
  session.show_shape("", frets_on_guitar(fingering{{0, 0, 0, 0, 0, 0}}), {});
  EXPECT_FALSE(session.has_list());
  EXPECT_FALSE(session.position().has_value());
  (void)session.diagram();
}

// The banjo's short fifth string: cycling never lands below its first fret.
TEST(chord_session, the_banjo_s_short_string_is_cycled_above_its_first_fret) {
  standard_session session(startup_chord(), standard::spelling::standard, {0, 14},
                           preset_of("banjo"));
  ASSERT_TRUE(session.build({"D", "D"}, 0).built());
  for (int k = 0; k < 6; ++k) {
    session.cycle(5);
    const int fret = session.on_strings().frets[5];
    EXPECT_TRUE(fret == 0 || fret > 5) << fret;
  }
}

}  // namespace
}  // namespace zelkor

namespace zelkor {
namespace {

struct start_fret_row {
  const char* symbol;
  const char* shape;  // a voicing of its list, from the lowest string
  int start_fret;     // as a guitarist gives it
  bool brought_back;  // a build from that fret shows the same voicing
};

// The start fret of the shape on screen is where the hand is: the nut for a shape in the open
// position, else the lowest fret pressed, even where a voicing ranked before it lies as high
// (a build from there then shows that one); never above the highest start fret.
TEST(chord_session, the_start_fret_of_a_shape_is_where_the_hand_is) {
  const start_fret_row rows[] = {
      {"C", "x32010", 0, true},
      {"C", "x32013", 0, false},
      {"C", "x35553", 3, true},
      {"C", "x35550", 3, false},
      {"C", "8(10)(10)988", 8, true},
      {"Bb", "x13331", 1, true},
      {"C", "x(15)(14)x(13)(15)", 12, false},
  };
  for (const start_fret_row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.symbol << " " << row.shape);
    standard_session session(startup_chord(), standard::spelling::standard, {0, 20});
    ASSERT_TRUE(session.build({row.symbol, row.symbol}, 0).built());
    const auto shape = std::find_if(session.found().begin(), session.found().end(),
                                    [&](const instrument_voicing& v) {
                                      return chord_book_word(v.frets) == row.shape;
                                    });
    ASSERT_NE(shape, session.found().end());
    session.show_voicing(static_cast<std::size_t>(shape - session.found().begin()));
    EXPECT_EQ(session.shown_start_fret(), row.start_fret);
    ASSERT_TRUE(session.build({row.symbol, row.symbol}, row.start_fret).built());
    EXPECT_EQ(chord_book_word(session.on_strings().frets) == row.shape, row.brought_back);
  }
  // An edit: the A's A string pressed at 5 (x52220) lies beyond the open position; a song's G
  // of a muted top string (32000x) is open.
  standard_session session(startup_chord(), standard::spelling::standard, {0, 20});
  const control_reader controls = [] { return control_values{}; };
  session.press(5, 5, controls);
  EXPECT_EQ(session.shown_start_fret(), 2);
  session.show_shape("G", frets_on_guitar(fingering{{muted, 0, 0, 0, 2, 3}}), {});
  EXPECT_EQ(session.shown_start_fret(), 0);
}

}  // namespace
}  // namespace zelkor
