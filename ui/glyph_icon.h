// SPDX-License-Identifier: GPL-3.0-or-later
// The button pictures: each a 32 x 16 picture of two 16 x 16 images, the
// normal one on the left and the one for the disabled state on the right.
// The colour of the bottom-left pixel is drawn transparent.
#pragma once

#include <QIcon>

#include "form/glyph_pictures.h"

namespace lumivex::ui {

QIcon GlyphIcon(const form::GlyphPicture& picture);

}  // namespace lumivex::ui
