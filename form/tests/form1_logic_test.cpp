// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers, run by the actions that the layout binds to its
// events, through the recorded view that the page uses as well.
#include "form/form1_logic.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calc/stored_real.h"
#include "form/recorded_view.h"

namespace lumivex::form {
namespace {

using Op = Step::Op;

// What a face shows once it has replayed the steps in order.
struct Shown {
  std::map<std::string, std::string, std::less<>> texts;
  std::string memo = "HilfeMemo";
  bool applicationHints = true;
  bool windowShowHint = false;
  bool hints1 = true;

  void Replay(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      switch (step.op) {
        case Op::SetControlText: texts[step.control] = step.text; break;
        case Op::SetMemoText: memo = step.text; break;
        case Op::AppendMemoLine: memo += "\r\n" + step.text; break;
        case Op::SetApplicationHints: applicationHints = step.on; break;
        case Op::SetWindowShowHint: windowShowHint = step.on; break;
        case Op::SetHints1Checked: hints1 = step.on; break;
        default: break;
      }
    }
  }
};

class Form1LogicTest : public ::testing::Test {
 protected:
  // Runs before each test body but after view and logic have been constructed.
  void SetUp() override { SetUpFloatingPoint(); }

  void Inputs(std::string focal, std::string diameter, std::string unit, std::string eyepiece,
              std::string age) {
    view.SetInput("Edit1", focal);
    view.SetInput("Edit2", diameter);
    view.SetInput("ComboBox2", unit);
    view.SetInput("Edit3", eyepiece);
    view.SetInput("ComboBox1", age);
  }
  // The steps of one handler, replayed on `shown`.
  std::vector<Step> Run(Action action) {
    logic.Run(action);
    std::vector<Step> steps = view.TakeSteps();
    shown.Replay(steps);
    return steps;
  }
  std::vector<Step> Click(std::string_view name) { return Run(ClickAction(name)); }
  std::vector<std::string> Outputs() {
    std::vector<std::string> out;
    for (std::string_view name : kOutputs) out.push_back(shown.texts[std::string(name)]);
    return out;
  }

  RecordedView view;
  Form1Logic logic{view, "LumiVex.EXE"};
  Shown shown;
};

TEST_F(Form1LogicTest, StartUpHandlerInOrder) {
  EXPECT_EQ(kWindow.onCreate, Action::SpeedButton10Click);
  EXPECT_EQ(Run(kWindow.onCreate),
            (std::vector<Step>{{.op = Op::SetHintPause, .number = 2000},
                               {.op = Op::SetHintColour, .text = "#FF00FF"},
                               {.op = Op::SetApplicationHints, .on = true},
                               {.op = Op::SetWindowShowHint, .on = true},
                               {.op = Op::SetMemoText, .text = "Welcome to Lumivex 1.1e "}}));
  EXPECT_TRUE(shown.hints1);  // left as it was
}

// "Hints" follows its check mark alone; SpeedButton10 while hints are off
// switches them on and leaves the mark off, so the next "Hints" sets the
// mark and leaves hints on, and only the one after switches them off.
TEST_F(Form1LogicTest, HintSwitchRules) {
  Run(kWindow.onCreate);
  EXPECT_EQ(Click("Hints1"), (std::vector<Step>{{.op = Op::SetApplicationHints, .on = false},
                                                {.op = Op::SetWindowShowHint, .on = false},
                                                {.op = Op::SetHints1Checked, .on = false}}));
  Click("SpeedButton10");
  EXPECT_TRUE(shown.applicationHints);
  EXPECT_TRUE(shown.windowShowHint);
  EXPECT_FALSE(shown.hints1);
  Click("Hints1");
  EXPECT_TRUE(shown.applicationHints);
  EXPECT_TRUE(shown.windowShowHint);
  EXPECT_TRUE(shown.hints1);
  Click("Hints1");
  EXPECT_FALSE(shown.applicationHints);
  EXPECT_FALSE(shown.windowShowHint);
  EXPECT_FALSE(shown.hints1);
}

// Each explanation button's handler shows the topic the layout gives the
// button, and nothing but the panel changes; twice shows it once.
TEST_F(Form1LogicTest, ExplanationButtonsShowTheirTopics) {
  int buttons = 0;
  for (const Control& c : kControls) {
    if (c.kind != Kind::SpeedButton || c.topic < 1) continue;
    ++buttons;
    shown.memo.clear();
    Click(c.name);
    const std::vector<Step> steps = Click(c.name);
    std::string topic;
    for (const std::string_view line : TopicTable[static_cast<std::size_t>(c.topic)])
      topic += (topic.empty() ? "" : "\r\n") + std::string(line);
    EXPECT_EQ(shown.memo, topic) << c.name;
    for (const Step& step : steps)
      EXPECT_TRUE(step.op == Op::SetMemoText || step.op == Op::AppendMemoLine) << c.name;
  }
  EXPECT_EQ(buttons, 9);
  Click("SpeedButton2");
  EXPECT_EQ(shown.memo,
            "Aperture relation\r\n \r\nThis is the relation between objective diameter\r\n"
            "and focal length. ");
  Click("SpeedButton10");
  EXPECT_EQ(shown.memo, "Welcome to Lumivex 1.1e ");
}

// Every clickable's handler is named after the control and the event; a
// name that nothing clickable carries runs nothing.
TEST_F(Form1LogicTest, ClickByName) {
  EXPECT_EQ(kClickables.size(), 14u);  // ten speed buttons, two commands, two menu items
  for (const Clickable& clickable : kClickables) {
    const Form1Logic::Handler* handler = Form1Logic::HandlerOf(clickable.onClick);
    ASSERT_NE(handler, nullptr) << clickable.name;
    EXPECT_EQ(handler->name, std::string(clickable.name) + "Click");
  }
  EXPECT_EQ(Form1Logic::HandlerOf(Action::None), nullptr);
  EXPECT_EQ(Click("BitBtn2"), (std::vector<Step>{{.op = Op::Close}}));
  EXPECT_EQ(Click("Beenden1"), (std::vector<Step>{{.op = Op::Close}}));
  for (std::string_view other :
       {"Edit1", "Label2", "GroupBox1", "Teleskop1", "MainMenu1", "SpeedButton11", "", "Form1"}) {
    EXPECT_EQ(ClickAction(other), Action::None) << other;
    EXPECT_TRUE(Click(other).empty()) << other;
  }
}

// The texts the handlers read are the calculation's five inputs; only
// "Calculate!" reads any.
TEST_F(Form1LogicTest, TextsRead) {
  EXPECT_EQ(Form1Logic::TextsRead(),
            (std::vector<std::string_view>{"Edit1", "Edit2", "ComboBox2", "Edit3", "ComboBox1"}));
  for (const Clickable& clickable : kClickables)
    EXPECT_EQ(Form1Logic::HandlerOf(clickable.onClick)->reads.empty(),
              clickable.onClick != Action::BitBtn1Click)
        << clickable.name;
}

// A completed calculation writes the eight outputs, in order, after its
// messages; one that stops after a message writes none.
TEST_F(Form1LogicTest, CalculationWritesTheOutputsOnlyWhenCompleted) {
  Inputs("1000", "100", "mm", "25", "30 until 50");
  std::vector<Step> steps = Click("BitBtn1");
  EXPECT_EQ(Outputs(),
            (std::vector<std::string>{"1 :  10.0", "   100x", "   200x", "    40x", "   2.5 mm",
                                      "   1.2\"", "  12.5 mag", "   400x"}));
  ASSERT_EQ(steps.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(steps[i].op, Op::SetControlText);
    EXPECT_EQ(steps[i].control, kOutputs[i]);
  }

  const std::vector<std::string> before = Outputs();
  Inputs("", "", "mm", "", "30 until 50");
  steps = Click("BitBtn1");
  EXPECT_EQ(Outputs(), before);
  ASSERT_FALSE(steps.empty());
  for (const Step& step : steps) {
    EXPECT_EQ(step.op, Op::ShowMessage);
    EXPECT_EQ(step.caption, "LumiVex.EXE");
  }
}

// Messages come before the outputs they go with: a face may hold back the
// steps after a message and replay them once the box is closed.
TEST_F(Form1LogicTest, WarningsComeBeforeTheOutputs) {
  Inputs("1000", "100", "mm", "2", "30 until 50");  // 500x: more than 200x is of use
  const std::vector<Step> steps = Click("BitBtn1");
  ASSERT_EQ(steps.size(), 9u);
  EXPECT_EQ(steps[0], (Step{.op = Op::ShowMessage,
                            .caption = "LumiVex.EXE",
                            .text = "That high magnification is not useful"}));
  for (std::size_t i = 1; i < 9; ++i) EXPECT_EQ(steps[i].control, kOutputs[i - 1]);
  EXPECT_EQ(shown.texts["Edit7"], "   500x");
}

// 1e38 inches overflow: the report carries the title and the message with
// its full stop; no output changes.
TEST_F(Form1LogicTest, FailureReport) {
  Inputs("1000", "1e38", "inch", "25", "30 until 50");
  EXPECT_EQ(Click("BitBtn1"), (std::vector<Step>{{.op = Op::ReportFailure,
                                                  .caption = "Lumivex",
                                                  .text = "Überlauf bei Gleitkomma-Operation."}}));
  EXPECT_EQ(Outputs(), std::vector<std::string>(8));
}

// Any failure that leaves a handler is reported with the title cut to 63
// characters.
TEST(Form1Logic, ReportCaptionCutTo63Characters) {
  RecordedView view;
  Form1Logic logic(view, std::string(100, 'X') + ".EXE");
  EXPECT_EQ(logic.Title(), "X" + std::string(99, 'x'));
  logic.Handle([] { throw EOverflow(); });
  EXPECT_EQ(view.TakeSteps(), (std::vector<Step>{{.op = Op::ReportFailure,
                                                  .caption = "X" + std::string(62, 'x'),
                                                  .text = "Überlauf bei Gleitkomma-Operation."}}));
}

}  // namespace
}  // namespace lumivex::form
