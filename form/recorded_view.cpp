// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/recorded_view.h"

#include <utility>

#include "form/json.h"
#include "form/text.h"

namespace lumivex::form {

// Texts go in through SetInput and come out through ControlText, while the setters, messages and
// Close append to steps_, which TakeSteps hands over and WriteSteps turns into JSON. The two
// stores do not meet: a recorded SetControlText leaves inputs_ as it was, so a later read still
// returns the text the face gave. An input stays until it is set again, and setting a control
// twice keeps the later text.
void RecordedView::SetInput(std::string_view control, std::string_view text) {
  inputs_.insert_or_assign(std::string(control), std::string(text));
}

// The exchange leaves steps_ empty, so a step is handed over only once and a second call with
// nothing recorded in between returns an empty vector.
std::vector<Step> RecordedView::TakeSteps() { return std::exchange(steps_, {}); }

std::string RecordedView::ControlText(std::string_view control) const {
  // The map's transparent comparison finds a string_view without building a string. A control that
  // was never set reads as empty text, just like one set to "".
  const auto found = inputs_.find(control);
  return found == inputs_.end() ? std::string() : found->second;
}

void RecordedView::SetControlText(std::string_view control, std::string_view text) {
  steps_.push_back(
      {.op = Step::Op::SetControlText, .control = std::string(control), .text = std::string(text)});
}

void RecordedView::ShowMessage(std::string_view caption, std::string_view text) {
  steps_.push_back(
      {.op = Step::Op::ShowMessage, .caption = std::string(caption), .text = std::string(text)});
}

void RecordedView::ReportFailure(std::string_view caption, std::string_view text) {
  steps_.push_back(
      {.op = Step::Op::ReportFailure, .caption = std::string(caption), .text = std::string(text)});
}

void RecordedView::SetHintPause(int milliseconds) {
  steps_.push_back({.op = Step::Op::SetHintPause, .number = milliseconds});
}

void RecordedView::SetHintColour(Colour c) {
  steps_.push_back({.op = Step::Op::SetHintColour, .text = ColourText(c)});
}

void RecordedView::SetApplicationHints(bool on) {
  steps_.push_back({.op = Step::Op::SetApplicationHints, .on = on});
}

void RecordedView::SetWindowShowHint(bool on) {
  steps_.push_back({.op = Step::Op::SetWindowShowHint, .on = on});
}

void RecordedView::SetHints1Checked(bool checked) {
  // The mark changes here at once, not when the face replays the step, so a handler that asks
  // Hints1Checked before then already sees the new state.
  hints1_ = checked;
  steps_.push_back({.op = Step::Op::SetHints1Checked, .on = checked});
}

void RecordedView::Close() { steps_.push_back({.op = Step::Op::Close}); }

void RecordedView::SetText(std::string_view text) {
  steps_.push_back({.op = Step::Op::SetMemoText, .text = std::string(text)});
}

void RecordedView::AppendLine(std::string_view line) {
  steps_.push_back({.op = Step::Op::AppendMemoLine, .text = std::string(line)});
}

void WriteSteps(std::string& text, std::span<const Step> steps) {
  json::Out out(text);
  using Op = Step::Op;
  out << '[';
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    // The comma goes before each object but the first, so an empty span gives "[]".
    out << (i > 0 ? ", " : "") << "{\"op\": ";
    json::String(out, OpName(step.op));
    // Each case writes just the fields that its operation uses, so a pause of 2000 ends in
    // "number": 2000 and has no text. A new operation needs a case here, or its object carries the
    // name alone.
    switch (step.op) {
      case Op::SetControlText:
        out << ", \"control\": ";
        json::String(out, step.control);
        out << ", \"text\": ";
        json::String(out, step.text);
        break;
      case Op::ShowMessage:
      case Op::ReportFailure:
        out << ", \"caption\": ";
        json::String(out, step.caption);
        out << ", \"text\": ";
        json::String(out, step.text);
        break;
      case Op::SetHintPause:
        out << ", \"number\": " << step.number;
        break;
      case Op::SetHintColour:
      case Op::SetMemoText:
      case Op::AppendMemoLine:
        out << ", \"text\": ";
        json::String(out, step.text);
        break;
      case Op::SetApplicationHints:
      case Op::SetWindowShowHint:
      case Op::SetHints1Checked:
        out << ", \"on\": " << (step.on ? "true" : "false");
        break;
      case Op::Close:
        break;
    }
    out << '}';
  }
  out << ']';
}

}  // namespace lumivex::form
