// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a control's text fits the room its control gives it, measured with the control's own
// font and style: a wrapped text in its box, a button's caption inside its frame, a check box's
// or radio button's label beside its indicator, a group box's title along its top.
#pragma once

class QWidget;

namespace zelkor {

// True when the whole text shows, descenders of the last line included; true for a control
// with no text of its own to measure (an edit, a combo box).
bool text_fits(const QWidget& control);

}  // namespace zelkor
