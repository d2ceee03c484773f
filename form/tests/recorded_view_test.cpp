// SPDX-License-Identifier: GPL-3.0-or-later
// The recorded view of a face whose boxes cannot wait, and the JSON of its
// steps.
#include "form/recorded_view.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "calc/stored_real.h"
#include "form/json.h"

namespace lumivex::form {
namespace {

using Op = Step::Op;

// Runs the steps through WriteSteps into a string, so one comparison covers their order, their
// fields and the separators between them.
std::string Json(std::span<const Step> steps) {
  std::ostringstream out;
  WriteSteps(out, steps);
  return out.str();
}

// A warning, then the eight outputs: replayed in this order, the message
// shows before any output changes.
TEST(RecordedView, CalculationStepsInOrder) {
  SetUpFloatingPoint();
  RecordedView view;
  Form1Logic logic(view, "lumivex.html");
  // The first entry is spelled as a std::pair to fix the element type; the bare braces after it
  // convert to that type and could not be deduced alone.
  for (const auto& [control, text] : {std::pair{"Edit1", "1000"},
                                      {"Edit2", "100"},
                                      {"ComboBox2", "mm"},
                                      {"Edit3", "2"},
                                      {"ComboBox1", "30 until 50"}})
    view.SetInput(control, text);
  logic.Click("BitBtn1");
  const std::vector<Step> steps = view.TakeSteps();
  // An ASSERT, because the lines below index up to steps[8] and would read past the end of a
  // shorter list.
  ASSERT_EQ(steps.size(), 9u);
  EXPECT_EQ(steps[0], (Step{.op = Op::ShowMessage,
                            .caption = "lumivex.html",
                            .text = "That high magnification is not useful"}));
  // Step 0 is the message, so output i sits at step i + 1.
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(steps[i + 1].op, Op::SetControlText);
    EXPECT_EQ(steps[i + 1].control, kOutputs[i]);
  }
  // Step 4 is output kOutputs[3]: 1000 in Edit1 over 2 in Edit3 gives 500, padded to six
  // characters before the x.
  EXPECT_EQ(steps[4].text, "   500x");
  EXPECT_TRUE(view.TakeSteps().empty());  // taken

  // 1e38 alone still fits a stored value, which ends near 1.7e38, but 25.4 times it does not. The
  // other inputs keep their texts from above.
  view.SetInput("Edit2", "1e38");
  view.SetInput("ComboBox2", "inch");
  // The overflow must arrive as one recorded step, with no output changed and no exception leaving
  // the click.
  logic.BitBtn1Click();
  EXPECT_EQ(Json(view.TakeSteps()),
            "[{\"op\": \"reportFailure\", \"caption\": \"lumivex\", \"text\": "
            "\"Überlauf bei Gleitkomma-Operation.\"}]");
}

TEST(RecordedView, StartUpHintsAndTopics) {
  RecordedView view;
  Form1Logic logic(view, "lumivex.html");
  logic.SpeedButton10Click();
  // Each step writes just the field it uses: a number for the pause, a text for the colour, a flag
  // for the switches.
  EXPECT_EQ(Json(view.TakeSteps()),
            "[{\"op\": \"setHintPause\", \"number\": 2000}, "
            "{\"op\": \"setHintColour\", \"text\": \"#FF00FF\"}, "
            "{\"op\": \"setApplicationHints\", \"on\": true}, "
            "{\"op\": \"setWindowShowHint\", \"on\": true}, "
            "{\"op\": \"setMemoText\", \"text\": \"Welcome to Lumivex 1.1e \"}]");
  logic.Click("SpeedButton2");
  EXPECT_EQ(Json(view.TakeSteps()),
            "[{\"op\": \"setMemoText\", \"text\": \"Aperture relation\"}, "
            "{\"op\": \"appendMemoLine\", \"text\": \" \"}, "
            "{\"op\": \"appendMemoLine\", \"text\": \"This is the relation between objective "
            "diameter\"}, {\"op\": \"appendMemoLine\", \"text\": \"and focal length. \"}]");
  // The check mark the view holds follows the steps: two clicks of "Hints"
  // switch off and on again.
  logic.Hints1Click();
  // Both clicks run before any step is taken, so the second one depends on the check mark the
  // first has set in the view.
  logic.Hints1Click();
  EXPECT_EQ(Json(view.TakeSteps()),
            "[{\"op\": \"setApplicationHints\", \"on\": false}, "
            "{\"op\": \"setWindowShowHint\", \"on\": false}, "
            "{\"op\": \"setHints1Checked\", \"on\": false}, "
            "{\"op\": \"setApplicationHints\", \"on\": true}, "
            "{\"op\": \"setWindowShowHint\", \"on\": true}, "
            "{\"op\": \"setHints1Checked\", \"on\": true}]");
  logic.Click("Beenden1");
  EXPECT_EQ(Json(view.TakeSteps()), "[{\"op\": \"close\"}]");
}

TEST(Json, Strings) {
  // The control bytes need an explicit length, as the leading 0 byte would end a plain literal.
  // Each invalid byte becomes its own U+FFFD (EF BF BD): two for the overlong pair, three for the
  // surrogate.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"plain", "\"plain\""},
      {"Erläuterung", "\"Erläuterung\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\r\n\t", "\"\\r\\n\\t\""},
      {std::string_view("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\\u007f\""},
      {"\xF0\x9F\x94\xAD", "\"\xF0\x9F\x94\xAD\""},                  // a telescope, four bytes
      {"a\xFFz", "\"a\xEF\xBF\xBDz\""},                              // a stray byte
      {"\xC3", "\"\xEF\xBF\xBD\""},                                  // cut short
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
  };
  for (const auto& [text, expected] : cases) {
    std::ostringstream out;
    json::String(out, text);
    EXPECT_EQ(out.str(), expected) << text;
  }
}

}  // namespace
}  // namespace lumivex::form
