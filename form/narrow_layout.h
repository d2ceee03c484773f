// SPDX-License-Identifier: GPL-3.0-or-later
// The window's second arrangement, for a client area narrower than the
// designed one (a phone held upright): the same controls, with the same
// names, texts, fonts, hints, tab order and handlers, in one column in
// reading order.  The objective, eyepiece and eye-pupil group boxes; the
// two command buttons; the results group with its left column above its
// right one; the message panel, with the spare button beside it below.
//
// Only places differ from the designed layout (layout.h).  A place is given
// in the parent's client area, as `Control::inParent` is; the parents are
// those of the designed layout, and a window child that lies in a group box
// there lies in the same group box here.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "form/layout.h"

namespace lumivex::form {

struct NarrowPlace {
  std::string_view name;
  Rect inParent;
};

namespace detail {
// The column: group boxes 320 pixels wide, 8 pixels from the left edge.
inline constexpr int kNarrowLeft = 8;
inline constexpr int kNarrowWidth = 320;
// The results group's right column stands below its left one, moved down
// by this much: one row's step below the left column's last field.
inline constexpr int kNarrowRightColumnDown = 184;
}  // namespace detail

// Every control of the designed layout once, in the designed layout's order.
inline constexpr auto kNarrowPlaces = [] {
  using namespace detail;
  constexpr int x = kNarrowLeft;
  constexpr int w = kNarrowWidth;
  constexpr int d = kNarrowRightColumnDown;
  // The fields of the three input groups start 136 pixels into their box.
  constexpr int field = x + 136;
  // The results group, below the command buttons.
  constexpr int results = 337;
  return std::array<NarrowPlace, kControls.size()>{{
      {"GroupBox1", {x, 8, w, 105}},
      {"Label2", {8, 32, 120, 16}},
      {"Label1", {8, 72, 90, 16}},
      {"Label3", {256, 72, 24, 16}},
      {"ComboBox2", {224, 24, 65, 24}},

      {"GroupBox2", {x, 120, w, 81}},
      {"Label4", {8, 32, 110, 16}},
      {"Label18", {8, 48, 83, 16}},
      {"Label5", {256, 40, 24, 16}},

      {"GroupBox3", {x, 208, w, 81}},
      {"Label6", {8, 40, 108, 16}},
      {"SpeedButton1", {280, 32, 25, 25}},

      {"GroupBox4", {x, results, w, 409}},
      {"Label8", {8, 40, 107, 16}},
      {"Label9", {8, 80, 136, 16}},
      {"Label10", {8, 120, 167, 16}},
      {"Label11", {8, 168, 141, 16}},
      {"Label12", {8, 184, 143, 16}},
      {"Label13", {8, 40 + d, 95, 16}},
      {"Label14", {8, 80 + d, 122, 16}},
      {"Label17", {8, 120 + d, 168, 16}},
      {"Label15", {8, 152 + d, 145, 16}},
      {"Label16", {8, 168 + d, 165, 16}},
      {"Label7", {8, 184 + d, 85, 16}},
      {"SpeedButton2", {288, 32, 25, 25}},
      {"SpeedButton3", {288, 72, 25, 25}},
      {"SpeedButton4", {288, 112, 25, 25}},
      {"SpeedButton5", {288, 176, 25, 25}},
      {"SpeedButton6", {288, 32 + d, 25, 25}},
      {"SpeedButton7", {288, 72 + d, 25, 25}},
      {"SpeedButton8", {288, 112 + d, 25, 25}},
      {"SpeedButton9", {288, 176 + d, 25, 25}},

      {"Edit2", {field, 8 + 24, 81, 24}},
      {"Edit1", {field, 8 + 64, 105, 24}},
      {"Edit3", {field, 120 + 32, 105, 24}},
      {"ComboBox1", {field, 208 + 32, 129, 24}},

      {"Edit4", {x + 184, results + 32, 97, 24}},
      {"Edit5", {x + 184, results + 72, 97, 24}},
      {"Edit6", {x + 184, results + 112, 97, 24}},
      {"Edit7", {x + 184, results + 176, 97, 24}},
      {"Edit8", {x + 184, results + 32 + d, 97, 24}},
      {"Edit9", {x + 184, results + 72 + d, 97, 24}},
      {"Edit10", {x + 184, results + 112 + d, 97, 24}},
      {"Edit11", {x + 184, results + 176 + d, 97, 24}},

      {"HilfeMemo", {x, 754, w, 225}},
      {"BitBtn1", {x, 296, 105, 33}},
      {"BitBtn2", {x + w - 73, 296, 73, 33}},
      {"SpeedButton10", {x + w - 25, 987, 25, 25}},
  }};
}();

// The narrow place of the control of that name, or none.
constexpr std::optional<Rect> NarrowRect(std::string_view name) {
  for (const auto& place : kNarrowPlaces)
    if (place.name == name) return place.inParent;
  return std::nullopt;
}

// A control's narrow place in the client area: its place moved by its
// parent's.
constexpr Rect NarrowInClient(const Control& control) {
  Rect rect = NarrowRect(control.name).value_or(Rect{});
  if (control.parent != kWindowName) {
    const Rect parent = NarrowRect(control.parent).value_or(Rect{});
    rect.left += parent.left;
    rect.top += parent.top;
  }
  return rect;
}

// The client area's scroll range in this arrangement: the largest right and
// bottom edge of the window's children.
struct Extent {
  int width = 0;
  int height = 0;
};
constexpr Extent NarrowScrollRange() {
  Extent range;
  for (const Control& c : kControls) {
    if (c.parent != kWindowName) continue;
    const Rect r = NarrowInClient(c);
    range.width = r.right() > range.width ? r.right() : range.width;
    range.height = r.bottom() > range.height ? r.bottom() : range.height;
  }
  return range;
}
inline constexpr Extent kNarrowScrollRange = NarrowScrollRange();

}  // namespace lumivex::form
