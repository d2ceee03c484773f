// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "topics/topics.h"

namespace lumivex {
namespace {

// A panel that behaves like the window's memo: CR LF between lines.  It also
// records the calls so that the test sees that only the two operations are used.
class RecordingPanel : public TopicPanel {
 public:
  // The initial text stands for what the panel held before and is not recorded, so calls starts
  // out empty.
  explicit RecordingPanel(std::string initial = "HilfeMemo") : text(std::move(initial)) {}
  void SetText(std::string_view t) override {
    text = std::string(t);
    calls.push_back("set");
  }
  void AppendLine(std::string_view line) override {
    // The break goes before the line, so "A" followed by an append of "B" gives "A\r\nB".
    // Appending to an empty panel would leave a break at the front, hence the need for a set
    // first.
    text += "\r\n";
    text += line;
    calls.push_back("append");
  }
  std::string text;
  std::vector<std::string> calls;
};

struct TopicCase {
  int number;
  std::string text;  // lines joined by CR LF
};

// Each entry's index equals its number, and the tests that read kTopics[1] and kTopics[2] rely on
// that order. The texts are spelled out instead of taken from TopicTable, so a change of wording,
// or of LUMIVEX_PROGRAM for topic 0, has to be made here too.
const TopicCase kTopics[] = {
    {0, "Welcome to Lumivex 1.1e "},
    {1, "Eye pupil\r\n \r\nHere the diameter of your eye pupil\r\n"
        "is defined. It depends mostly from\r\nyour age.\r\n"
        "The adaptability of the eye\r\ndecreases with growing age.\r\n"
        "Default is 30 UNTIL 50,\r\nthat means an eye pupil diameter\r\nof about 5 mm."},
    {2, "Aperture relation\r\n \r\nThis is the relation between objective diameter\r\n"
        "and focal length. "},
    {3, "Normal magnification\r\n \r\nNormal magnification means an useful  \r\n"
        "magnification for a good picture under\r\nnormal circumstances.\r\n"
        "With growing magnification the brightness\r\nof an observed object decreases. "},
    {4, "Max. useful magnification\r\n \r\nThe field shows the MAXIMUM magnification\r\n"
        "of the telescope.\r\nHigher magnifications only cause\r\na worse picture.\r\n"
        "For maximum magnification you need\r\n"
        "exzellent circumstances (extreme darkness,\r\ngood seeing) ."},
    {5, "Magnification with the eyepiece given above\r\n \r\n"
        "This field gives the magnification\r\nyou reach with the given eyepiece."},
    {6, "Eyepiece pupil\r\n \r\nThe light leaves the eyepiece in a defined\r\n"
        "area, here called eyepiece pupil.\r\n"
        "If that area is larger than the pupil of your\r\n"
        "(adapted) eye, not all the light collected\r\n"
        "by the telescope will find the way\r\ninto your eye."},
    {7, "Angular separation\r\n \r\nThe angular separation gives the angle\r\n"
        "between two objects, for which they may\r\nbe realised as separated."},
    {8, "Faintest visible magnitude\r\n \r\nThis is the faintest approx. magnitude an \r\n"
        "object needs to have to be perceptible.\r\n"
        "This is an approximate amount only, since\r\n"
        "many other factors have influence on that\r\nvalue."},
    {9, "Brightness compared with naked eye observations\r\n \r\n"
        "A value how much brighter an object seems\r\n"
        "to be if watched through the telescope."},
};

// The number of lines of a text whose lines are joined by CR LF.
std::size_t LineCount(const std::string& text) {
  // A text without a break is still one line; topic 2 has three breaks and so counts four.
  std::size_t lines = 1;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
    ++lines;
  }
  return lines;
}

TEST(ShowTopic, EachTopicReplacesTheLayoutTextWithItsLines) {
  for (const auto& c : kTopics) {
    SCOPED_TRACE(c.number);
    RecordingPanel panel;
    ShowTopic(static_cast<std::int16_t>(c.number), panel);
    EXPECT_EQ(panel.text, c.text);
    // One set for the first line, then one append per further line.
    std::vector<std::string> expected(LineCount(c.text), "append");
    // LineCount is at least 1, so front() exists. Topic 0 expects just a set, topic 2 a set and
    // three appends.
    expected.front() = "set";
    EXPECT_EQ(panel.calls, expected);
  }
}

TEST(ShowTopic, ANewTopicReplacesThePreviousOne) {
  RecordingPanel panel;
  ShowTopic(4, panel);
  // Topic 4 has nine lines and topic 1 ten; any line left over from the first would show in the
  // comparison.
  ShowTopic(1, panel);
  EXPECT_EQ(panel.text, kTopics[1].text);

  ShowTopic(2, panel);
  // Showing the same topic again must not double its lines.
  ShowTopic(2, panel);
  EXPECT_EQ(panel.text, kTopics[2].text);
}

TEST(ShowTopic, NumbersOutsideTheTableChangeNothing) {
  // -1 and 10 lie just outside the valid 0 to 9; the last two are the limits of std::int16_t, so
  // the cast keeps each value.
  for (const int n : {-1, 10, 11, 32767, -32768}) {
    SCOPED_TRACE(n);
    RecordingPanel panel("previous\r\ntext");
    ShowTopic(static_cast<std::int16_t>(n), panel);
    EXPECT_EQ(panel.text, "previous\r\ntext");
    // The text alone would not reveal a set that wrote the same words again; the empty record
    // does.
    EXPECT_TRUE(panel.calls.empty());
  }
}

}  // namespace
}  // namespace lumivex
