// SPDX-License-Identifier: GPL-3.0-or-later
// The window as assistive technology (a screen reader) reads it.
//
// The toolkit's own accessible interfaces name an editable combo box after
// its current text, announce a read-only line edit as editable, and read a
// control's hint a second time as its description when hint and name are the
// same.  The window's combo boxes, read-only fields and message panel get
// interfaces of their own here: their names, roles, states and label
// relations are those the window gives them.
#pragma once

#include <initializer_list>

class QWidget;
class TForm1;

namespace lumivex::ui {

// Names a control after further labels beyond its buddies and its group box,
// for controls that two labels explain.
void AddLabels(QWidget& control, std::initializer_list<const QWidget*> labels);

// Puts the window's own interfaces ahead of the toolkit's: one function
// added to a list.  Call it once the application object exists and before
// the controls are made, whose interfaces are kept once made.
void InstallAccessibleInterfaces();

// The label relations of the window's controls that the toolkit does not
// report, from the window's description (form/layout.h).
void DescribeForAssistiveTechnology(TForm1& form);

}  // namespace lumivex::ui
