// SPDX-License-Identifier: GPL-3.0-or-later
// The little of JSON that the description and the recorded steps write.
#pragma once

#include <ostream>
#include <string_view>

namespace lumivex::form::json {

// A JSON string: UTF-8 passes as it is; quotes, backslashes and control
// characters are escaped.  A text that is not valid UTF-8 is written with
// each byte that begins no valid sequence replaced by U+FFFD.
void String(std::ostream& out, std::string_view text);

}  // namespace lumivex::form::json
