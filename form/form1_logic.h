// SPDX-License-Identifier: GPL-3.0-or-later
// The window's event handlers, without any toolkit: what each one does, step
// by step, through the small view that each face implements.
//
// The view's operations are called in the order the handlers' steps take
// them, and no answer of the view changes a calculation: a message only has
// to be shown.  A face whose message boxes cannot wait for the user (the
// page) may therefore show the first message, queue every call after it and
// replay them one by one as each box is closed; what the user sees is the
// same as in a face whose boxes block.  The texts a handler reads
// (ViewText) are all read before its first message.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "calc/telescope.h"
#include "form/layout.h"
#include "topics/topics.h"

namespace lumivex::form {

class View {
 public:
  virtual ~View() = default;

  // The text of an edit field or a combo box of the layout, by its name, in
  // UTF-8.
  virtual std::string ControlText(std::string_view control) const = 0;
  // Replaces the text of an edit field.
  virtual void SetControlText(std::string_view control, std::string_view text) = 0;

  // The simple message box: modal, no icon, one "&OK" button, captioned
  // `caption`.
  virtual void ShowMessage(std::string_view caption, std::string_view text) = 0;
  // The report of a failure in a handler: modal, the stop icon, one OK
  // button.
  virtual void ReportFailure(std::string_view caption, std::string_view text) = 0;

  // The application's hint settings and switch.  Setting the pause hides a
  // hint on show; a new colour reaches a hint on show at once.
  virtual void SetHintPause(int milliseconds) = 0;
  virtual void SetHintColour(Colour colour) = 0;
  virtual void SetApplicationHints(bool on) = 0;
  // The window's ShowHint, which every control follows.
  virtual void SetWindowShowHint(bool on) = 0;

  // The check mark of the menu item Hints1.
  virtual bool Hints1Checked() const = 0;
  virtual void SetHints1Checked(bool checked) = 0;

  // Asks the window to close; closing it ends the program.
  virtual void Close() = 0;

  // The message panel HilfeMemo, as the topics write it.
  virtual TopicPanel& Memo() = 0;
};

// The application's title for an executable's file name (UTF-8): the name
// without everything from its first "." on, with every character after the
// first in lower case.
std::string ApplicationTitle(std::string_view fileName);

// The first `count` characters (code points) of a UTF-8 text.
std::string_view LeftCharacters(std::string_view text, std::size_t count);

// A failure report's caption and text: the title cut to 63 characters, the
// failure's message followed by ".".
inline constexpr std::size_t kReportCaptionLength = 63;
std::string ReportCaption(std::string_view title);
std::string ReportText(std::string_view message);

// The window's handlers, with the one CalculationState of the run.
class Form1Logic {
 public:
  // `exeName`: the executable's file name without its directory, as the
  // system reports it; the simple message boxes carry it as their caption,
  // the failure reports the title made from it.
  Form1Logic(View& view, std::string exeName);

  const std::string& ExeName() const { return exeName_; }
  const std::string& Title() const { return title_; }

  // The start-up handler, also run by a click on SpeedButton10: hint pause
  // and colour, hints on, the window's ShowHint on, the welcome line.
  void SpeedButton10Click();
  // The explanation buttons: topic 1 ... 9 in the message panel.
  void SpeedButtonClick(int topic);
  void SpeedButton1Click() { SpeedButtonClick(1); }
  void SpeedButton2Click() { SpeedButtonClick(2); }
  void SpeedButton3Click() { SpeedButtonClick(3); }
  void SpeedButton4Click() { SpeedButtonClick(4); }
  void SpeedButton5Click() { SpeedButtonClick(5); }
  void SpeedButton6Click() { SpeedButtonClick(6); }
  void SpeedButton7Click() { SpeedButtonClick(7); }
  void SpeedButton8Click() { SpeedButtonClick(8); }
  void SpeedButton9Click() { SpeedButtonClick(9); }
  // "Calculate!": one calculation; its messages go to the simple message
  // box; a completed one writes the eight result fields.  A floating-point
  // failure is reported and changes no output.
  void BitBtn1Click();
  // "Quit", button and menu item.
  void BitBtn2Click();
  void Beenden1Click();
  // The menu item "Hints": all three switches on or off, by its check mark.
  void Hints1Click();

  // The handler a control's click runs, by the control's name (a speed
  // button, a command button or a menu item); false for any other name.
  bool Click(std::string_view control);

  // Runs `step` as a handler: a failure raised in it ends it and is
  // reported; what it changed before stays changed.
  template <typename Step>
  void Handle(Step&& step) {
    try {
      step();
    } catch (const std::exception& failure) {
      Report(failure);
    }
  }

  // The report of a failure that left a handler.
  void Report(const std::exception& failure);

  const CalculationState& State() const { return calculation_; }

 private:
  View& view_;
  std::string exeName_;
  std::string title_;
  CalculationState calculation_;
};

}  // namespace lumivex::form
