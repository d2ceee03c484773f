// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/layout.h"

#include <cstdio>

namespace lumivex::form {

// Turns the layout's colours and enumerations into the fixed texts that descriptions and tests
// use. The functions keep no state; the names are views of string literals and stay valid for the
// whole run, while the colour text is an owned string. Each switch lists its enumerators without a
// default, and a value outside them falls through to an empty name.
std::string ColourText(Colour colour) {
  // Seven characters and the terminating null fill the array exactly; each 8-bit part takes two
  // digits, so {0xFF, 0x00, 0xFF} gives "#FF00FF".
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return text;
}

std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::GroupBox:
      return "groupbox";
    case Kind::Label:
      return "label";
    case Kind::Edit:
      return "edit";
    case Kind::ComboBox:
      return "combobox";
    case Kind::Memo:
      return "memo";
    case Kind::SpeedButton:
      return "speedbutton";
    case Kind::BitBtn:
      return "bitbtn";
  }
  return "";
}

std::string_view FaceName(Face face) {
  switch (face) {
    case Face::Regular:
      return "regular";
    case Face::Bold:
      return "bold";
    case Face::BoldItalic:
      return "bolditalic";
  }
  return "";
}

std::string_view InkName(Ink ink) {
  switch (ink) {
    case Ink::WindowText:
      return "windowtext";
    case Ink::Black:
      return "black";
  }
  return "";
}

std::string_view GlyphName(Glyph glyph) {
  switch (glyph) {
    // An empty name is the regular answer here: it marks a control without a picture.
    case Glyph::None:
      return "";
    case Glyph::Explanation:
      return "explanation";
    case Glyph::Calculator:
      return "calculator";
    case Glyph::Quit:
      return "quit";
  }
  return "";
}

// The names of the roles as a page's accessibility markup has them.
std::string_view RoleName(Role role) {
  switch (role) {
    case Role::Group:
      return "group";
    case Role::Label:
      return "label";
    // Edit fields and the memo share this role, so both are named "textbox".
    case Role::Text:
      return "textbox";
    case Role::ComboBox:
      return "combobox";
    case Role::Button:
      return "button";
    case Role::MenuBar:
      return "menubar";
    case Role::Menu:
      return "menu";
    case Role::MenuItem:
      return "menuitem";
    case Role::CheckMenuItem:
      return "menuitemcheckbox";
  }
  return "";
}

}  // namespace lumivex::form
