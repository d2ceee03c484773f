// SPDX-License-Identifier: GPL-3.0-or-later
// The floating-point failures of the calculation.  Nothing in the program
// catches them: each ends the running event handler, and the window's
// default report shows its message.
#pragma once

#include <stdexcept>

namespace lumivex {

// A floating-point failure; what() is the UTF-8 message shown to the user.
class FloatingPointError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "Überlauf bei Gleitkomma-Operation": a number too large to store.
class EOverflow : public FloatingPointError {
 public:
  EOverflow();
};
// "Fehler bei Gleitkomma-Operation": an invalid operation.
class EInvalidOp : public FloatingPointError {
 public:
  EInvalidOp();
};
// "Gleitkommadivision durch Null".
class EZeroDivide : public FloatingPointError {
 public:
  EZeroDivide();
};
// "Unterlauf bei Gleitkomma-Operation".
class EUnderflow : public FloatingPointError {
 public:
  EUnderflow();
};

}  // namespace lumivex
