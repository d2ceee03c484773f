// SPDX-License-Identifier: GPL-3.0-or-later
// The key sequences of form/tests/field_sessions.json, played on the window:
// the page's browser tests play the same ones, so that both faces come to
// the same texts.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include "ui/tests/gui_test.h"

using namespace lumivex::ui::testing;

namespace {

// A file that cannot be opened or parsed, or that has no "sessions" array, gives an empty array;
// the data function turns that into a failure.
QJsonArray Sessions() {
  QFile file(QStringLiteral(LUMIVEX_FIELD_SESSIONS));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("sessions")).toArray();
}

// Null for a combo box that is not editable and for any other widget without a line of text.
QLineEdit* LineOf(QWidget* widget) {
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(widget);
}

// A notch of the wheel over the middle of `widget`, delivered as the window
// system delivers it.
void Notch(QWidget* widget, bool up) {
  const QPoint at = widget->rect().center();
  QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // Marks the event as coming from the window system. It then goes through notify(), since
  // sendEvent() would clear the mark again.
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  qApp->notify(widget, &wheel);
}

// Sent by hand because QTest::keyClick makes no auto-repeat events.
void Key(QWidget* widget, QEvent::Type type, bool repeat) {
  QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
  QSpontaneKeyEvent::setSpontaneous(&event);
  qApp->notify(widget, &event);
}

}  // namespace

// Each session is one data row and gets its own fresh window, so no text or message box carries
// over to the next.
class FieldSessions : public WindowSuite {
  Q_OBJECT

 private slots:
  void sameTextsAsThePage_data() {
    QTest::addColumn<QJsonObject>("session");
    const QJsonArray sessions = Sessions();
    QVERIFY(!sessions.isEmpty());
    for (qsizetype i = 0; i < sessions.size(); ++i) {
      const QJsonObject session = sessions[i].toObject();
      // The index keeps row names distinct when several sessions use the same field.
      QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(i).arg(session[u"field"].toString())))
          << session;
    }
  }
  void sameTextsAsThePage() {
    QFETCH(QJsonObject, session);
    auto* widget = form().findChild<QWidget*>(session[u"field"].toString());
    QVERIFY(widget);
    widget->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return widget->hasFocus(); }));
    // Keys go to the widget that really holds the focus, which may be a focus proxy; the wheel
    // goes to the field itself.
    QWidget* const focused = QApplication::focusWidget();
    QLineEdit* const line = LineOf(widget);
    if (line && (session.contains(u"type") || session.contains(u"paste"))) {
      // Emptied by key, as a user would. A session with neither "type" nor "paste" keeps the
      // start-up text.
      line->selectAll();
      QTest::keyClick(focused, Qt::Key_Backspace);
      if (session.contains(u"type")) QTest::keyClicks(focused, session[u"type"].toString());
      if (session.contains(u"paste")) {
        // Pasted after what was typed: "type" 1 with "paste" 23 and "times" 2 enters 12323.
        // Without "times" it is pasted once.
        QApplication::clipboard()->setText(
            session[u"paste"].toString().repeated(session[u"times"].toInt(1)));
        QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
      }
    }
    for (const QJsonValue key : session[u"keys"].toArray()) {
      const QString name = key.toString();
      if (name == u"WheelUp" || name == u"WheelDown") Notch(widget, name == u"WheelUp");
      else if (name == u"Up") QTest::keyClick(focused, Qt::Key_Up);
      else if (name == u"Down") QTest::keyClick(focused, Qt::Key_Down);
      else if (name == u"PageUp") QTest::keyClick(focused, Qt::Key_PageUp);
      else if (name == u"PageDown") QTest::keyClick(focused, Qt::Key_PageDown);
      else QFAIL(qPrintable(name));
    }
    if (session.contains(u"held")) {
      // "held" counts the repeats only: 3 gives four presses and one release.
      Key(focused, QEvent::KeyPress, false);
      for (int i = 0; i < session[u"held"].toInt(); ++i) Key(focused, QEvent::KeyPress, true);
      Key(focused, QEvent::KeyRelease, false);
    }
    // Only the expectations a session names are checked.
    if (session.contains(u"text")) QCOMPARE(LineOf(widget)->text(), session[u"text"].toString());
    if (session.contains(u"length")) QCOMPARE(LineOf(widget)->text().size(), session[u"length"].toInt());
    if (session.contains(u"boxes")) QCOMPARE(qsizetype(shown().size()), qsizetype(session[u"boxes"].toInt()));
  }
};

// Defines main(), so a program holds one suite.
LUMIVEX_GUI_SUITE(FieldSessions)
#include "field_sessions_test.moc"
