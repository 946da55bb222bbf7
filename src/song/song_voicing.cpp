// SPDX-License-Identifier: GPL-3.0-or-later
// A song's chords voiced together, and the song written back and drawn as a songbook page.
#include "song/song_voicing.h"

#include <algorithm>
#include <map>

#include "export/chord_box.h"
#include "export/chordpro.h"
#include "export/unicode_text.h"

namespace zelkor::song {
namespace {

bool ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The name a chord shows where it stands: written, or spelled anew under a {transpose}; a
// symbol written with ♯ or ♭, or with blanks inside its brackets, is spelled with # and b and
// without them, which every renderer reads.
std::string shown_name(const chord_mark& mark) {
  const bool plain = ascii(mark.name) && mark.name.find_first_of(" \t") == std::string::npos;
  if (mark.transpose == 0 && plain) return mark.name;
  const standard::symbol_reading reading = standard::parse_symbol(mark.name);
  if (!reading.symbol) return mark.name;
  return standard::spell_symbol(transposed_symbol(*reading.symbol, mark.transpose));
}

// Frets read from a capo at `capo` counted from the nut.
string_frets from_nut(const string_frets& frets, int capo) {
  string_frets out = frets;
  for (int s = 1; s <= frets.count; ++s) {
    if (frets[s] != muted) out[s] = frets[s] + capo;
  }
  return out;
}

// UTF-8 as Windows-1251, for the export library's checks and writers; nullopt for a
// character the code page lacks.
std::optional<std::string> cp1251_of(std::string_view utf8) {
  const std::optional<std::vector<char32_t>> characters = decode_utf8(utf8);
  if (!characters) return std::nullopt;
  std::string out;
  for (const char32_t c : *characters) {
    bool found = false;
    for (int byte = 0; byte < 256 && !found; ++byte) {
      if (cp1251_character(static_cast<unsigned char>(byte)) == c) {
        out += static_cast<char>(byte);
        found = true;
      }
    }
    if (!found) return std::nullopt;
  }
  return out;
}

// The song's leading metadata, where the {capo} and the {define} lines are written. A line for
// another instrument ends it, so that they never land in a section passed over.
bool leading_kind(line_kind kind) {
  return kind == line_kind::metadata || kind == line_kind::comment || kind == line_kind::capo ||
         kind == line_kind::transpose || kind == line_kind::define;
}

std::string escaped(std::string_view utf8) {
  std::string out;
  for (const char c : utf8) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

// A {chord} diagram stays where it is written while it still shows what the song written back
// defines: from the song's own capo, the last shape given for its name and, for a chord
// played, the shape chosen. Otherwise the {define} lines written above stand for it.
bool diagram_kept(const chordpro_song_text& song, const song_voicing& voiced, std::size_t line) {
  if (voiced.voiced.capo != song.capo) return false;
  const auto own = std::find_if(song.defines.begin(), song.defines.end(),
                                [&](const defined_chord& chord) { return chord.line == line; });
  if (own == song.defines.end() || song.defined(own->name) != &*own) return false;
  for (std::size_t chord = 0; chord < voiced.shapes.size(); ++chord) {
    if (voiced.voiced.names[chord] == own->name && voiced.shapes[chord].frets != own->frets) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<song_voicing> voice_song_text(const chordpro_song_text& song, capo_choice capo,
                                            const voicer_choices& choices,
                                            const instrument& strings) {
  voicing_request request;
  request.choices = choices;
  request.strings = strings;
  request.one_shape_per_chord = true;
  switch (capo.what) {
    case capo_choice::how::as_written:
      request.capo = song.capo;
      break;
    case capo_choice::how::at_fret:
      request.capo = capo.fret;
      break;
    case capo_choice::how::easiest:
      break;
  }
  song_voicing result;
  std::map<std::string, int> index_of;
  std::vector<std::string> shown;
  // One chord per symbol, however it is written (G and GM, A# and Bb are one chord, one shape
  // and, from another capo, one name); a name that is no symbol is a chord of its own.
  for (const chord_mark& mark : song.chords) {
    if (mark.no_chord) {
      result.chord_of_mark.push_back(-1);
      continue;
    }
    const std::string name = shown_name(mark);
    const standard::symbol_reading reading = standard::parse_symbol(name);
    const std::string key =
        reading.symbol ? "=" + std::to_string(reading.symbol->root) + ' ' +
                             std::to_string(reading.symbol->type) + ' ' +
                             std::to_string(reading.symbol->bass.value_or(-1))
                       : name;
    auto [at, fresh] = index_of.try_emplace(key, static_cast<int>(request.chords.size()));
    if (fresh) {
      written_chord chord;
      chord.name = name;
      if (reading.symbol) chord.sounding = transposed_symbol(*reading.symbol, song.capo);
      request.chords.push_back(std::move(chord));
      shown.push_back(name);
    }
    // The player's shape, under any of the names the chord is written with.
    written_chord& chord = request.chords[static_cast<std::size_t>(at->second)];
    if (!chord.given) {
      if (const defined_chord* defined = song.defined(name)) {
        chord.given = from_nut(defined->frets, song.capo);
      }
    }
    result.chord_of_mark.push_back(at->second);
    request.sequence.push_back(at->second);
  }
  std::optional<voiced_chords> voiced = voice_chords(request);
  if (!voiced) return std::nullopt;
  // From the song's own capo the chords keep the names they are written with.
  if (voiced->capo == song.capo) voiced->names = shown;
  result.shapes.resize(request.chords.size());
  std::vector<bool> seen(request.chords.size(), false);
  for (std::size_t i = 0; i < request.sequence.size(); ++i) {
    const int chord = request.sequence[i];
    if (!seen[chord]) result.shapes[chord] = voiced->shapes[i];
    seen[chord] = true;
  }
  result.voiced = std::move(*voiced);
  return result;
}

std::optional<std::string> unwritable_chord(const song_voicing& voiced) {
  for (const std::string& name : voiced.voiced.names) {
    const std::optional<std::string> cp1251 = cp1251_of(name);
    if (!cp1251 || first_chord_name(*cp1251).size() != cp1251->size() ||
        check_chordpro_name(*cp1251)) {
      return name;
    }
  }
  return std::nullopt;
}

rendered_file write_song(const chordpro_song_text& song, const song_voicing& voiced) {
  // The {define} lines first, so that a name the format cannot carry stops everything.
  std::string defines;
  if (voiced.voiced.capo > 0) defines += "{capo: " + std::to_string(voiced.voiced.capo) + "}\n";
  for (std::size_t chord = 0; chord < voiced.shapes.size(); ++chord) {
    const std::string& name = voiced.voiced.names[chord];
    const std::optional<std::string> cp1251 = cp1251_of(name);
    if (!cp1251) return {{}, refusal{refusal_reason::not_text}};
    if (first_chord_name(*cp1251).size() != cp1251->size()) {
      return {{}, refusal{refusal_reason::character, U','}};
    }
    const rendered_file one = chordpro_song(*cp1251, voiced.shapes[chord].frets);
    if (one.refused) return one;
    defines += one.bytes.substr(0, one.bytes.find('\n') + 1);
  }
  // After the song's leading metadata.
  std::size_t insert_at = 0;
  for (std::size_t i = 0; i < song.lines.size() && leading_kind(song.kinds[i]); ++i) {
    if (song.kinds[i] != line_kind::comment) insert_at = i + 1;
  }
  std::string out;
  std::size_t mark = 0;
  for (std::size_t i = 0; i <= song.lines.size(); ++i) {
    if (i == insert_at) out += defines;
    if (i == song.lines.size()) break;
    const line_kind kind = song.kinds[i];
    if (kind == line_kind::capo || kind == line_kind::transpose || kind == line_kind::define) {
      continue;
    }
    if (kind == line_kind::diagram && !diagram_kept(song, voiced, i)) continue;
    const std::string& line = song.lines[i];
    std::size_t from = 0;
    for (; mark < song.chords.size() && song.chords[mark].line == i; ++mark) {
      const chord_mark& m = song.chords[mark];
      if (m.repeated) continue;  // a grid's '%' stays as written
      out.append(line, from, m.begin - from);
      const int chord = voiced.chord_of_mark[mark];
      out += chord < 0 ? m.name : voiced.voiced.names[chord];
      from = m.end;
    }
    out.append(line, from);
    out += '\n';
  }
  return {std::move(out), std::nullopt};
}

instrument_box songbook_box(const std::string& name, const shape& played) {
  instrument_box box;
  box.name = name;
  box.frets = played.frets;
  box.fingers = played.fingers;
  if (played.bar) box.bar = box_barre{played.bar->fret, 1, played.bar->strings, 1};
  if (check_chord_box(box)) {
    box.fingers = {};
    box.bar.reset();
  }
  return box;
}

rendered_file songbook_page(const chordpro_song_text& song, const song_voicing& voiced,
                            const songbook_words& words) {
  namespace geo = box_geometry;
  constexpr int per_row = 4;
  constexpr double margin = 16;
  constexpr std::string_view font = "font-family=\"DejaVu Sans, Verdana, sans-serif\"";
  const int strings = voiced.shapes.empty() ? string_count : voiced.shapes.front().frets.count;
  const double cell = std::max(geo::width_of(strings), geo::width);
  const double width = 2 * margin + per_row * cell;
  // The boxes first: each as the single chord box draws it, without its prolog.
  std::vector<std::string> boxes;
  std::vector<double> heights;
  for (std::size_t chord = 0; chord < voiced.shapes.size(); ++chord) {
    const instrument_box box = songbook_box(voiced.voiced.names[chord], voiced.shapes[chord]);
    rendered_file svg = chord_box_svg(box);
    if (svg.refused) return svg;
    const std::size_t start = svg.bytes.find("<svg ");
    boxes.push_back(svg.bytes.substr(start + 5));
    heights.push_back(geo::height(window_of(box.frets)));
  }
  double y = margin;
  std::string header;
  auto line = [&](std::string_view text, int size, bool bold) {
    y += size + 8;
    header += "<text x=\"" + std::to_string(static_cast<int>(width / 2)) + "\" y=\"" +
              std::to_string(static_cast<int>(y)) + "\" " + std::string(font) + " font-size=\"" +
              std::to_string(size) + "\"" + (bold ? " font-weight=\"bold\"" : "") +
              " text-anchor=\"middle\">" + escaped(text) + "</text>\n";
  };
  if (!song.title.empty()) line(song.title, 28, true);
  if (!song.artist.empty()) line(song.artist, 18, false);
  if (!song.subtitle.empty() && song.subtitle != song.artist) line(song.subtitle, 16, false);
  if (voiced.voiced.capo > 0) {
    std::string capo = words.capo;
    if (const std::size_t at = capo.find("%1"); at != std::string::npos) {
      capo.replace(at, 2, std::to_string(voiced.voiced.capo));
    }
    line(capo, 16, false);
  }
  y += margin;
  std::string body;
  for (std::size_t row = 0; row * per_row < boxes.size(); ++row) {
    double tallest = 0;
    for (std::size_t i = row * per_row; i < std::min(boxes.size(), (row + 1) * per_row); ++i) {
      const double x = margin + static_cast<double>(i - row * per_row) * cell +
                       (cell - geo::width_of(strings)) / 2;
      body += "<svg x=\"" + std::to_string(static_cast<int>(x)) + "\" y=\"" +
              std::to_string(static_cast<int>(y)) + "\" " + boxes[i];
      tallest = std::max(tallest, heights[i]);
    }
    y += tallest;
  }
  const double height = y + margin;
  const std::string w = std::to_string(static_cast<int>(width));
  const std::string h = std::to_string(static_cast<int>(height));
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
      "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
      "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h +
      "\" viewBox=\"0 0 " + w + ' ' + h + "\">\n";
  svg += "<title>" + escaped(song.title.empty() ? words.untitled : song.title) + "</title>\n";
  svg += "<rect class=\"page\" x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h +
         "\" fill=\"#ffffff\"/>\n";
  svg += header + body + "</svg>\n";
  return {std::move(svg), std::nullopt};
}

}  // namespace zelkor::song
