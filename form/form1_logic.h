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
// (View::ControlText) are all read before its first message.
#pragma once

#include <cstddef>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The window's handlers, with the one CalculationState of the run.
class Form1Logic {
 public:
  // `exeName`: the executable's file name without its directory, as the
  // system reports it; the simple message boxes carry it as their caption,
  // the failure reports the title made from it.
  Form1Logic(View& view, std::string exeName);

  const std::string& ExeName() const { return exeName_; }
  const std::string& Title() const { return title_; }

  // Runs the handler, as the event that the layout binds to it does: the
  // click of a control or menu item, or the window's creation.  None runs
  // nothing.
  void Run(Action action);

  // Runs `step` as a handler: a failure raised in it ends it and is
  // reported; what it changed before stays changed.  The one place where
  // a failure in a handler stops.
  template <typename Step>
  void Handle(Step&& step) {
    try {
      step();
    } catch (const std::exception& failure) {
      Report(failure);
    }
  }

  const CalculationState& State() const { return calculation_; }

  // A handler: its name, what it does, and the texts of the layout that it
  // reads.
  struct Handler {
    Action action;
    std::string_view name;
    void (Form1Logic::*run)();
    std::span<const std::string_view> reads = {};
  };
  // The handler of an action; nullptr for None.
  static const Handler* HandlerOf(Action action);
  // Every text of the layout that a handler reads, once each, in the order
  // of the handlers.
  static std::vector<std::string_view> TextsRead();

 private:
  static const Handler kHandlers[];

  // The start-up handler: hint pause and colour, hints on, the window's
  // ShowHint on, the welcome line.
  void StartUp();
  // An explanation button: its topic in the message panel.
  template <int topic>
  void Explain();
  // "Calculate!": one calculation; its messages go to the simple message
  // box; a completed one writes the eight result fields.  A floating-point
  // failure leaves it and changes no output.
  void Calculate();
  // "Quit", button and menu item: the window closes.
  void Quit();
  // The menu item "Hints": all three switches on or off, by its check mark.
  void SwitchHints();
  // The report of a failure that left a handler.
  void Report(const std::exception& failure);

  View& view_;
  std::string exeName_;
  std::string title_;
  CalculationState calculation_;
};

}  // namespace lumivex::form
