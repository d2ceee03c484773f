// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation topics of the message panel and the routine that shows one.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace lumivex {

// The two operations of a text panel that topics are shown with.
class TopicPanel {
 public:
  virtual ~TopicPanel() = default;
  // Replaces the whole text of the panel.
  virtual void SetText(std::string_view text) = 0;
  // Adds a line break (the panel's own) and then the line at the end.
  virtual void AppendLine(std::string_view line) = 0;
};

// Topic 0 is the welcome line; topics 1 to 9 explain the eye pupil and the
// eight results.  The first line of each topic is its title.
inline constexpr int kTopicCount = 10;
extern const std::array<std::span<const std::string_view>, kTopicCount> TopicTable;

// Replaces the panel's text with the lines of the topic.  A number that is
// no topic of the table changes nothing.
void ShowTopic(std::int16_t topic, TopicPanel& panel);

}  // namespace lumivex
