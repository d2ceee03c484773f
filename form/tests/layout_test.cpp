// SPDX-License-Identifier: GPL-3.0-or-later
// The layout's data: the invariants that both faces build on.
#include "form/layout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "form/describe.h"
#include "form/glyph_pictures.h"
#include "topics/topics.h"

namespace lumivex::form {
namespace {

TEST(Layout, NamesAreUniqueAndParentsAreTheWindowOrAGroupBox) {
  std::set<std::string_view> names;
  for (const Control& c : kControls) {
    EXPECT_TRUE(names.insert(c.name).second) << c.name;
    if (c.parent != kWindowName) {
      const Control* parent = Find(c.parent);
      ASSERT_NE(parent, nullptr) << c.name;
      EXPECT_EQ(parent->kind, Kind::GroupBox) << c.name;
      EXPECT_LT(parent, &c) << c.name << " is created before its parent";
    }
  }
  for (const MenuItem& item : kMenu) {
    EXPECT_TRUE(names.insert(item.name).second) << item.name;
  }
  EXPECT_EQ(kControls.size(), 48u);
  for (const Control& c : kControls) EXPECT_FALSE(c.name.empty());
}

// A control's place in the client area is its place in its parent moved by
// the parent's place.
TEST(Layout, ClientRectanglesAreTheParentsPlusTheOffset) {
  for (const Control& c : kControls) {
    Rect expected = c.inParent;
    if (const Control* parent = Find(c.parent)) {
      expected.left += parent->inClient.left;
      expected.top += parent->inClient.top;
    }
    EXPECT_EQ(c.inClient, expected) << c.name;
  }
}

TEST(Layout, ScrollRangeIsTheLargestRightAndBottomEdge) {
  int right = 0;
  int bottom = 0;
  for (const Control& c : kControls) {
    if (c.parent != kWindowName) continue;
    right = std::max(right, c.inClient.right());
    bottom = std::max(bottom, c.inClient.bottom());
  }
  EXPECT_EQ(right, 769);
  EXPECT_EQ(bottom, 521);
  EXPECT_EQ(kWindow.scrollWidth, right);
  EXPECT_EQ(kWindow.scrollHeight, bottom);
  EXPECT_EQ(Find("SpeedButton10")->inClient.right(), 769);
  EXPECT_EQ(Find("GroupBox4")->inClient.bottom(), 521);
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

// No two controls overlap, except a window child over a group box (and what
// lies in a group box over the box itself).
TEST(Layout, NoOverlapsButAWindowChildOverAGroupBox) {
  int windowChildrenOverBoxes = 0;
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    for (std::size_t j = i + 1; j < kControls.size(); ++j) {
      const Control& a = kControls[i];
      const Control& b = kControls[j];
      if (!Overlap(a.inClient, b.inClient)) continue;
      const bool aInB = a.parent == b.name;
      const bool bInA = b.parent == a.name;
      const bool overBox = (a.kind == Kind::GroupBox && b.parent == kWindowName) ||
                           (b.kind == Kind::GroupBox && a.parent == kWindowName);
      windowChildrenOverBoxes += overBox;
      EXPECT_TRUE(aInB || bInA || overBox) << a.name << " overlaps " << b.name;
      // The one over the box comes later: it lies above.
      if (overBox) {
        EXPECT_EQ(a.kind, Kind::GroupBox) << b.name << " lies under " << a.name;
      }
    }
  }
  EXPECT_EQ(windowChildrenOverBoxes, 12);  // five inputs, eight outputs, less ComboBox2
}

// The fields of the window that lie in a group box: the inputs in the boxes
// of their labels, the outputs in GroupBox4.
TEST(Layout, FieldsInGroupBoxes) {
  const std::map<std::string_view, std::string_view> expected = {
      {"Edit2", "GroupBox1"},  {"Edit1", "GroupBox1"},  {"Edit3", "GroupBox2"},
      {"ComboBox1", "GroupBox3"}, {"Edit4", "GroupBox4"}, {"Edit5", "GroupBox4"},
      {"Edit6", "GroupBox4"},  {"Edit7", "GroupBox4"},  {"Edit8", "GroupBox4"},
      {"Edit9", "GroupBox4"},  {"Edit10", "GroupBox4"}, {"Edit11", "GroupBox4"}};
  std::map<std::string_view, std::string_view> grouped;
  for (const Control& c : kControls)
    if (const Control* group = Group(c)) grouped[c.name] = group->name;
  EXPECT_EQ(grouped, expected);
}

TEST(Layout, TabSequence) {
  const std::array<std::string_view, kTabStops> expected = {
      "Edit2", "Edit1", "ComboBox2", "Edit3",  "ComboBox1", "Edit4",     "Edit5",   "Edit6",
      "Edit7", "Edit8", "Edit9",     "Edit10", "Edit11",    "HilfeMemo", "BitBtn1", "BitBtn2"};
  EXPECT_EQ(kTabSequence, expected);
  // Every control that takes the focus is in it once; the others never.
  std::size_t focusable = 0;
  for (const Control& c : kControls) {
    focusable += c.TakesFocus();
    if (c.kind == Kind::SpeedButton || c.kind == Kind::Label) {
      EXPECT_EQ(c.tabOrder, -1) << c.name;
    }
  }
  EXPECT_EQ(focusable, kTabStops);
}

TEST(Layout, HintsOnlyOnTheTwelveControls) {
  std::size_t hinted = 0;
  for (const Control& c : kControls) {
    if (c.hint.empty()) continue;
    ++hinted;
    const bool explanation = c.kind == Kind::SpeedButton && c.topic >= 1;
    EXPECT_TRUE(explanation || c.name == "HilfeMemo" || c.kind == Kind::BitBtn) << c.name;
    if (explanation) {
      EXPECT_EQ(c.hint, "Erläuterung");
    }
  }
  EXPECT_EQ(hinted, 12u);
  EXPECT_EQ(Find("BitBtn1")->hint, "Eigenschaften des Teleskops berechnen");
  EXPECT_EQ(Find("BitBtn2")->hint, "Programm beenden");
  EXPECT_EQ(Find("HilfeMemo")->hint, "Mitteilungsfeld");
  EXPECT_EQ(kWindow.hintPause, 2000);
  EXPECT_EQ(kWindow.hintColour, (Colour{0xFF, 0x00, 0xFF}));
}

struct FontCase {
  std::string_view control;
  Face face;
  Ink ink;
  bool own;
};

class Fonts : public ::testing::TestWithParam<FontCase> {};

TEST_P(Fonts, OwnOrInherited) {
  const FontCase& c = GetParam();
  const Control* control = Find(c.control);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->font.has_value(), c.own);
  EXPECT_EQ(EffectiveFont(*control), (Font{c.face, c.ink}));
}

INSTANTIATE_TEST_SUITE_P(
    Layout, Fonts,
    ::testing::Values(FontCase{"GroupBox1", Face::BoldItalic, Ink::Black, true},
                      FontCase{"GroupBox4", Face::Bold, Ink::Black, true},
                      FontCase{"ComboBox2", Face::Bold, Ink::Black, true},
                      FontCase{"Label4", Face::Regular, Ink::WindowText, true},
                      FontCase{"Label18", Face::Bold, Ink::Black, true},
                      FontCase{"Label8", Face::Bold, Ink::Black, false},  // GroupBox4's
                      FontCase{"SpeedButton1", Face::Regular, Ink::WindowText, true},
                      FontCase{"SpeedButton2", Face::Bold, Ink::Black, false},
                      FontCase{"Edit4", Face::Regular, Ink::WindowText, true},
                      FontCase{"Edit5", Face::Regular, Ink::WindowText, false},  // the window's
                      FontCase{"HilfeMemo", Face::Regular, Ink::WindowText, false},
                      FontCase{"BitBtn1", Face::Regular, Ink::WindowText, false}),
    [](const ::testing::TestParamInfo<FontCase>& row) { return std::string(row.param.control); });

// Screen readers: every control that takes the focus or can be pressed has
// a name; what labels a control exists; a field's name is its labels'
// captions read as one line; the combo boxes are named by their labels, not
// by their text; the result fields are read-only; no name is also the
// description.
TEST(Layout, AccessibleNamesRolesAndRelations) {
  for (const Control& c : kControls) {
    if (c.TakesFocus() || c.kind == Kind::SpeedButton) {
      EXPECT_FALSE(c.accessibleName.empty()) << c.name;
    }
    EXPECT_NE(c.accessibleName, c.accessibleDescription) << c.name;
    for (const std::string_view other : c.labelledBy) {
      EXPECT_NE(Find(other), nullptr) << c.name;
    }
    for (const std::string_view other : c.describedBy) {
      EXPECT_NE(Find(other), nullptr) << c.name;
    }
    if (c.kind == Kind::Edit || c.kind == Kind::Memo) {
      EXPECT_EQ(c.role, Role::Text) << c.name;
    }
    if (c.kind == Kind::ComboBox) {
      EXPECT_EQ(c.role, Role::ComboBox);
      EXPECT_NE(c.accessibleName, c.caption) << c.name;
      EXPECT_GE(c.labelledBy.size(), 2u) << c.name << ": a label and its group box";
      EXPECT_EQ(c.labelledBy.back(), c.parent == kWindowName ? "GroupBox3" : c.parent);
    }
    if (c.kind == Kind::Edit && !c.labelledBy.empty() && c.kind != Kind::ComboBox) {
      std::string joined;
      for (const std::string_view label : c.labelledBy) {
        std::string caption(Find(label)->caption);
        while (!caption.empty() && caption.back() == ' ') caption.pop_back();
        joined += (joined.empty() ? "" : " ") + caption;
      }
      EXPECT_EQ(c.accessibleName, joined) << c.name;
    }
  }
  for (const std::string_view output : kOutputs) {
    EXPECT_TRUE(Find(output)->readOnly) << output;
  }
  EXPECT_TRUE(Find("HilfeMemo")->readOnly);
  EXPECT_EQ(Find("HilfeMemo")->accessibleName, "message panel");
  EXPECT_TRUE(Find("HilfeMemo")->accessibleDescription.empty());
  EXPECT_EQ(Find("ComboBox1")->accessibleName, "Your age (years)");
  EXPECT_EQ(Find("ComboBox2")->accessibleName, "unit of the objective diameter");
  EXPECT_FALSE(Find("SpeedButton10")->accessibleName.empty());
}

// An explanation button is named after the title line of the topic it
// shows; SpeedButton10 after the welcome line, without its trailing blank.
TEST(Layout, ButtonsAreNamedAfterTheirTopics) {
  int buttons = 0;
  for (const Control& c : kControls) {
    if (c.kind != Kind::SpeedButton) continue;
    ++buttons;
    ASSERT_GE(c.topic, 0);
    std::string title(TopicTable[static_cast<std::size_t>(c.topic)][0]);
    while (!title.empty() && title.back() == ' ') title.pop_back();
    EXPECT_EQ(c.accessibleName, title) << c.name;
    EXPECT_EQ(c.glyph, c.topic == 0 ? Glyph::None : Glyph::Explanation) << c.name;
  }
  EXPECT_EQ(buttons, 10);
}

TEST(Layout, CombosAndTheMenu) {
  const Control& units = *Find("ComboBox2");
  const Control& ages = *Find("ComboBox1");
  EXPECT_EQ(units.items.size(), 2u);
  EXPECT_EQ(units.caption, units.items[0]);
  EXPECT_EQ(ages.caption, ages.items[1]);
  for (const Control* c : {&units, &ages}) {
    EXPECT_EQ(c->maxLength, 20);
    EXPECT_EQ(static_cast<std::size_t>(c->dropDownCount), c->items.size());
  }
  EXPECT_TRUE(units.flat);
  EXPECT_FALSE(ages.flat);
  EXPECT_EQ(kMenu[1].caption, "Program");
  EXPECT_EQ(kMenu[2].caption, "Hints");
  EXPECT_TRUE(kMenu[2].checked);
  EXPECT_EQ(kMenu[3].caption, "Quit");
  EXPECT_FALSE(kMenu[3].checked);
  EXPECT_EQ(kWindow.caption, "Lumivex 1.1e");
  EXPECT_EQ(kWindow.outer, (Rect{464, 288, 768, 592}));
}

// Each picture: 32 x 16 indices into its palette, olive at the bottom left,
// both halves drawn (not left transparent), and no two palette entries
// alike.
TEST(Glyphs, PixelData) {
  for (const Glyph glyph : {Glyph::Explanation, Glyph::Calculator, Glyph::Quit}) {
    const GlyphPicture& picture = *Picture(glyph);
    EXPECT_LE(picture.colours, 16);
    EXPECT_EQ(picture.At(0, kGlyphHeight - 1), (Colour{128, 128, 0}));
    int drawn[2] = {0, 0};
    for (int y = 0; y < kGlyphHeight; ++y) {
      ASSERT_EQ(picture.rows[static_cast<std::size_t>(y)].size(),
                static_cast<std::size_t>(kGlyphWidth));
      for (int x = 0; x < kGlyphWidth; ++x) {
        const int index = picture.Index(x, y);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, picture.colours);
        drawn[x / kGlyphImageWidth] += index != picture.TransparentIndex();
      }
    }
    EXPECT_GT(drawn[0], 20);
    EXPECT_GT(drawn[1], 20);
    for (int i = 0; i < picture.colours; ++i)
      for (int j = i + 1; j < picture.colours; ++j)
        EXPECT_NE(picture.palette[static_cast<std::size_t>(i)],
                  picture.palette[static_cast<std::size_t>(j)]);
  }
  EXPECT_EQ(Picture(Glyph::None), nullptr);
}

// The JSON description holds every control with its client rectangle and
// escapes what JSON must.
TEST(Describe, EveryControlAndTheWindow) {
  std::string json;
  WriteDescription(json);
  for (const Control& c : kControls)
    EXPECT_NE(json.find("{\"name\": \"" + std::string(c.name) + "\""), std::string::npos) << c.name;
  EXPECT_NE(json.find("\"name\": \"Edit2\", \"kind\": \"edit\", \"className\": \"TEdit\", "
                      "\"parent\": \"Form1\", \"inParent\": {\"left\": 176, \"top\": 32, "
                      "\"width\": 81, \"height\": 24}, \"client\": {\"left\": 176"),
            std::string::npos);
  EXPECT_NE(json.find("\"scrollRange\": {\"width\": 769, \"height\": 521}"), std::string::npos);
  EXPECT_NE(json.find("\"hintColour\": \"#FF00FF\""), std::string::npos);
  EXPECT_NE(json.find("\"hint\": \"Erläuterung\""), std::string::npos);
  EXPECT_NE(json.find("\"Hints\", \"checkable\": true, \"checked\": true"), std::string::npos);
  // No raw control character but the line ends; texts keep their blanks.
  for (const char c : json) {
    EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n');
  }
  EXPECT_NE(json.find("\"Welcome to Lumivex 1.1e \""), std::string::npos);
  // The handlers by name, the texts they read and the steps' operations.
  EXPECT_NE(json.find("\"onCreate\": \"SpeedButton10Click\""), std::string::npos);
  EXPECT_NE(json.find("\"onClick\": \"BitBtn1Click\", \"group\": \"\"}"), std::string::npos);
  EXPECT_NE(json.find("\"onClick\": \"Hints1Click\"}"), std::string::npos);
  EXPECT_NE(json.find("\"onClick\": \"\", \"group\": \"GroupBox4\"}"), std::string::npos);
  EXPECT_NE(json.find("\"inputs\": [\"Edit1\", \"Edit2\", \"ComboBox2\", \"Edit3\", \"ComboBox1\"]"),
            std::string::npos);
  EXPECT_NE(json.find("\"operations\": [\"setControlText\", "), std::string::npos);
}

}  // namespace
}  // namespace lumivex::form
