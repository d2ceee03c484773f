// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/form1_logic.h"

#include <algorithm>
#include <utility>

#include "form/text.h"

namespace lumivex::form {

// The window's event handlers, one entry each.
const Form1Logic::Handler Form1Logic::kHandlers[] = {
    {Action::SpeedButton10Click, "SpeedButton10Click", &Form1Logic::StartUp},
    {Action::SpeedButton1Click, "SpeedButton1Click", &Form1Logic::Explain<1>},
    {Action::SpeedButton2Click, "SpeedButton2Click", &Form1Logic::Explain<2>},
    {Action::SpeedButton3Click, "SpeedButton3Click", &Form1Logic::Explain<3>},
    {Action::SpeedButton4Click, "SpeedButton4Click", &Form1Logic::Explain<4>},
    {Action::SpeedButton5Click, "SpeedButton5Click", &Form1Logic::Explain<5>},
    {Action::SpeedButton6Click, "SpeedButton6Click", &Form1Logic::Explain<6>},
    {Action::SpeedButton7Click, "SpeedButton7Click", &Form1Logic::Explain<7>},
    {Action::SpeedButton8Click, "SpeedButton8Click", &Form1Logic::Explain<8>},
    {Action::SpeedButton9Click, "SpeedButton9Click", &Form1Logic::Explain<9>},
    {Action::BitBtn1Click, "BitBtn1Click", &Form1Logic::Calculate, kCalculationInputs},
    {Action::BitBtn2Click, "BitBtn2Click", &Form1Logic::Quit},
    {Action::Hints1Click, "Hints1Click", &Form1Logic::SwitchHints},
    {Action::Beenden1Click, "Beenden1Click", &Form1Logic::Quit},
};

// Carries out the window's actions against a View, with one table that ties each action to its
// name, its method and the texts it reads. Run finds the entry through HandlerOf and calls its
// method, which works on the window through view_. The description takes handler names and input
// texts from the same table.
const Form1Logic::Handler* Form1Logic::HandlerOf(Action action) {
  for (const Handler& handler : kHandlers)
    if (handler.action == action) return &handler;
  return nullptr;
}

// Keeps the order of first appearance and drops repeats, so a text read by several handlers is
// listed once.
std::vector<std::string_view> Form1Logic::TextsRead() {
  std::vector<std::string_view> texts;
  for (const Handler& handler : kHandlers)
    for (const std::string_view text : handler.reads)
      if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
  return texts;
}

// The title is made from the member, as the parameter has been moved from. exeName_ must therefore
// be declared before title_.
Form1Logic::Form1Logic(View& view, std::string exeName)
    : view_(view), exeName_(std::move(exeName)), title_(ApplicationTitle(exeName_)) {}

// An action without an entry does nothing. The captured pointer leads into the static table, so it
// stays valid.
void Form1Logic::Run(Action action) {
  if (const Handler* handler = HandlerOf(action)) Handle([this, handler] { (this->*handler->run)(); });
}

void Form1Logic::Report(const std::exception& failure) {
  view_.ReportFailure(ReportCaption(title_), ReportText(failure.what()));
}

void Form1Logic::StartUp() {
  view_.SetHintPause(kWindow.hintPause);
  view_.SetHintColour(kWindow.hintColour);
  view_.SetApplicationHints(true);
  view_.SetWindowShowHint(true);
  ShowTopic(0, view_.Memo());
}

// The topic is a template argument because the table's methods take no parameters.
template <int topic>
void Form1Logic::Explain() {
  ShowTopic(topic, view_.Memo());
}

void Form1Logic::Calculate() {
  // The same list stands as `reads` in the table, so the description names exactly the texts
  // fetched here.
  const auto text = [this](std::size_t i) { return view_.ControlText(kCalculationInputs[i]); };
  const CalculationInput input{text(0), text(1), text(2), text(3), text(4)};
  const auto output = CalculateTelescope(calculation_, input, [this](const std::string& message) {
    view_.ShowMessage(exeName_, message);
  });
  // Without a result the output fields keep their earlier texts.
  if (!output) return;
  for (std::size_t i = 0; i < kOutputs.size(); ++i)
    view_.SetControlText(kOutputs[i], output->texts[i]);
}

void Form1Logic::Quit() { view_.Close(); }

// The new state is worked out once from the menu's check mark and given to all three, so they
// agree even if they differed before.
void Form1Logic::SwitchHints() {
  const bool on = !view_.Hints1Checked();
  view_.SetApplicationHints(on);
  view_.SetWindowShowHint(on);
  view_.SetHints1Checked(on);
}

}  // namespace lumivex::form
