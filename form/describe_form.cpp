// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the window's description as JSON on standard output.
#include <iostream>

#include "form/describe.h"

int main() {
  lumivex::form::WriteDescription(std::cout);
  std::cout.flush();
  return std::cout ? 0 : 1;
}
