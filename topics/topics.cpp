// SPDX-License-Identifier: GPL-3.0-or-later
#include "topics/topics.h"

namespace lumivex {

void ShowTopic(std::int16_t topic, TopicPanel& panel) {
  if (topic < 0 || topic >= kTopicCount) return;
  const auto lines = TopicTable[static_cast<std::size_t>(topic)];
  // The set comes first because it drops the old text; front() needs at least one line per topic.
  panel.SetText(lines.front());
  for (const auto line : lines.subspan(1)) panel.AppendLine(line);
}

}  // namespace lumivex
