// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the window makes of other texts: the application's title, the
// caption and text of a failure report, a colour as the description and the
// recorded steps write it.  UTF-8 throughout.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "form/layout.h"

namespace lumivex::form {

// The application's title for an executable's file name: the name without
// everything from its first "." on, with every character after the first in
// lower case.
std::string ApplicationTitle(std::string_view fileName);

// The first `count` characters (code points) of a text.
std::string_view LeftCharacters(std::string_view text, std::size_t count);

// A failure report's caption and text: the title cut to 63 characters, the
// failure's message followed by ".".
inline constexpr std::size_t kReportCaptionLength = 63;
std::string ReportCaption(std::string_view title);
std::string ReportText(std::string_view message);

// A colour as "#RRGGBB".
std::string ColourText(Colour colour);

}  // namespace lumivex::form
