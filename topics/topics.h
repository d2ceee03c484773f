// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation topics of the message panel and the routine that shows one.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "version.h"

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

// The lines of each topic, exactly as the panel shows them: trailing blanks
// and the blank second lines are part of the texts.
namespace topic_lines {

inline constexpr std::string_view kTopic0[] = {
    "Welcome to " LUMIVEX_PROGRAM " ",
};
inline constexpr std::string_view kTopic1[] = {
    "Eye pupil",
    " ",
    "Here the diameter of your eye pupil",
    "is defined. It depends mostly from",
    "your age.",
    "The adaptability of the eye",
    "decreases with growing age.",
    "Default is 30 UNTIL 50,",
    "that means an eye pupil diameter",
    "of about 5 mm.",
};
inline constexpr std::string_view kTopic2[] = {
    "Aperture relation",
    " ",
    "This is the relation between objective diameter",
    "and focal length. ",
};
inline constexpr std::string_view kTopic3[] = {
    "Normal magnification",
    " ",
    "Normal magnification means an useful  ",
    "magnification for a good picture under",
    "normal circumstances.",
    "With growing magnification the brightness",
    "of an observed object decreases. ",
};
inline constexpr std::string_view kTopic4[] = {
    "Max. useful magnification",
    " ",
    "The field shows the MAXIMUM magnification",
    "of the telescope.",
    "Higher magnifications only cause",
    "a worse picture.",
    "For maximum magnification you need",
    "exzellent circumstances (extreme darkness,",
    "good seeing) .",
};
inline constexpr std::string_view kTopic5[] = {
    "Magnification with the eyepiece given above",
    " ",
    "This field gives the magnification",
    "you reach with the given eyepiece.",
};
inline constexpr std::string_view kTopic6[] = {
    "Eyepiece pupil",
    " ",
    "The light leaves the eyepiece in a defined",
    "area, here called eyepiece pupil.",
    "If that area is larger than the pupil of your",
    "(adapted) eye, not all the light collected",
    "by the telescope will find the way",
    "into your eye.",
};
inline constexpr std::string_view kTopic7[] = {
    "Angular separation",
    " ",
    "The angular separation gives the angle",
    "between two objects, for which they may",
    "be realised as separated.",
};
inline constexpr std::string_view kTopic8[] = {
    "Faintest visible magnitude",
    " ",
    "This is the faintest approx. magnitude an ",
    "object needs to have to be perceptible.",
    "This is an approximate amount only, since",
    "many other factors have influence on that",
    "value.",
};
inline constexpr std::string_view kTopic9[] = {
    "Brightness compared with naked eye observations",
    " ",
    "A value how much brighter an object seems",
    "to be if watched through the telescope.",
};

}  // namespace topic_lines

inline constexpr std::array<std::span<const std::string_view>, kTopicCount> TopicTable = {
    topic_lines::kTopic0, topic_lines::kTopic1, topic_lines::kTopic2, topic_lines::kTopic3,
    topic_lines::kTopic4, topic_lines::kTopic5, topic_lines::kTopic6, topic_lines::kTopic7,
    topic_lines::kTopic8, topic_lines::kTopic9,
};

// Replaces the panel's text with the lines of the topic.  A number that is
// no topic of the table changes nothing.
void ShowTopic(std::int16_t topic, TopicPanel& panel);

}  // namespace lumivex
