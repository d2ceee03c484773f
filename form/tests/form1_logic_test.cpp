// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers through a view that records every call.
#include "form/form1_logic.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calc/stored_real.h"

namespace lumivex::form {
namespace {

// Runs Form1Logic against a view held in memory and checks the calls, texts and switches it leaves
// behind. RecordingView keeps most changes as one-line strings in calls, in order, while the
// panel's text goes to memo alone. The fixture prepares floating point, fills the input controls
// through Inputs and reads the results through Outputs. The ApplicationTitle tests check the title
// and caption rules on plain functions, and finally through a thrown error.
class RecordingView final : public View, public TopicPanel {
 public:
  // Holds the inputs a test sets as well as the outputs a handler writes, so ControlText reads
  // back what SetControlText stored.
  std::map<std::string, std::string, std::less<>> texts;
  std::vector<std::string> calls;
  // A start text that no test expects, so a handler that leaves the panel alone is noticed.
  std::string memo = "HilfeMemo";
  bool hints1 = true;
  bool applicationHints = true;
  bool windowShowHint = false;

  std::string ControlText(std::string_view control) const override {
    const auto found = texts.find(control);
    return found == texts.end() ? std::string() : found->second;
  }
  void SetControlText(std::string_view control, std::string_view text) override {
    texts[std::string(control)] = text;
    Record("SetControlText", control, text);
  }
  void ShowMessage(std::string_view caption, std::string_view text) override {
    Record("ShowMessage", caption, text);
  }
  void ReportFailure(std::string_view caption, std::string_view text) override {
    Record("ReportFailure", caption, text);
  }
  void SetHintPause(int milliseconds) override {
    Record("SetHintPause", std::to_string(milliseconds));
  }
  void SetHintColour(Colour c) override {
    Record("SetHintColour",
           std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue));
  }
  void SetApplicationHints(bool on) override {
    applicationHints = on;
    Record("SetApplicationHints", on ? "on" : "off");
  }
  void SetWindowShowHint(bool on) override {
    windowShowHint = on;
    Record("SetWindowShowHint", on ? "on" : "off");
  }
  bool Hints1Checked() const override { return hints1; }
  void SetHints1Checked(bool checked) override {
    hints1 = checked;
    Record("SetHints1Checked", checked ? "on" : "off");
  }
  void Close() override { Record("Close"); }
  TopicPanel& Memo() override { return *this; }
  // Panel changes are left out of calls; the tests that expect an exact call list, or an empty
  // one, rely on this.
  void SetText(std::string_view text) override { memo = text; }
  void AppendLine(std::string_view line) override { memo.append("\r\n").append(line); }

 private:
  // Builds "what", "what a" or "what a | b". An empty last argument leaves no trace:
  // SetControlText with an empty text for Edit4 is recorded as "SetControlText Edit4", without the
  // bar.
  void Record(std::string_view what, std::string_view a = {}, std::string_view b = {}) {
    std::string call(what);
    if (!a.empty() || !b.empty()) call += " " + std::string(a);
    if (!b.empty()) call += " | " + std::string(b);
    calls.push_back(call);
  }
};

class Form1LogicTest : public ::testing::Test {
 protected:
  // Runs before each test body but after view and logic have been constructed.
  void SetUp() override { SetUpFloatingPoint(); }

  void Inputs(std::string focal, std::string diameter, std::string unit, std::string eyepiece,
              std::string age) {
    view.texts["Edit1"] = focal;
    view.texts["Edit2"] = diameter;
    view.texts["ComboBox2"] = unit;
    view.texts["Edit3"] = eyepiece;
    view.texts["ComboBox1"] = age;
  }
  std::vector<std::string> Outputs() const {
    std::vector<std::string> out;
    for (std::string_view name : kOutputs) out.push_back(view.ControlText(name));
    return out;
  }

  // Must stay declared before logic, which is initialised with a reference to it; members are
  // built in declaration order.
  RecordingView view;
  Form1Logic logic{view, "LumiVex.EXE"};
};

TEST_F(Form1LogicTest, StartUpHandlerInOrder) {
  logic.SpeedButton10Click();
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"SetHintPause 2000", "SetHintColour 255,0,255",
                                      "SetApplicationHints on", "SetWindowShowHint on"}));
  EXPECT_EQ(view.memo, "Welcome to Lumivex 1.1e ");
  EXPECT_TRUE(view.hints1);  // left as it was
}

// "Hints" follows its check mark alone; SpeedButton10 while hints are off
// switches them on and leaves the mark off, so the next "Hints" sets the
// mark and leaves hints on, and only the one after switches them off.
TEST_F(Form1LogicTest, HintSwitchRules) {
  logic.SpeedButton10Click();
  view.calls.clear();
  // The mark starts checked and the start-up handler leaves it so, hence this first click switches
  // everything off.
  logic.Hints1Click();
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"SetApplicationHints off", "SetWindowShowHint off",
                                      "SetHints1Checked off"}));
  logic.Click("SpeedButton10");
  EXPECT_TRUE(view.applicationHints);
  EXPECT_TRUE(view.windowShowHint);
  EXPECT_FALSE(view.hints1);
  logic.Hints1Click();
  EXPECT_TRUE(view.applicationHints);
  EXPECT_TRUE(view.windowShowHint);
  EXPECT_TRUE(view.hints1);
  logic.Click("Hints1");
  EXPECT_FALSE(view.applicationHints);
  EXPECT_FALSE(view.windowShowHint);
  EXPECT_FALSE(view.hints1);
}

TEST_F(Form1LogicTest, ExplanationButtonsShowTheirTopics) {
  // Topic 4 is shown first and topic 2 twice, by name and directly. The exact match below proves
  // that each click replaces the panel's text instead of adding to it.
  logic.Click("SpeedButton4");
  logic.Click("SpeedButton2");
  logic.SpeedButton2Click();
  EXPECT_EQ(view.memo,
            "Aperture relation\r\n \r\nThis is the relation between objective diameter\r\n"
            "and focal length. ");
  for (int topic = 1; topic <= 9; ++topic) {
    ASSERT_TRUE(logic.Click("SpeedButton" + std::to_string(topic)));
    // The button's number is its row in TopicTable, and the row's first entry is the title line.
    // Were there no line break, find would give npos and the whole memo would be compared.
    EXPECT_EQ(view.memo.substr(0, view.memo.find('\r')),
              TopicTable[static_cast<std::size_t>(topic)][0]);
  }
  EXPECT_TRUE(view.calls.empty());  // nothing but the panel
  logic.Click("SpeedButton10");
  EXPECT_EQ(view.memo, "Welcome to Lumivex 1.1e ");
}

TEST_F(Form1LogicTest, ClickByName) {
  EXPECT_TRUE(logic.Click("BitBtn2"));
  EXPECT_TRUE(logic.Click("Beenden1"));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"Close", "Close"}));
  // Names that exist but cannot be clicked, an unknown button and the empty name are all refused;
  // the unchanged count below shows that they also made no call.
  for (std::string_view other : {"Edit1", "Label2", "GroupBox1", "SpeedButton11", "", "Form1"})
    EXPECT_FALSE(logic.Click(other)) << other;
  EXPECT_EQ(view.calls.size(), 2u);
}

// A completed calculation writes the eight outputs, in order, after its
// messages; one that stops after a message writes none.
TEST_F(Form1LogicTest, CalculationWritesTheOutputsOnlyWhenCompleted) {
  Inputs("1000", "100", "mm", "25", "30 until 50");
  logic.BitBtn1Click();
  // With a focal length of 1000, a diameter of 100 and an eyepiece of 25, the ratio is 1000 / 100
  // = 10.0 and the magnification 1000 / 25 = 40x. The leading blanks are part of the expected
  // texts.
  EXPECT_EQ(Outputs(),
            (std::vector<std::string>{"1 :  10.0", "   100x", "   200x", "    40x", "   2.5 mm",
                                      "   1.2\"", "  12.5 mag", "   400x"}));
  ASSERT_EQ(view.calls.size(), 8u);
  // rfind with position 0 can match only at the start, so this is a prefix test. The bar in the
  // prefix also demands a text that is not empty.
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(view.calls[i].rfind("SetControlText " + std::string(kOutputs[i]) + " | ", 0), 0u);

  // Kept from the completed run, so the stopped run is shown to leave old results standing rather
  // than clear them.
  const std::vector<std::string> before = Outputs();
  view.calls.clear();
  Inputs("", "", "mm", "", "30 until 50");
  logic.BitBtn1Click();
  EXPECT_EQ(Outputs(), before);
  ASSERT_FALSE(view.calls.empty());
  for (const std::string& call : view.calls)
    EXPECT_EQ(call.rfind("ShowMessage LumiVex.EXE | ", 0), 0u) << call;
}

// Messages come before the outputs they go with: a face may hold back the
// calls after a message and replay them once the box is closed.
TEST_F(Form1LogicTest, WarningsComeBeforeTheOutputs) {
  Inputs("1000", "100", "mm", "2", "30 until 50");  // 500x: more than 200x is of use
  logic.BitBtn1Click();
  // One message and eight outputs; the loop below therefore compares call i with output i - 1.
  ASSERT_EQ(view.calls.size(), 9u);
  EXPECT_EQ(view.calls[0], "ShowMessage LumiVex.EXE | That high magnification is not useful");
  for (std::size_t i = 1; i < 9; ++i)
    EXPECT_TRUE(view.calls[i].starts_with("SetControlText " + std::string(kOutputs[i - 1])))
        << view.calls[i];
  EXPECT_EQ(view.texts["Edit7"], "   500x");
}

// 1e38 inches overflow: the report carries the title and the message with
// its full stop; no output changes.
TEST_F(Form1LogicTest, FailureReport) {
  Inputs("1000", "1e38", "inch", "25", "30 until 50");
  logic.BitBtn1Click();
  ASSERT_EQ(view.calls.size(), 1u);
  EXPECT_EQ(view.calls[0], "ReportFailure Lumivex | Überlauf bei Gleitkomma-Operation.");
  // The fixture is new for each test, so outputs that were never written read as eight empty
  // strings.
  EXPECT_EQ(Outputs(), std::vector<std::string>(8));
}

TEST(ApplicationTitle, Rule) {
  // The title ends before the first dot, so "LumiVex.GuiTests.bin" gives "Lumivex" and ".lumivex"
  // gives nothing. The first character keeps its case and the later ones become lower case, beyond
  // ASCII too. The stray-byte literals are split because a B right after \xFF would be read as
  // another hex digit.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"lumivex", "lumivex"},
      {"LUMIVEX", "Lumivex"},
      {"lumiVEX", "lumivex"},
      {"LumiVex.GuiTests.bin", "Lumivex"},
      {"ÄRGER.EXE", "Ärger"},
      {"ÖLÜBERSICHT", "Ölübersicht"},
      {"ŁÓDŹ", "Łódź"},
      {"ΑΣΤΡΟ.EXE", "Αστρο"},
      {"ТЕЛЕСКОП", "Телескоп"},
      {".lumivex", ""},
      {"", ""},
      {"\xF0\x9D\x94\xB8\xF0\x9D\x94\xB8", "\xF0\x9D\x94\xB8\xF0\x9D\x94\xB8"},
      {"A\xFF"
       "B",
       "A\xFF"
       "b"},  // a stray byte stays as it is
  };
  for (const auto& [file, title] : cases) EXPECT_EQ(ApplicationTitle(file), title) << file;
}

TEST(ApplicationTitle, ReportCaptionCutTo63Characters) {
  const std::string wide = "\xF0\x9D\x94\xB8";  // four bytes, one character
  std::string wide64;
  for (int i = 0; i < 64; ++i) wide64 += wide;
  // The limit counts characters, not bytes: 64 characters of four bytes are cut to 63, which is
  // 252 bytes. A cut at 63 bytes would split a character.
  EXPECT_EQ(ReportCaption(wide64), wide64.substr(0, 63 * 4));
  EXPECT_EQ(ReportCaption(std::string(62, 'a')), std::string(62, 'a'));
  EXPECT_EQ(ReportCaption(std::string(64, 'a')), std::string(63, 'a'));
  // Ä takes two bytes but counts once, so 62 letters still fit after it.
  EXPECT_EQ(ReportCaption("Ä" + std::string(70, 'a')), "Ä" + std::string(62, 'a'));
  EXPECT_EQ(ReportText("Überlauf bei Gleitkomma-Operation"), "Überlauf bei Gleitkomma-Operation.");

  RecordingView view;
  Form1Logic logic(view, std::string(100, 'X') + ".EXE");
  // The title itself keeps all 100 characters; only the caption of the report is cut.
  EXPECT_EQ(logic.Title(), "X" + std::string(99, 'x'));
  // Handle has to catch the exception and turn it into a report; if it escaped, the test would
  // fail here.
  logic.Handle([] { throw EOverflow(); });
  ASSERT_EQ(view.calls.size(), 1u);
  // One X and 62 x make the 63 characters that are left of the title.
  EXPECT_EQ(view.calls[0],
            "ReportFailure X" + std::string(62, 'x') + " | Überlauf bei Gleitkomma-Operation.");
}

}  // namespace
}  // namespace lumivex::form
