// SPDX-License-Identifier: GPL-3.0-or-later
// The program as the page runs it: the window's event handlers in C++, with
// the page as their view.  The page's script draws the window, passes each
// event on by the control's name and carries out the view's operations; the
// handlers' steps, the calculation and every text stay here.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "calc/stored_real.h"
#include "calc/telescope.h"
#include "topics/topics.h"

namespace {

using emscripten::val;

// The program's file as the page loads it, and the application title made
// from it: the name without everything from its first "." on, every
// character after the first in lower case.
constexpr std::string_view kExecutableName = "lumivex";
constexpr std::size_t kReportCaptionLength = 63;  // characters of an error report's caption
constexpr int kHintPause = 2000;                  // milliseconds
constexpr std::uint32_t kHintColour = 0xFF00FF;   // red 255, green 0, blue 255

// The first `count` characters (code points) of a UTF-8 text.
std::string LeftCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; end < text.size(); ++end) {
    const auto byte = static_cast<unsigned char>(text[end]);
    if ((byte & 0xC0) == 0x80) continue;  // continues the character before
    if (taken == count) break;
    ++taken;
  }
  return std::string(text.substr(0, end));
}

std::string ApplicationTitle(std::string_view fileName) {
  std::string name(fileName.substr(0, fileName.find('.')));
  for (std::size_t i = 1; i < name.size(); ++i)
    if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
  return name;
}

// The message panel as the topics see it: the page's memo of that name.
class PageMemo final : public lumivex::TopicPanel {
 public:
  PageMemo(val view, std::string name) : view_(std::move(view)), name_(std::move(name)) {}
  void SetText(std::string_view text) override {
    view_.call<void>("setText", name_, std::string(text));
  }
  void AppendLine(std::string_view line) override {
    view_.call<void>("appendLine", name_, std::string(line));
  }

 private:
  val view_;
  std::string name_;
};

class Program {
 public:
  explicit Program(val view) : view_(std::move(view)), title_(ApplicationTitle(kExecutableName)) {
    lumivex::SetUpFloatingPoint();
  }

  // The window has been drawn: its creation ends with OnCreate.
  void Create() { Handle([this] { SpeedButton10Click(); }); }

  // An OnClick of the control with this name.
  void Click(const std::string& name) {
    Handle([this, &name] {
      if (name == "BitBtn1") return BitBtn1Click();
      if (name == "BitBtn2" || name == "Beenden1") return Close();
      if (name == "Hints1") return Hints1Click();
      if (name == "SpeedButton10") return SpeedButton10Click();
      constexpr std::string_view prefix = "SpeedButton";
      if (name.size() == prefix.size() + 1 && name.starts_with(prefix)) {
        const char digit = name.back();
        if (digit >= '1' && digit <= '9') return ShowTopic(static_cast<std::int16_t>(digit - '0'));
      }
    });
  }

  std::string Title() const { return title_; }

 private:
  template <typename F>
  void Handle(F handler) {
    try {
      handler();
    } catch (const std::exception& error) {  // the floating-point failures among them
      view_.call<void>("showError", LeftCharacters(title_, kReportCaptionLength),
                       std::string(error.what()) + ".");
    }
  }

  void SpeedButton10Click() {
    view_.call<void>("setHintPause", kHintPause);
    view_.call<void>("setHintColour", kHintColour);
    view_.call<void>("setApplicationHints", true);
    view_.call<void>("setShowHint", true);
    ShowTopic(0);
  }

  void Hints1Click() {
    const bool on = !view_.call<bool>("checked", std::string("Hints1"));
    view_.call<void>("setApplicationHints", on);
    view_.call<void>("setShowHint", on);
    view_.call<void>("setChecked", std::string("Hints1"), on);
  }

  void BitBtn1Click() {
    const lumivex::CalculationInput input{Text("Edit1"), Text("Edit2"), Text("ComboBox2"),
                                          Text("Edit3"), Text("ComboBox1")};
    const auto output = lumivex::CalculateTelescope(
        calculation_, input, [this](const std::string& message) {
          view_.call<void>("showMessage", std::string(kExecutableName), message);
        });
    if (!output) return;
    static constexpr const char* kOutputs[] = {"Edit4", "Edit5", "Edit6",  "Edit7",
                                               "Edit8", "Edit9", "Edit10", "Edit11"};
    for (std::size_t i = 0; i < std::size(kOutputs); ++i)
      view_.call<void>("setText", std::string(kOutputs[i]), output->texts[i]);
  }

  void ShowTopic(std::int16_t topic) {
    PageMemo memo(view_, "HilfeMemo");
    lumivex::ShowTopic(topic, memo);
  }

  void Close() { view_.call<void>("close"); }

  std::string Text(const char* name) { return view_.call<std::string>("text", std::string(name)); }

  val view_;
  std::string title_;
  lumivex::CalculationState calculation_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(lumivex) {
  emscripten::class_<Program>("Program")
      .constructor<val>()
      .function("create", &Program::Create)
      .function("click", &Program::Click)
      .function("title", &Program::Title);
}
