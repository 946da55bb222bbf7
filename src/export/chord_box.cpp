// SPDX-License-Identifier: GPL-3.0-or-later
// The chord box: its fret window, its checks, and the picture as SVG 1.1.
#include "export/chord_box.h"

#include <algorithm>
#include <charconv>

#include "export/unicode_text.h"

namespace zelkor {
namespace {

namespace geo = box_geometry;

// Open (0) and muted strings both count as not pressed, so they get no dot, no finger and no say
// in the fret window.
constexpr bool pressed(int fret) { return fret >= 1; }

// A number as SVG writes it, whatever the process's locale: 76, 62.5.
std::string number(double value) {
  // std::to_chars ignores the locale, so the decimal point can't become a comma and break the SVG.
  // One decimal is kept: 76 is first written "76.0" and then loses its ".0", while 62.5 stays. A
  // value too long for the buffer gives an empty text.
  char buffer[32];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  std::string text(buffer, error == std::errc() ? end : buffer);
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

// `name="value"` pairs, numbers only: attributes({{"cx", 52}, {"r", 10}}).
struct attribute {
  const char* name;
  double value;
};
// Each pair brings its own leading space, so the result can follow an element's name or another
// attribute directly. The values are numbers, so nothing here needs escaping.
std::string attributes(std::initializer_list<attribute> list) {
  std::string out;
  for (const attribute& a : list) out += std::string(" ") + a.name + "=\"" + number(a.value) + '"';
  return out;
}

// XML 1.0 takes no control character but the blanks in a name, so none is allowed at all.
bool svg_may_carry(char32_t c) {
  // Stricter than XML itself: tab and line breaks are refused too, as are DEL and the control
  // range after it. U+FFFE and U+FFFF are not XML characters.
  return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != 0xFFFE && c != 0xFFFF;
}

// Going byte by byte is enough for UTF-8, since every byte of a longer character is 0x80 or above
// and can't equal one of these three. Quotes pass unchanged, so the result belongs between tags,
// not inside an attribute value.
std::string escaped(std::string_view utf8) {
  std::string out;
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// True only for a string that the bar itself stops. With a bar at fret 5 over strings 1 to 6, a
// string at fret 7 gives false and so keeps its own dot and finger.
bool under_barre(const instrument_box& box, int string) {
  return box.bar && string >= box.bar->first_string && string <= box.bar->last_string &&
         box.frets[string] == box.bar->fret;
}

// Unlike the output of attributes(), this has no leading space; whoever appends it puts one in
// front.
constexpr std::string_view font = "font-family=\"DejaVu Sans, Verdana, sans-serif\"";

// `characters` counts code points, not bytes, so that a name in Cyrillic isn't squeezed at half
// the length of a Latin one.
void append_name(std::string& svg, const instrument_box& box, std::size_t characters) {
  const double width = geo::width_of(box.frets.count);
  svg += "<text class=\"name\"" + attributes({{"x", width / 2}, {"y", geo::name_baseline}}) +
         ' ' + std::string(font) + " font-size=\"22\" font-weight=\"bold\" text-anchor=\"middle\"";
  // A long name is squeezed to the box's width rather than cut off by the picture's edge.
  if (characters > 14) {
    // On six strings the box is 224 wide, so the name is fitted into 216, leaving 4 units free at
    // each side.
    svg += attributes({{"textLength", width - 8}}) + " lengthAdjust=\"spacingAndGlyphs\"";
  }
  svg += '>' + escaped(box.name) + "</text>\n";
}

// Counts down because the highest-numbered string is the leftmost, so the marks are written from
// left to right. A pressed string gets no mark here.
void append_open_and_muted(std::string& svg, const string_frets& frets) {
  for (int s = frets.count; s >= 1; --s) {
    const double x = geo::string_x(s, frets.count);
    const double y = geo::mark_y;
    if (frets[s] == 0) {
      svg += "<circle class=\"open\"" + attributes({{"cx", x}, {"cy", y}, {"r", 6}}) +
             " fill=\"none\" stroke=\"#000000\" stroke-width=\"2\"/>\n";
    } else if (frets[s] == muted) {
      svg += "<path class=\"muted\" d=\"M" + number(x - 5) + ' ' + number(y - 5) + " L" +
             number(x + 5) + ' ' + number(y + 5) + " M" + number(x + 5) + ' ' + number(y - 5) +
             " L" + number(x - 5) + ' ' + number(y + 5) +
             "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\"/>\n";
    }
  }
}

void append_grid(std::string& svg, const fret_window& window, int strings) {
  const double bottom = geo::top + window.rows * geo::fret_gap;
  const double thickest = geo::string_x(strings, strings);
  const double thinnest = geo::string_x(1, strings);
  for (int s = strings; s >= 1; --s) {
    svg += "<line class=\"string\"" +
           attributes({{"x1", geo::string_x(s, strings)},
                       {"y1", geo::top},
                       {"x2", geo::string_x(s, strings)},
                       {"y2", bottom}}) +
           " stroke=\"#000000\" stroke-width=\"2\"/>\n";
  }
  // Starts at 1, as the line on top of the first row is drawn below, either as the nut or as a
  // plain fret line.
  for (int row = 1; row <= window.rows; ++row) {
    const double y = geo::top + row * geo::fret_gap;
    svg +=
        "<line class=\"fret\"" +
        attributes(
            {{"x1", thickest}, {"y1", y}, {"x2", thinnest}, {"y2", y}}) +
        " stroke=\"#000000\" stroke-width=\"2\"/>\n";
  }
  if (window.base_fret == 1) {
    // The nut is drawn to the strings' outer edges so that its ends look square.
    svg += "<line class=\"nut\"" +
           attributes({{"x1", thickest - 1},
                       {"y1", geo::top - 3},
                       {"x2", thinnest + 1},
                       {"y2", geo::top - 3}}) +
           " stroke=\"#000000\" stroke-width=\"7\"/>\n";
  } else {
    svg += "<line class=\"fret\"" +
           attributes({{"x1", thickest},
                       {"y1", geo::top},
                       {"x2", thinnest},
                       {"y2", geo::top}}) +
           " stroke=\"#000000\" stroke-width=\"2\"/>\n";
    // Ends 16 units left of the leftmost string, which clears a dot of radius 10 standing on that
    // string in the first row.
    svg += "<text class=\"position\"" +
           attributes({{"x", thickest - geo::dot_radius - 6},
                       {"y", geo::row_centre_y(1) + 5}}) +
           ' ' + std::string(font) + " font-size=\"14\" text-anchor=\"end\">" +
           std::to_string(window.base_fret) + "fr</text>\n";
  }
}

// Finger 0 writes nothing, which leaves a plain box with bare dots. The digit is white and SVG
// paints in document order, so it must be appended after its dot or bar. The 5 units added to y
// lower the baseline so that the digit sits about the middle.
void append_finger(std::string& svg, double x, double y, int finger) {
  if (finger < 1) return;
  svg += "<text class=\"finger\"" + attributes({{"x", x}, {"y", y + 5}}) + ' ' + std::string(font) +
         " font-size=\"14\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"#ffffff\">" +
         std::to_string(finger) + "</text>\n";
}

// `window` must come from the same frets, or the rows won't match the grid.
void append_dots(std::string& svg, const instrument_box& box, const fret_window& window) {
  const int strings = box.frets.count;
  if (box.bar) {
    const double y = geo::row_centre_y(row_of(window, box.bar->fret));
    // last_string has the higher number and therefore stands on the left. A bar over all six
    // strings runs from 42 to 182, a dot's radius beyond the outer strings, with its finger at
    // 112.
    const double left = geo::string_x(box.bar->last_string, strings) - geo::dot_radius;
    const double right = geo::string_x(box.bar->first_string, strings) + geo::dot_radius;
    svg += "<rect class=\"barre\"" +
           attributes({{"x", left},
                       {"y", y - geo::dot_radius},
                       {"width", right - left},
                       {"height", 2 * geo::dot_radius},
                       {"rx", geo::dot_radius},
                       {"ry", geo::dot_radius}}) +
           " fill=\"#000000\"/>\n";
    append_finger(svg, (left + right) / 2, y, box.bar->finger);
  }
  for (int s = strings; s >= 1; --s) {
    if (!pressed(box.frets[s]) || under_barre(box, s)) continue;
    const double x = geo::string_x(s, strings);
    const double y = geo::row_centre_y(row_of(window, box.frets[s]));
    svg += "<circle class=\"dot\"" + attributes({{"cx", x}, {"cy", y}, {"r", geo::dot_radius}}) +
           " fill=\"#000000\"/>\n";
    // Frets are indexed by string number from 1, fingers from 0.
    append_finger(svg, x, y, box.fingers[s - 1]);
  }
}

}  // namespace

// Without a comma, find gives npos and substr takes the whole text. The result is a view into the
// caller's text and must not outlive it.
std::string_view first_chord_name(std::string_view chord_text) {
  return chord_text.substr(0, chord_text.find(','));
}

// Nothing is checked here: a text such as ",A" gives an empty name, which check_chord_box later
// refuses.
chord_box plain_chord_box(std::string_view chord_text, const fingering& frets) {
  chord_box box;
  box.name = utf8_of_cp1251(first_chord_name(chord_text));
  box.frets = frets;
  return box;
}

// The guitar overloads go through this conversion, so the rules and the drawing exist once, for
// string_frets and instrument_box. The capo's words stay empty, and so the picture gets no extra
// height for them.
instrument_box box_on_strings(const chord_box& box) {
  instrument_box out;
  out.name = box.name;
  out.frets.count = string_count;
  for (int s = 1; s <= string_count; ++s) {
    out.frets[s] = box.frets[s];
    out.fingers[static_cast<std::size_t>(s - 1)] = box.fingers[static_cast<std::size_t>(s - 1)];
  }
  out.bar = box.bar;
  return out;
}

fret_window window_of(const fingering& frets) { return window_of(box_on_strings({{}, frets, {}, {}}).frets); }

fret_window window_of(const string_frets& frets) {
  // 0 stands for "no pressed string yet", which no pressed fret can equal. A shape with only open
  // and muted strings keeps both at 0 and ends as {1, 5}.
  int lowest = 0;
  int highest = 0;
  for (int s = 1; s <= frets.count; ++s) {
    const int fret = frets[s];
    if (!pressed(fret)) continue;
    lowest = lowest == 0 ? fret : std::min(lowest, fret);
    highest = std::max(highest, fret);
  }
  fret_window window;
  if (highest > 4 && lowest > 1) window.base_fret = lowest;
  // Frets 1 to 7 keep base fret 1 and need 7 rows; frets 9 to 12 need only 4 and get the minimum
  // of 5.
  window.rows = std::max(5, highest - window.base_fret + 1);
  return window;
}

std::optional<refusal> check_frets(const fingering& frets) {
  return check_frets(box_on_strings({{}, frets, {}, {}}).frets);
}

std::optional<refusal> check_frets(const string_frets& frets) {
  for (int s = 1; s <= frets.count; ++s) {
    if (frets[s] < muted || frets[s] > highest_exported_fret) {
      return refusal{refusal_reason::fret_off_neck, 0, s, frets[s]};
    }
  }
  return std::nullopt;
}

std::optional<refusal> check_chord_box(const chord_box& box) {
  return check_chord_box(box_on_strings(box));
}

// The first failure is returned, in the order name, frets, fingers, barre. chord_box_svg relies on
// a pass here when it decodes the name again without testing the result.
std::optional<refusal> check_chord_box(const instrument_box& box) {
  if (box.name.empty()) return refusal{refusal_reason::empty_name};
  const auto characters = decode_utf8(box.name);
  if (!characters) return refusal{refusal_reason::not_text};
  for (const char32_t c : *characters) {
    if (!svg_may_carry(c)) return refusal{refusal_reason::character, c};
  }
  if (auto bad = check_frets(box.frets)) return bad;
  for (int s = 1; s <= box.frets.count; ++s) {
    const int finger = box.fingers[static_cast<std::size_t>(s - 1)];
    // Finger 0 is allowed on any string, but a finger from 1 to 4 needs a pressed one.
    if (finger < 0 || finger > 4 || (finger != 0 && !pressed(box.frets[s]))) {
      return refusal{refusal_reason::bad_finger, 0, s, finger};
    }
  }
  if (box.bar) {
    const box_barre& bar = *box.bar;
    // These bounds come first because the loop below indexes the frets by the bar's strings;
    // `fits` in its condition keeps it from running when they fail. A bar over a single string is
    // refused.
    bool fits = bar.fret >= 1 && bar.fret <= highest_exported_fret && bar.first_string >= 1 &&
                bar.first_string < bar.last_string && bar.last_string <= box.frets.count &&
                bar.finger >= 1 && bar.finger <= 4;
    // Every string under the bar is pressed by it or by a finger above it.
    for (int s = bar.first_string; fits && s <= bar.last_string; ++s) {
      // Under a bar at fret 5, a 5 or a 7 passes, while a 3, an open or a muted string refuses the
      // bar.
      fits = box.frets[s] >= bar.fret;
    }
    if (!fits) return refusal{refusal_reason::bad_barre};
  }
  return std::nullopt;
}

rendered_file chord_box_svg(const chord_box& box) { return chord_box_svg(box_on_strings(box)); }

rendered_file chord_box_svg(const instrument_box& box) {
  // Must precede the other checks, which index fingers, an array of most_strings entries, by the
  // string count. The refusal names the string one past the count.
  if (box.frets.count < fewest_strings || box.frets.count > most_strings) {
    return {{}, refusal{refusal_reason::fret_off_neck, 0, box.frets.count + 1, 0}};
  }
  if (auto bad = check_chord_box(box)) return {{}, bad};
  const fret_window window = window_of(box.frets);
  const double width = geo::width_of(box.frets.count);
  // Five rows give 76 + 150 + 20 = 246, and the capo's words raise that to 268.
  const double height = geo::height(window) + (box.capo_words.empty() ? 0 : geo::capo_gap);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
      "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
      "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"" +
      attributes({{"width", width}, {"height", height}}) + " viewBox=\"0 0 " +
      number(width) + ' ' + number(height) + "\">\n";
  svg += "<title>" + escaped(box.name) + "</title>\n";
  // Painted first, so that everything after it lies on top; for the same reason the dots follow
  // the grid.
  svg += "<rect class=\"background\"" +
         attributes({{"x", 0}, {"y", 0}, {"width", width}, {"height", height}}) +
         " fill=\"#ffffff\"/>\n";
  append_name(svg, box, decode_utf8(box.name)->size());
  append_open_and_muted(svg, box.frets);
  append_grid(svg, window, box.frets.count);
  append_dots(svg, box, window);
  if (!box.capo_words.empty()) {
    // With five rows the baseline is at 256, inside the 268 that the added capo_gap gives.
    svg += "<text class=\"capo\"" +
           attributes({{"x", width / 2}, {"y", geo::top + window.rows * geo::fret_gap + 30}}) +
           ' ' + std::string(font) + " font-size=\"14\" text-anchor=\"middle\">" +
           escaped(box.capo_words) + "</text>\n";
  }
  svg += "</svg>\n";
  return {std::move(svg), std::nullopt};
}

}  // namespace zelkor
