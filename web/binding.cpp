// SPDX-License-Identifier: GPL-3.0-or-later
// The program as the page runs it.  The window's description, its handlers'
// steps and the view that records them are the shared ones (form/); this
// file only lets the page reach them: the page's script draws the
// description, passes each event on by the control's name with the texts
// the handlers read, and replays the steps the handler took, in the JSON
// that the tests read as well.
//
// The page calls the few plain C functions below (web/page/start.js).
// Texts cross as UTF-8 in the program's memory: the page's come with their
// length in bytes, so that any text passes whole; the program's answers are
// NUL-terminated and stay valid until the next call that answers.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/stored_real.h"
#include "form/describe.h"
#include "form/field_keys.h"
#include "form/form1_logic.h"
#include "form/layout.h"
#include "form/recorded_view.h"

namespace {

// The program's file as the page loads it.  Its message boxes carry this
// name, its failure reports the title made from it, as in the window.
constexpr std::string_view kExecutableName = "lumivex";

// The texts the handlers read, in the order of the description's "inputs".
const std::vector<std::string_view>& Inputs() {
  static const std::vector<std::string_view> inputs = lumivex::form::Form1Logic::TextsRead();
  return inputs;
}

// One run of the program.  The handlers run against the shared recorded
// view; the page replays the steps they took, one message box after the
// other, so that it shows what a window with waiting boxes shows.
class Program {
 public:
  Program() : logic_(view_, std::string(kExecutableName)) { lumivex::SetUpFloatingPoint(); }

  // The text of an input as the page shows it when the event comes.
  void SetInput(std::size_t index, std::string_view text) {
    if (index < Inputs().size()) view_.SetInput(Inputs()[index], text);
  }

  // The menu item "Hints1"'s check mark.
  void SetHints1(bool checked) { view_.SetHints1(checked); }

  // Runs the handler and answers the steps it took, as their JSON, which
  // the page parses: one string crosses to the page instead of a call back
  // into it for each step.
  const char* Run(lumivex::form::Action action) {
    logic_.Run(action);
    steps_.clear();
    lumivex::form::WriteSteps(steps_, view_.TakeSteps());
    return steps_.c_str();
  }

 private:
  lumivex::form::RecordedView view_;
  lumivex::form::Form1Logic logic_;
  std::string steps_;
};

}  // namespace

extern "C" {

// The window's whole description as JSON.
EMSCRIPTEN_KEEPALIVE const char* lumivex_description() {
  static const std::string description = [] {
    std::string out;
    lumivex::form::WriteDescription(out);
    return out;
  }();
  return description.c_str();
}

EMSCRIPTEN_KEEPALIVE Program* lumivex_program() { return new Program(); }

// `index`: the place of the input in the description's "inputs".
EMSCRIPTEN_KEEPALIVE void lumivex_set_input(Program* program, int index, const char* text, int length) {
  if (index >= 0 && length >= 0) {
    program->SetInput(static_cast<std::size_t>(index), std::string_view(text, static_cast<std::size_t>(length)));
  }
}

EMSCRIPTEN_KEEPALIVE void lumivex_set_hints1(Program* program, int checked) { program->SetHints1(checked != 0); }

// The window has been built: its creation ends with OnCreate.
EMSCRIPTEN_KEEPALIVE const char* lumivex_create(Program* program) {
  return program->Run(lumivex::form::kWindow.onCreate);
}

// OnClick of the control or menu item of that name.
EMSCRIPTEN_KEEPALIVE const char* lumivex_click(Program* program, const char* name) {
  return program->Run(lumivex::form::ClickAction(name));
}

// The item that a key or a wheel notch (`step`, a name of form::ListStep)
// picks in the combo box `box`, which holds `text`; null where it picks
// none.
EMSCRIPTEN_KEEPALIVE const char* lumivex_step_in_list(const char* box, const char* text, int length,
                                                      const char* step) {
  static std::string picked_item;
  const lumivex::form::Control* const control = lumivex::form::Find(box);
  const auto named = lumivex::form::ListStepNamed(step);
  if (control == nullptr || !named || length < 0) return nullptr;
  const auto picked = lumivex::form::StepInList(
      control->items, std::string_view(text, static_cast<std::size_t>(length)), *named);
  if (!picked) return nullptr;
  picked_item = control->items[*picked];
  return picked_item.c_str();
}

}  // extern "C"
