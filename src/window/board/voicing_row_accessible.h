// SPDX-License-Identifier: GPL-3.0-or-later
// The row of chord boxes as screen readers see it: a list named "Варианты" whose items are the
// boxes in view, each named "Вариант 3 из 12, 5 лад" (or "Неполный вариант …") and described
// string by string as the board describes a fingering; the cursor's box is the focused item
// while the row has the focus, the box on the board the selected one.
#pragma once

namespace zelkor {

// Lets Qt's accessibility make the row's interface for every voicing_row; installed once.
void install_voicing_row_accessibility();

}  // namespace zelkor
