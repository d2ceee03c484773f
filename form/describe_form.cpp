// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the window's description as JSON on standard output.
#include <iostream>
#include <string>

#include "form/describe.h"

int main() {
  std::string description;
  lumivex::form::WriteDescription(description);
  std::cout << description;
  std::cout.flush();
  return std::cout ? 0 : 1;
}
