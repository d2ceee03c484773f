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

#include "ui/components.h"

class QWidget;

namespace lumivex::ui {

// A further label of a control, beyond its buddy and its group box, which
// are all the toolkit reports: the window's description may give a control
// more than one.
void AddLabel(QWidget& control, const QWidget& label);

// The names, descriptions and labels of the window's controls, from the
// layout's description.
void NameForScreenReaders(const Components& components);

// Puts the window's own interfaces ahead of the toolkit's: one function
// added to a list.  Call it once the application object exists and before
// the controls are made, whose interfaces are kept once made.
void InstallAccessibleInterfaces();

}  // namespace lumivex::ui
