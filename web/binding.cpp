// SPDX-License-Identifier: GPL-3.0-or-later
// The program as the page runs it.  The window's description and its
// handlers' steps are the shared ones (form/); this file only lets the page
// reach them: the page's script draws the description, passes each event on
// by the control's name, and carries out the operations of the view below,
// which forwards each one to the script's object of the same operations.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "calc/stored_real.h"
#include "form/describe.h"
#include "form/form1_logic.h"
#include "form/layout.h"
#include "version.h"

namespace {

using emscripten::val;

// The program's file as the page loads it.  Its message boxes carry this
// name, its failure reports the title made from it, as in the window.
constexpr std::string_view kExecutableName = "lumivex";

std::string Text(std::string_view text) { return std::string(text); }

std::string Css(lumivex::form::Colour colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return text;
}

// The message panel as the topics write it.
class PageMemo final : public lumivex::TopicPanel {
 public:
  explicit PageMemo(val& page) : page_(page) {}
  void SetText(std::string_view text) override {
    page_.call<void>("setText", Text(lumivex::form::kMemo), Text(text));
  }
  void AppendLine(std::string_view line) override {
    page_.call<void>("appendLine", Text(lumivex::form::kMemo), Text(line));
  }

 private:
  val& page_;
};

class PageView final : public lumivex::form::View {
 public:
  explicit PageView(val page) : page_(std::move(page)), memo_(page_) {}

  std::string ControlText(std::string_view control) const override {
    return page_.call<std::string>("text", Text(control));
  }
  void SetControlText(std::string_view control, std::string_view text) override {
    page_.call<void>("setText", Text(control), Text(text));
  }
  void ShowMessage(std::string_view caption, std::string_view text) override {
    page_.call<void>("showMessage", Text(caption), Text(text));
  }
  void ReportFailure(std::string_view caption, std::string_view text) override {
    page_.call<void>("reportFailure", Text(caption), Text(text));
  }
  void SetHintPause(int milliseconds) override { page_.call<void>("setHintPause", milliseconds); }
  void SetHintColour(lumivex::form::Colour colour) override {
    page_.call<void>("setHintColour", Css(colour));
  }
  void SetApplicationHints(bool on) override { page_.call<void>("setApplicationHints", on); }
  void SetWindowShowHint(bool on) override { page_.call<void>("setWindowShowHint", on); }
  bool Hints1Checked() const override { return page_.call<bool>("hints1Checked"); }
  void SetHints1Checked(bool checked) override { page_.call<void>("setHints1Checked", checked); }
  void Close() override { page_.call<void>("close"); }
  lumivex::TopicPanel& Memo() override { return memo_; }

 private:
  val page_;
  PageMemo memo_;
};

// One run of the program: the view and the handlers with their state.
class Program {
 public:
  explicit Program(val page) : view_(std::move(page)), logic_(view_, Text(kExecutableName)) {
    lumivex::SetUpFloatingPoint();
  }
  // The window has been built: its creation ends with OnCreate.
  void Create() { logic_.SpeedButton10Click(); }
  // OnClick of the control or menu item of that name; false for a name
  // without a handler.
  bool Click(const std::string& name) { return logic_.Click(name); }

 private:
  PageView view_;
  lumivex::form::Form1Logic logic_;
};

// The window's whole description as JSON.
std::string Description() {
  std::ostringstream out;
  lumivex::form::WriteDescription(out);
  return out.str();
}

// The line that stands where the window was, once the program has ended.
std::string EndedText() {
  return LUMIVEX_PROGRAM " has ended. Reload the page to start it again.";
}

}  // namespace

EMSCRIPTEN_BINDINGS(lumivex) {
  emscripten::class_<Program>("Program")
      .constructor<val>()
      .function("create", &Program::Create)
      .function("click", &Program::Click);
  emscripten::function("description", &Description);
  emscripten::function("endedText", &EndedText);
}
