// SPDX-License-Identifier: GPL-3.0-or-later
#include "topics/topics.h"

#include "version.h"

namespace lumivex {
namespace {

using Lines = std::string_view;

constexpr Lines kTopic0[] = {
    "Welcome to " LUMIVEX_PROGRAM " ",
};
constexpr Lines kTopic1[] = {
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
constexpr Lines kTopic2[] = {
    "Aperture relation",
    " ",
    "This is the relation between objective diameter",
    "and focal length. ",
};
constexpr Lines kTopic3[] = {
    "Normal magnification",
    " ",
    "Normal magnification means an useful  ",
    "magnification for a good picture under",
    "normal circumstances.",
    "With growing magnification the brightness",
    "of an observed object decreases. ",
};
constexpr Lines kTopic4[] = {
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
constexpr Lines kTopic5[] = {
    "Magnification with the eyepiece given above",
    " ",
    "This field gives the magnification",
    "you reach with the given eyepiece.",
};
constexpr Lines kTopic6[] = {
    "Eyepiece pupil",
    " ",
    "The light leaves the eyepiece in a defined",
    "area, here called eyepiece pupil.",
    "If that area is larger than the pupil of your",
    "(adapted) eye, not all the light collected",
    "by the telescope will find the way",
    "into your eye.",
};
constexpr Lines kTopic7[] = {
    "Angular separation",
    " ",
    "The angular separation gives the angle",
    "between two objects, for which they may",
    "be realised as separated.",
};
constexpr Lines kTopic8[] = {
    "Faintest visible magnitude",
    " ",
    "This is the faintest approx. magnitude an ",
    "object needs to have to be perceptible.",
    "This is an approximate amount only, since",
    "many other factors have influence on that",
    "value.",
};
constexpr Lines kTopic9[] = {
    "Brightness compared with naked eye observations",
    " ",
    "A value how much brighter an object seems",
    "to be if watched through the telescope.",
};

}  // namespace

const std::array<std::span<const std::string_view>, kTopicCount> TopicTable = {
    kTopic0, kTopic1, kTopic2, kTopic3, kTopic4,
    kTopic5, kTopic6, kTopic7, kTopic8, kTopic9,
};

void ShowTopic(std::int16_t topic, TopicPanel& panel) {
  if (topic < 0 || topic >= kTopicCount) return;
  const auto lines = TopicTable[static_cast<std::size_t>(topic)];
  panel.SetText(lines.front());
  for (const auto line : lines.subspan(1)) panel.AppendLine(line);
}

}  // namespace lumivex
