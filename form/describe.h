// SPDX-License-Identifier: GPL-3.0-or-later
// The whole description of the window as one JSON document: the window, the
// menu, every control with its place in its parent and in the client area,
// texts, font, hint, tab order, its names for assistive technology, the tab
// sequence and the glyph pictures' pixels.
//
// The document's fields (places in designed 96-dpi pixels):
//   window: name, className, caption, outer {left, top, width, height},
//     scrollRange {width, height}, font, pixelsPerInch, hintPause (ms),
//     hintColour ("#RRGGBB"), showHint (as loaded), onCreate (the handler
//     of its creation)
//   menu: [{name, className, parent ("" for the bar), caption, checkable,
//     checked, accessible {name, role}, onClick (the handler of its click,
//     "" for none)}]
//   controls: [{name, kind, className, parent ("Form1" or a group box),
//     inParent {...}, client {...} (in the client area), caption (or initial
//     text), items, font {own, name, characterHeight, textHeight, style,
//     bold, italic, ink ("windowtext" or "black")}, hint, tabOrder,
//     takesFocus, readOnly, maxLength (characters, 0: none), dropDownCount,
//     flat, glyph ("", "explanation", "calculator", "quit"), topic (-1:
//     none), accessible {name, role, labelledBy [names], describedBy
//     [names], description}, onClick (the handler of its click, "" for
//     none), group (the group box a field of the window lies in, "" for
//     none)}], in the order the faces create them
//   narrow: {scrollRange {width, height}, controls [{name, inParent {...},
//     client {...}}]}, the places of the arrangement for a client area
//     narrower than the designed one (narrow_layout.h), in the order of
//     controls
//   tabSequence: [names], the focus order of Tab
//   outputs: [names], the fields of the calculation's eight texts in order
//   glyphs: {explanation|calculator|quit: {width, height, imageWidth,
//     transparent (palette index), palette ["#RRGGBB"], rows [one
//     hexadecimal digit, the palette index, per pixel]}}
//   topics: [[lines]], the explanation topics 0 to 9
//   inputs: [names], the controls whose texts the handlers read
//   operations: [names], every operation of the handlers' recorded steps
#pragma once

#include <string>

namespace lumivex::form {

// Appends the document to `out`.
void WriteDescription(std::string& out);

}  // namespace lumivex::form
