// SPDX-License-Identifier: GPL-3.0-or-later
// The chord box that the window exports and prints: with the fingers one hand would use, drawn
// from its SVG into a PNG picture or onto a page.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>
#include <string>
#include <string_view>

#include "export/chord_box.h"
#include "export/fingered_box.h"
#include "model/chord.h"

class QPainter;

namespace zelkor {

// The PNG picture is drawn at twice the SVG's size and says 192 dpi, so that it prints as large
// as the SVG and stays sharp on the screen.
inline constexpr int png_scale = 2;

// The SVG picture as PNG bytes, png_scale times its size on a white ground; nullopt when the
// SVG renderer cannot read it.
std::optional<std::string> png_of_svg(const std::string& svg);

// Where a picture of `picture` SVG pixels (96 dpi) goes on a page whose printable area is
// `paint_rect`, in device pixels at `dpi`: twice its size, or smaller so that it fits, at the
// top of the area and centred across it.
QRectF print_area(const QSizeF& picture, const QRectF& paint_rect, double dpi);

// Paints the SVG into `target`; false when the SVG renderer cannot read it.
bool paint_svg(QPainter& painter, const std::string& svg, const QRectF& target);

}  // namespace zelkor
