// SPDX-License-Identifier: GPL-3.0-or-later
// The window's components by their names in the layout: its controls, its
// menu bar, menus and menu items, as the window made them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include <QObject>
#include <QWidget>

#include "form/layout.h"

namespace lumivex::ui {

class Components {
 public:
  void Add(std::string_view name, QObject* component) { components_[count_++] = {name, component}; }

  // The component of that name, or nullptr.
  QObject* operator[](std::string_view name) const {
    for (std::size_t i = 0; i < count_; ++i)
      if (components_[i].first == name) return components_[i].second;
    return nullptr;
  }
  // The control of that name, or nullptr.
  QWidget* Widget(std::string_view name) const { return qobject_cast<QWidget*>((*this)[name]); }

 private:
  std::array<std::pair<std::string_view, QObject*>,
             form::kControls.size() + form::kMenu.size()>
      components_{};
  std::size_t count_ = 0;
};

}  // namespace lumivex::ui
