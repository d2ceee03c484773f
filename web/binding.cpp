// SPDX-License-Identifier: GPL-3.0-or-later
// The program as the page runs it.  The window's description, its handlers'
// steps and the view that records them are the shared ones (form/); this
// file only lets the page reach them: the page's script draws the
// description, passes each event on by the control's name with the texts
// the handlers read, and replays the steps the handler took.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <sstream>
#include <string>
#include <string_view>

#include "calc/stored_real.h"
#include "form/describe.h"
#include "form/field_keys.h"
#include "form/form1_logic.h"
#include "form/layout.h"
#include "form/recorded_view.h"
#include "version.h"

namespace {

using emscripten::val;
using lumivex::form::Step;

// The program's file as the page loads it.  Its message boxes carry this
// name, its failure reports the title made from it, as in the window.
constexpr std::string_view kExecutableName = "lumivex";

// One run of the program.  The handlers run against the shared recorded
// view; the page replays the steps they took, one message box after the
// other, so that it shows what a window with waiting boxes shows.
class Program {
 public:
  Program() : logic_(view_, std::string(kExecutableName)) { lumivex::SetUpFloatingPoint(); }

  // The window has been built: its creation ends with OnCreate.
  val Create(const val& page) {
    Read(page);
    logic_.SpeedButton10Click();
    return Steps();
  }

  // OnClick of the control or menu item of that name.
  val Click(const std::string& name, const val& page) {
    Read(page);
    logic_.Click(name);
    return Steps();
  }

 private:
  // `page`: the texts of the inputs by control name, and "Hints1", the
  // menu item's check mark.
  void Read(const val& page) {
    for (const std::string_view name : lumivex::form::kInputs) {
      const val text = page[std::string(name)];
      view_.SetInput(name, text.isString() ? text.as<std::string>() : std::string());
    }
    view_.SetHints1(page["Hints1"].as<bool>());
  }

  val Steps() {
    val steps = val::array();
    for (const Step& step : view_.TakeSteps()) {
      val entry = val::object();
      entry.set("op", std::string(lumivex::form::OpName(step.op)));
      entry.set("control", step.control);
      entry.set("caption", step.caption);
      entry.set("text", step.text);
      entry.set("number", step.number);
      entry.set("on", step.on);
      steps.call<void>("push", entry);
    }
    return steps;
  }

  lumivex::form::RecordedView view_;
  lumivex::form::Form1Logic logic_;
};

// The window's whole description as JSON.
std::string Description() {
  std::ostringstream out;
  lumivex::form::WriteDescription(out);
  return out.str();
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
