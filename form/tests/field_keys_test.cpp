// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/field_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "form/layout.h"

namespace lumivex::form {
namespace {

// The first test runs StepInList on the item lists of the layout's own combo boxes, the second
// converts step names back to steps. A StepCase holds the text in the box and the item text
// expected after the step, so the loop looks up the returned index before it compares.
struct StepCase {
  std::string_view box;
  std::string_view text;
  ListStep step;
  std::string_view picked;
};

// From the item equal to the text, one on, staying at the ends; from a text
// that is no item (typed, or an item's prefix), the first item.
TEST(StepInList, FromTheItemThatMatchesTheText) {
  // The page and wheel steps move by one item, as the arrows do. "MM" gives "mm" and not "inch":
  // matching is case-sensitive, so it counts as no item.
  const StepCase cases[] = {
      {"ComboBox1", "30 until 50", ListStep::Down, "above 50"},
      {"ComboBox1", "30 until 50", ListStep::Up, "below 30"},
      {"ComboBox1", "above 50", ListStep::Down, "above 50"},
      {"ComboBox1", "below 30", ListStep::Up, "below 30"},
      {"ComboBox1", "above 50", ListStep::PageUp, "30 until 50"},
      {"ComboBox1", "below 30", ListStep::PageDown, "30 until 50"},
      {"ComboBox1", "30 until 50", ListStep::WheelUp, "below 30"},
      {"ComboBox1", "30 until 50", ListStep::WheelDown, "above 50"},
      {"ComboBox1", "45", ListStep::Down, "below 30"},
      {"ComboBox1", "45", ListStep::Up, "below 30"},
      {"ComboBox1", "", ListStep::WheelDown, "below 30"},
      {"ComboBox2", "in", ListStep::Down, "mm"},
      {"ComboBox2", "MM", ListStep::Down, "mm"},
      {"ComboBox2", "mm", ListStep::Down, "inch"},
      {"ComboBox2", "inch", ListStep::PageDown, "inch"},
  };
  for (const StepCase& c : cases) {
    const auto items = Find(c.box)->items;
    const std::optional<std::size_t> picked = StepInList(items, c.text, c.step);
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(picked.has_value()) << c.text;
    EXPECT_EQ(items[*picked], c.picked) << c.box << " \"" << c.text << "\" " << ListStepName(c.step);
  }
  // With no items there is no first one to fall back on, so nothing is picked.
  EXPECT_EQ(StepInList({}, "x", ListStep::Down), std::nullopt);
}

TEST(ListStepName, NamesEveryStepOnce) {
  // Two steps with the same name would fail here, since a name leads back to one step only.
  for (const ListStep step : kListSteps) EXPECT_EQ(ListStepNamed(ListStepName(step)), step);
  EXPECT_EQ(ListStepNamed("Home"), std::nullopt);
}

}  // namespace
}  // namespace lumivex::form
