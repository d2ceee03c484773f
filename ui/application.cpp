// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/application.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QProxyStyle>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

#include "form/form1_logic.h"
#include "ui/controls.h"
#include "ui/message_boxes.h"

namespace lumivex::ui {

// The hint pause reaches the toolkit as the style's tool tip wake-up delay,
// so the toolkit's own tool tip timers use it.
class HintStyle final : public QProxyStyle {
 public:
  int pause = -1;  // -1: the style's own delay

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // A pause of 0 counts as set and shows hints without delay; a negative one falls through to
    // the base style.
    if (hint == SH_ToolTip_WakeUpDelay && pause >= 0) return pause;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

namespace {

// The widget's own ShowHint switch, or that of its nearest ancestor that has
// one; on when none has.
bool ShowsHints(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    // An unset property yields an invalid QVariant, which tells "not set" from "set to false". The
    // nearest setting wins: a control set to true shows hints even in a window set to false.
    const QVariant own = widget->property(kShowHintProperty);
    if (own.isValid()) return own.toBool();
  }
  return true;
}

}  // namespace

QString ExecutableFileName() {
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString ApplicationTitleFor(const QString& fileName) {
  return ToQString(form::ApplicationTitle(fileName.toStdString()));
}

Application::Application(MessageBoxes& boxes, const QString& exeName)
    : boxes_(boxes),
      exeName_(exeName),
      title_(ApplicationTitleFor(exeName_)),
      style_(new HintStyle) {
  // QApplication takes ownership of the style and deletes it when another replaces it, which is
  // why style_ is a QPointer.
  QApplication::setStyle(style_);
  qApp->installEventFilter(this);
}

// qApp must still exist here, so this object has to be destroyed before the QApplication.
Application::~Application() { qApp->removeEventFilter(this); }

void Application::WindowCreated(QWidget& window) {
  // The QPointer turns null when its window is destroyed, so a window created after that becomes
  // the main one.
  if (mainWindow_ == nullptr) mainWindow_ = &window;
}

int Application::HintPause() const {
  return QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
}

void Application::SetHintPause(int milliseconds) {
  QToolTip::hideText();
  // Once the style has been replaced there is nothing to hold the pause, and the call just hides
  // the hint.
  if (style_) style_->pause = milliseconds;
}

QColor Application::HintColor() const {
  return QToolTip::palette().color(QPalette::ToolTipBase);
}

void Application::SetHintColor(const QColor& color) {
  // Changing one role in a copy of the current palette keeps the other tool tip colours.
  QPalette palette = QToolTip::palette();
  palette.setColor(QPalette::ToolTipBase, color);
  QToolTip::setPalette(palette);
}

void Application::SetShowHint(bool on) {
  if (!on) QToolTip::hideText();
  showHint_ = on;
}

void Application::ShowMessage(const QString& text) { ShowMessage(exeName_, text); }

void Application::ShowMessage(const QString& caption, const QString& text) {
  // Before the first window is created, the box gets a null parent.
  boxes_.ShowMessage(mainWindow_, caption, text);
}

void Application::ShowException(const std::exception& error) {
  ReportFailure(ToQString(form::ReportCaption(title_.toStdString())),
                ToQString(form::ReportText(error.what())));
}

void Application::ReportFailure(const QString& caption, const QString& text) {
  boxes_.ShowError(mainWindow_, caption, text);
}

void Application::Handle(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {  // the floating-point failures among them
    ShowException(error);
  }
}

int Application::Run(QWidget& mainWindow) {
  mainWindow.show();
  QApplication::exec();
  return 0;
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
  // The filter sits on the application and sees the events of its other objects too, so
  // isWidgetType has to come before the cast. Both switches must be on for a hint to pass.
  if (event->type() == QEvent::ToolTip && watched->isWidgetType() &&
      !(showHint_ && ShowsHints(static_cast<QWidget*>(watched)))) {
    QToolTip::hideText();
    // Returning true ends the event here, so the widget never gets to show its tip.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace lumivex::ui
