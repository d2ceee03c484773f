// SPDX-License-Identifier: GPL-3.0-or-later
// The narrow arrangement: the designed layout's controls, each once, in one
// column, none over another, each inside its parent.
#include "form/narrow_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "form/describe.h"

namespace lumivex::form {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

// The group box a window child lies in, by its place in the client area.
const Control* BoxAround(const Control& child, Rect (*place)(const Control&)) {
  for (const Control& box : kControls)
    if (box.kind == Kind::GroupBox && Inside(place(child), place(box))) return &box;
  return nullptr;
}
Rect Designed(const Control& c) { return c.inClient; }
Rect Narrow(const Control& c) { return NarrowInClient(c); }

TEST(NarrowLayout, EveryControlHasExactlyOnePlace) {
  std::map<std::string_view, int> places;
  for (const NarrowPlace& place : kNarrowPlaces) ++places[place.name];
  for (const Control& c : kControls) EXPECT_EQ(places[c.name], 1) << c.name;
  EXPECT_EQ(places.size(), kControls.size()) << "a place for a control the layout lacks";
}

// Only places change: every control keeps its size, but the group boxes
// and the message panel, which are as wide as the column (the panel wraps
// its words at its right edge) and, for the results group, as high as its
// two columns one below the other.
TEST(NarrowLayout, SizesAreTheDesignedOnes) {
  for (const Control& c : kControls) {
    const Rect narrow = NarrowRect(c.name).value_or(Rect{});
    if (c.kind == Kind::GroupBox || c.kind == Kind::Memo) {
      EXPECT_EQ(narrow.width, detail::kNarrowWidth) << c.name;
      if (c.name != "GroupBox4") {
        EXPECT_EQ(narrow.height, c.inParent.height) << c.name;
      }
      continue;
    }
    EXPECT_EQ(narrow.width, c.inParent.width) << c.name;
    EXPECT_EQ(narrow.height, c.inParent.height) << c.name;
  }
}

TEST(NarrowLayout, EachControlLiesWithinItsParent) {
  const Rect range = {0, 0, kNarrowScrollRange.width, kNarrowScrollRange.height};
  for (const Control& c : kControls) {
    const Rect place = NarrowRect(c.name).value_or(Rect{});
    if (c.parent == kWindowName) {
      EXPECT_TRUE(Inside(place, range)) << c.name;
    } else {
      const Rect box = NarrowRect(c.parent).value_or(Rect{});
      EXPECT_TRUE(Inside(place, {0, 0, box.width, box.height})) << c.name << " in " << c.parent;
    }
  }
  // A window child stands in the group box it stands in in the designed
  // layout, and in none where it stands in none.
  for (const Control& c : kControls) {
    if (c.parent != kWindowName || c.kind == Kind::GroupBox) continue;
    EXPECT_EQ(BoxAround(c, Narrow), BoxAround(c, Designed)) << c.name;
  }
}

// As in the designed layout: no overlap but a window child over a group
// box, and what lies in a group box over the box.
TEST(NarrowLayout, NoOverlapsButAWindowChildOverAGroupBox) {
  int windowChildrenOverBoxes = 0;
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    for (std::size_t j = i + 1; j < kControls.size(); ++j) {
      const Control& a = kControls[i];
      const Control& b = kControls[j];
      if (!Overlap(NarrowInClient(a), NarrowInClient(b))) continue;
      const bool inBox = a.parent == b.name || b.parent == a.name;
      const bool overBox = (a.kind == Kind::GroupBox && b.parent == kWindowName) ||
                           (b.kind == Kind::GroupBox && a.parent == kWindowName);
      windowChildrenOverBoxes += overBox;
      EXPECT_TRUE(inBox || overBox) << a.name << " overlaps " << b.name;
    }
  }
  EXPECT_EQ(windowChildrenOverBoxes, 12);
}

// One column in reading order: each block below the one before it and
// none beside another; in the results group the left column's fields above
// the right column's, all at one left edge.
TEST(NarrowLayout, OneColumnInReadingOrder) {
  const std::string_view blocks[] = {"GroupBox1", "GroupBox2", "GroupBox3", "BitBtn1",
                                     "GroupBox4", "HilfeMemo", "SpeedButton10"};
  for (std::size_t i = 1; i < std::size(blocks); ++i) {
    EXPECT_GE(NarrowInClient(*Find(blocks[i])).top, NarrowInClient(*Find(blocks[i - 1])).bottom())
        << blocks[i] << " below " << blocks[i - 1];
  }
  const Rect calculate = NarrowInClient(*Find("BitBtn1"));
  const Rect quit = NarrowInClient(*Find("BitBtn2"));
  EXPECT_EQ(quit.top, calculate.top);
  EXPECT_GT(quit.left, calculate.right());
  int previousTop = -1;
  for (const std::string_view output : kOutputs) {
    const Rect field = NarrowInClient(*Find(output));
    EXPECT_GT(field.top, previousTop) << output;
    EXPECT_EQ(field.left, NarrowInClient(*Find(kOutputs[0])).left) << output;
    previousTop = field.top;
  }
  // Narrower than the designed window's client area by more than half.
  EXPECT_LT(2 * kNarrowScrollRange.width, kWindow.scrollWidth);
}

TEST(NarrowLayout, InTheDescription) {
  std::string json;
  WriteDescription(json);
  const Rect edit2 = NarrowInClient(*Find("Edit2"));
  EXPECT_NE(json.find("{\"name\": \"Edit2\", \"inParent\": {\"left\": " + std::to_string(edit2.left) +
                      ", \"top\": " + std::to_string(edit2.top) + ", \"width\": 81, \"height\": 24}"),
            std::string::npos);
  EXPECT_NE(json.find("\"narrow\": {\"scrollRange\": {\"width\": " +
                      std::to_string(kNarrowScrollRange.width)),
            std::string::npos);
}

}  // namespace
}  // namespace lumivex::form
