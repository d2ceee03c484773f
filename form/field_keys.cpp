// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/field_keys.h"

#include <algorithm>

namespace lumivex::form {

// Turns list steps into names and back, and finds the item that a step moves to. ListStepNamed
// searches through ListStepName, so each spelling stands in one place.
std::string_view ListStepName(ListStep step) {
  switch (step) {
    case ListStep::Up: return "Up";
    case ListStep::Down: return "Down";
    case ListStep::PageUp: return "PageUp";
    case ListStep::PageDown: return "PageDown";
    case ListStep::WheelUp: return "WheelUp";
    case ListStep::WheelDown: return "WheelDown";
  }
  return {};
}

std::optional<ListStep> ListStepNamed(std::string_view name) {
  for (const ListStep step : kListSteps)
    if (ListStepName(step) == name) return step;
  return std::nullopt;
}

std::optional<std::size_t> StepInList(std::span<const std::string_view> items,
                                      std::string_view text, ListStep step) {
  if (items.empty()) return std::nullopt;
  const auto match = std::find(items.begin(), items.end(), text);
  if (match == items.end()) return 0;
  const auto at = static_cast<std::size_t>(match - items.begin());
  const bool up = step == ListStep::Up || step == ListStep::PageUp || step == ListStep::WheelUp;
  // The index is unsigned, so 0 is caught before 1 is subtracted. With three items, stepping up
  // from 2 gives 1, 0, 0.
  if (up) return at == 0 ? 0 : at - 1;
  // The list is not empty here, so size() - 1 cannot wrap.
  return std::min(at + 1, items.size() - 1);
}

}  // namespace lumivex::form
