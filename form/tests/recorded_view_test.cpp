// SPDX-License-Identifier: GPL-3.0-or-later
// The recorded view of a face whose boxes cannot wait, and the JSON of its
// steps.
#include "form/recorded_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "calc/stored_real.h"
#include "form/json.h"

namespace lumivex::form {
namespace {

using Op = Step::Op;

std::string Json(std::span<const Step> steps) {
  std::string out;
  WriteSteps(out, steps);
  return out;
}

// The JSON of every kind of step, as the page replays them: each with the
// fields its operation uses.
TEST(RecordedView, StepsAsJson) {
  SetUpFloatingPoint();
  RecordedView view;
  Form1Logic logic(view, "lumivex.html");
  for (const auto& [control, text] : {std::pair{"Edit1", "1000"},
                                      {"Edit2", "100"},
                                      {"ComboBox2", "mm"},
                                      {"Edit3", "2"},
                                      {"ComboBox1", "30 until 50"}})
    view.SetInput(control, text);
  logic.Run(Action::BitBtn1Click);
  const std::string calculated = Json(view.TakeSteps());
  EXPECT_TRUE(calculated.starts_with(
      "[{\"op\": \"showMessage\", \"caption\": \"lumivex.html\", \"text\": "
      "\"That high magnification is not useful\"}, "
      "{\"op\": \"setControlText\", \"control\": \"Edit4\", \"text\": \"1 :  10.0\"}, "))
      << calculated;
  EXPECT_TRUE(view.TakeSteps().empty());  // taken

  view.SetInput("Edit2", "1e38");
  view.SetInput("ComboBox2", "inch");
  logic.Run(Action::BitBtn1Click);
  EXPECT_EQ(Json(view.TakeSteps()),
            "[{\"op\": \"reportFailure\", \"caption\": \"lumivex\", \"text\": "
            "\"Überlauf bei Gleitkomma-Operation.\"}]");
}

TEST(RecordedView, StartUpHintsAndTopics) {
  RecordedView view;
  Form1Logic logic(view, "lumivex.html");
  logic.Run(kWindow.onCreate);
  EXPECT_EQ(Json(view.TakeSteps()),
            "[{\"op\": \"setHintPause\", \"number\": 2000}, "
            "{\"op\": \"setHintColour\", \"text\": \"#FF00FF\"}, "
            "{\"op\": \"setApplicationHints\", \"on\": true}, "
            "{\"op\": \"setWindowShowHint\", \"on\": true}, "
            "{\"op\": \"setMemoText\", \"text\": \"Welcome to Lumivex 1.1e \"}]");
  logic.Run(ClickAction("SpeedButton2"));
  EXPECT_EQ(Json(view.TakeSteps()),
            "[{\"op\": \"setMemoText\", \"text\": \"Aperture relation\"}, "
            "{\"op\": \"appendMemoLine\", \"text\": \" \"}, "
            "{\"op\": \"appendMemoLine\", \"text\": \"This is the relation between objective "
            "diameter\"}, {\"op\": \"appendMemoLine\", \"text\": \"and focal length. \"}]");
  // The check mark the view holds follows the steps: two clicks of "Hints"
  // switch off and on again.
  logic.Run(Action::Hints1Click);
  logic.Run(Action::Hints1Click);
  EXPECT_EQ(Json(view.TakeSteps()),
            "[{\"op\": \"setApplicationHints\", \"on\": false}, "
            "{\"op\": \"setWindowShowHint\", \"on\": false}, "
            "{\"op\": \"setHints1Checked\", \"on\": false}, "
            "{\"op\": \"setApplicationHints\", \"on\": true}, "
            "{\"op\": \"setWindowShowHint\", \"on\": true}, "
            "{\"op\": \"setHints1Checked\", \"on\": true}]");
  logic.Run(ClickAction("Beenden1"));
  EXPECT_EQ(Json(view.TakeSteps()), "[{\"op\": \"close\"}]");
}

// Each operation has a name of its own.
TEST(RecordedView, OperationNames) {
  std::set<std::string_view> names(kOpNames.begin(), kOpNames.end());
  EXPECT_EQ(names.size(), kOpNames.size());
  EXPECT_FALSE(names.contains(""));
}

TEST(Json, Strings) {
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
    std::string out;
    json::Out writer(out);
    json::String(writer, text);
    EXPECT_EQ(out, expected) << text;
  }
}

// Whole numbers in decimal, signs and the extremes included; texts and
// characters as they are.
TEST(Json, Numbers) {
  std::string out;
  json::Out writer(out);
  writer << 0 << ' ' << -7 << ' ' << 2000 << ' ' << std::numeric_limits<int>::min() << ' '
         << std::numeric_limits<std::uint64_t>::max() << ", " << std::string_view("end");
  EXPECT_EQ(out, "0 -7 2000 -2147483648 18446744073709551615, end");
}

}  // namespace
}  // namespace lumivex::form
