// SPDX-License-Identifier: GPL-3.0-or-later
// The fretboard as screen readers see it: a table named "Гриф" whose description reads the
// fingering string by string, with one cell per string and fret, the cursor's cell focused.
#pragma once

namespace zelkor {

// Lets Qt's accessibility make the board's interface for every board_view; installed once.
void install_board_accessibility();

}  // namespace zelkor
