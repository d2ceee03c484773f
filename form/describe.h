// SPDX-License-Identifier: GPL-3.0-or-later
// The whole description of the window as one JSON document: the window, the
// menu, every control with its place in its parent and in the client area,
// texts, font, hint, tab order, its names for assistive technology, the tab
// sequence and the glyph pictures' pixels.
#pragma once

#include <ostream>

namespace lumivex::form {

void WriteDescription(std::ostream& out);

}  // namespace lumivex::form
