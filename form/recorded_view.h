// SPDX-License-Identifier: GPL-3.0-or-later
// A view for a face whose message boxes cannot wait for the user (the page):
// it answers the handlers' reads from the texts the face gave it and
// records every change as a step, in order.  The face then replays the
// steps: it shows a message and goes on with the steps after it once the
// user has closed the box, so the user sees what a face with waiting boxes
// shows.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form/form1_logic.h"

namespace lumivex::form {

struct Step {
  enum class Op {
    SetControlText,       // control, text
    ShowMessage,          // caption, text
    ReportFailure,        // caption, text
    SetHintPause,         // number (milliseconds)
    SetHintColour,        // text ("#RRGGBB")
    SetApplicationHints,  // on
    SetWindowShowHint,    // on
    SetHints1Checked,     // on
    Close,
    SetMemoText,     // text: replaces the panel's text
    AppendMemoLine,  // text: a line break, then the line
  };
  Op op;
  std::string control = {};
  std::string caption = {};
  std::string text = {};
  int number = 0;
  bool on = false;
  friend bool operator==(const Step&, const Step&) = default;
};

// The operations' names, as the steps' JSON and the description give them,
// in the order of Step::Op.
inline constexpr std::array<std::string_view, 11> kOpNames = {
    "setControlText", "showMessage",         "reportFailure",     "setHintPause",
    "setHintColour",  "setApplicationHints", "setWindowShowHint", "setHints1Checked",
    "close",          "setMemoText",         "appendMemoLine"};
static_assert(kOpNames.size() == static_cast<std::size_t>(Step::Op::AppendMemoLine) + 1);

constexpr std::string_view OpName(Step::Op op) { return kOpNames[static_cast<std::size_t>(op)]; }

class RecordedView final : public View, public TopicPanel {
 public:
  // What the handlers read: a control's text and the check mark of Hints1,
  // as the face shows them when the event arrives.  The check mark follows
  // the recorded steps as well.
  void SetInput(std::string_view control, std::string_view text);
  void SetHints1(bool checked) { hints1_ = checked; }

  // The steps recorded since the last call, in order.
  std::vector<Step> TakeSteps();

  std::string ControlText(std::string_view control) const override;
  void SetControlText(std::string_view control, std::string_view text) override;
  void ShowMessage(std::string_view caption, std::string_view text) override;
  void ReportFailure(std::string_view caption, std::string_view text) override;
  void SetHintPause(int milliseconds) override;
  void SetHintColour(Colour colour) override;
  void SetApplicationHints(bool on) override;
  void SetWindowShowHint(bool on) override;
  bool Hints1Checked() const override { return hints1_; }
  void SetHints1Checked(bool checked) override;
  void Close() override;
  TopicPanel& Memo() override { return *this; }
  void SetText(std::string_view text) override;
  void AppendLine(std::string_view line) override;

 private:
  std::map<std::string, std::string, std::less<>> inputs_;
  bool hints1_ = true;
  std::vector<Step> steps_;
};

// The steps as a JSON array of objects: {"op": ..., and the fields the
// operation uses}; the page replays them from this text.
void WriteSteps(std::string& out, std::span<const Step> steps);

}  // namespace lumivex::form
