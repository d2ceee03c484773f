// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one window: its layout, its menu and its event handlers.
#pragma once

#include <memory>

#include <QMainWindow>
#include <QRect>

#include "form/form1_logic.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace lumivex::ui {
class Application;
class LayoutBuilder;
class MemoLines;
}

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Creates the window from its layout and, as the last step, runs the
  // start-up handler.  The application shows it.
  explicit TForm1(lumivex::ui::Application& application);
  ~TForm1() override;

  // The window's own hint switch; every control follows it.
  bool ShowHint() const;
  void SetShowHint(bool on);

  // The components of the layout.  The window owns them all.
  QMenuBar* MainMenu1;
  QMenu* Teleskop1;
  QAction* Beenden1;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QComboBox* ComboBox1;
  QGroupBox* GroupBox1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QComboBox* ComboBox2;
  QGroupBox* GroupBox2;
  QLabel* Label4;
  QLabel* Label5;
  QGroupBox* GroupBox3;
  QLabel* Label6;
  QToolButton* SpeedButton1;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QLineEdit* Edit7;
  QLineEdit* Edit8;
  QLineEdit* Edit9;
  QLineEdit* Edit10;
  QLineEdit* Edit11;
  QGroupBox* GroupBox4;
  QLabel* Label8;
  QLabel* Label9;
  QLabel* Label10;
  QLabel* Label11;
  QLabel* Label12;
  QLabel* Label13;
  QLabel* Label14;
  QLabel* Label15;
  QLabel* Label16;
  QLabel* Label17;
  QPlainTextEdit* HilfeMemo;
  QToolButton* SpeedButton2;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton6;
  QToolButton* SpeedButton7;
  QToolButton* SpeedButton8;
  QToolButton* SpeedButton9;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QToolButton* SpeedButton10;
  QAction* Hints1;
  QLabel* Label18;
  QLabel* Label7;

  // The window's event handlers (form::Form1Logic), which the clicks of
  // its controls and menu items and its own creation run.
  lumivex::form::Form1Logic& Logic() { return *logic_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class View;

  // The steps of the window's creation, in their order.
  void CreateLayout();
  void BuildMenu(const QFont& font);
  void BuildClientArea(lumivex::ui::LayoutBuilder& layout);
  void FillMembers();
  void SetTabOrder();
  void PlaceOnScreen();
  // Every click of a control or menu item runs its handler.
  void ConnectHandlers();
  void FitOuterSize();

  lumivex::ui::Application& application_;
  QScrollArea* clientArea_ = nullptr;
  std::unique_ptr<lumivex::ui::MemoLines> memoLines_;
  // The handlers' steps, with the calculation's values kept for the whole
  // run, working on the window through its view.
  std::unique_ptr<View> view_;
  std::unique_ptr<lumivex::form::Form1Logic> logic_;
  // The outer rectangle, frame included: as designed, or what the screen
  // holds.
  QRect outer_;
  bool outerSizeFitted_ = false;
};

// The one window of the program, set as soon as its creation starts.
extern TForm1* Form1;
