// SPDX-License-Identifier: GPL-3.0-or-later
// A fixed, generated set of inputs fed through the calculation core, with
// every result and every stored byte written as one line of text per case.
// Two machines that compute the same digits write the same lines, byte for
// byte; the program same_digits prints them so that they can be compared.
//
// Each line reads "<section> <index> <case> -> <results>", the sections in
// this order, each index counting from 0 within its section:
//
//   text    a number text: ParseDecimal (validity and bits), ReadValue
//           (stored bytes or the failure), FormatOneDecimal and FormatWhole
//           of the stored value, FormatDecimal of the parsed value
//   store   an extended bit pattern made with Join: Split of it, StoreReal
//           (bytes or the failure), LoadReal of that, FormatDecimal with
//           several widths and decimals
//   stored  six stored bytes: LoadReal, StoreReal of that, FormatOneDecimal,
//           FormatWhole, NaturalLog of the loaded value
//   pow10   PowerOfTen(k) for k = 0 .. 4096
//   ln      NaturalLog of an extended bit pattern
//   calc    one CalculateTelescope of a sequence that shares its state:
//           the messages, the eight texts or the early end or the failure,
//           and every member of the state afterwards
//
// Extended values are written "<sign><biased exponent, 4 hex digits>:<the 64
// significand bits, 16 hex digits>", stored values as their six bytes in hex,
// byte 0 first, in brackets; texts in double quotes, with '"', '\', '>' and
// every byte outside the printable ASCII range as \xHH; failures as the
// kind's name with its message in parentheses.
#pragma once

#include <functional>
#include <string_view>

namespace lumivex::same_digits {

// The random parts of the set: how many cases of each kind.
inline constexpr int kRandomNumberTexts = 20000;
inline constexpr int kRandomGarbageTexts = 6000;
inline constexpr int kRandomByteTexts = 4000;
inline constexpr int kRandomPatterns = 20000;
inline constexpr int kRandomStoredValues = 6000;
inline constexpr int kRandomLogarithms = 20000;
inline constexpr int kRandomSequences = 400;
inline constexpr int kCalculationsPerSequence = 25;

// Calls `line` once for every line, without the line end, in order.
void WriteLines(const std::function<void(std::string_view)>& line);

}  // namespace lumivex::same_digits
