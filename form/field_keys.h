// SPDX-License-Identifier: GPL-3.0-or-later
// What the keys, the mouse wheel, a paste and a held key do to the window's
// fields and combo boxes, decided once here for every face.  The layout
// leaves these to the platform; the window follows a single-line field of
// no length limit of its own, into which a paste puts its first line, and
// combo boxes whose arrow keys step through the list from the item that
// matches the text.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace lumivex::form {

// The keys and wheel notches that move a combo box through its list.
// PageUp and PageDown step one item, as Up and Down do (the list shows all
// its items); a notch away from the user steps up, towards the user down.
enum class ListStep { Up, Down, PageUp, PageDown, WheelUp, WheelDown };

inline constexpr ListStep kListSteps[] = {ListStep::Up,     ListStep::Down,
                                          ListStep::PageUp, ListStep::PageDown,
                                          ListStep::WheelUp, ListStep::WheelDown};

// Its name in the description and on the page: "Up", "Down", "PageUp", ...
std::string_view ListStepName(ListStep step);
std::optional<ListStep> ListStepNamed(std::string_view name);

// The item that `step` picks in a combo box that holds `text`: the one
// before or after the item equal to `text`, staying at the ends of the
// list; the first item when the text is none of them.  None for an empty
// list.
std::optional<std::size_t> StepInList(std::span<const std::string_view> items,
                                      std::string_view text, ListStep step);

// A paste or a drop puts the pasted text into a field up to its first line
// break, as a single-line field does, and drops the rest.  Typing puts no
// line break into a field, so a field never holds one.
inline constexpr std::string_view kLineBreaks = "\r\n";
// Enter held down on a command button presses it once: the key's repeats
// press nothing.
inline constexpr bool kEnterRepeats = false;

}  // namespace lumivex::form
