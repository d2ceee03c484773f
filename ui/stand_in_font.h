// SPDX-License-Identifier: GPL-3.0-or-later
// The window's face here: Inter stands in for the layout's "System" face,
// in the layout's three styles.  Header-only, so that the start-up
// yardsticks draw in exactly the program's fonts without linking the window.
#pragma once

#include <QFont>
#include <QString>

#include "form/layout.h"

namespace lumivex::ui {

inline QFont StandInFont(int pixelHeight, form::Face face = form::Face::Regular) {
  QFont font;
  font.setFamilies({QStringLiteral("Inter")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  font.setBold(face != form::Face::Regular);
  font.setItalic(face == form::Face::BoldItalic);
  return font;
}

}  // namespace lumivex::ui
