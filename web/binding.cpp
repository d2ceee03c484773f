// SPDX-License-Identifier: GPL-3.0-or-later
// The program as the page runs it.  The window's description, its handlers'
// steps and the view that records them are the shared ones (form/); this
// file only lets the page reach them: the page's script draws the
// description, passes each event on by the control's name with the texts
// the handlers read, and replays the steps the handler took, in the JSON
// that the tests read as well.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <string_view>
#include <vector>

#include "calc/stored_real.h"
#include "form/describe.h"
#include "form/field_keys.h"
#include "form/form1_logic.h"
#include "form/layout.h"
#include "form/recorded_view.h"
#include "version.h"

namespace {

using emscripten::val;

// The program's file as the page loads it.  Its message boxes carry this
// name, its failure reports the title made from it, as in the window.
constexpr std::string_view kExecutableName = "lumivex";

// The texts the handlers read, as the page shows them when the event comes.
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

  // The window has been built: its creation ends with OnCreate.
  std::string Create(const val& page) {
    Read(page);
    logic_.Run(lumivex::form::kWindow.onCreate);
    return Steps();
  }

  // OnClick of the control or menu item of that name.
  std::string Click(const std::string& name, const val& page) {
    Read(page);
    logic_.Run(lumivex::form::ClickAction(name));
    return Steps();
  }

 private:
  // `page`: the texts of the inputs by control name, and "Hints1", the
  // menu item's check mark.
  void Read(const val& page) {
    for (const std::string_view name : Inputs()) {
      const val text = page[std::string(name)];
      view_.SetInput(name, text.isString() ? text.as<std::string>() : std::string());
    }
    view_.SetHints1(page["Hints1"].as<bool>());
  }

  // The steps taken, as their JSON, which the page parses: one string
  // crosses to the page instead of a call back into it.
  std::string Steps() {
    std::string json;
    lumivex::form::WriteSteps(json, view_.TakeSteps());
    return json;
  }

  lumivex::form::RecordedView view_;
  lumivex::form::Form1Logic logic_;
};

// The window's whole description as JSON.
std::string Description() {
  std::string out;
  lumivex::form::WriteDescription(out);
  return out;
}

// The item that a key or a wheel notch (a name of form::ListStep) picks in
// the combo box of that name, which holds `text`; null where it picks none.
val StepInList(const std::string& box, const std::string& text, const std::string& step) {
  const lumivex::form::Control* const control = lumivex::form::Find(box);
  const auto named = lumivex::form::ListStepNamed(step);
  if (control == nullptr || !named) return val::null();
  const auto picked = lumivex::form::StepInList(control->items, text, *named);
  return picked ? val(std::string(control->items[*picked])) : val::null();
}

}  // namespace

EMSCRIPTEN_BINDINGS(lumivex) {
  emscripten::class_<Program>("Program")
      .constructor<>()
      .function("create", &Program::Create)
      .function("click", &Program::Click);
  emscripten::function("description", &Description);
  emscripten::function("stepInList", &StepInList);
}
