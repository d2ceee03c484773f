// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the window makes of other texts.
#include "form/text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace lumivex::form {
namespace {

// Feeds fixed UTF-8 texts to the title and failure report functions and compares the results byte
// for byte, so both letter case and cutting are checked on characters longer than one byte.
TEST(ApplicationTitle, Rule) {
  // The first character keeps its case, so "lumiVEX" starts small and "LUMIVEX" with a capital.
  // The literal with \xFF is split because a hex escape would otherwise take in the B.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"lumivex", "lumivex"},
      {"LUMIVEX", "Lumivex"},
      {"lumiVEX", "lumivex"},
      {"LumiVex.GuiTests.bin", "Lumivex"},
      {"ÄRGER.EXE", "Ärger"},
      {"ÖLÜBERSICHT", "Ölübersicht"},
      {"ŁÓDŹ", "Łódź"},
      {"ΑΣΤΡΟ.EXE", "Αστρο"},
      {"ТЕЛЕСКОП", "Телескоп"},
      {".lumivex", ""},
      {"", ""},
      {"\xF0\x9D\x94\xB8\xF0\x9D\x94\xB8", "\xF0\x9D\x94\xB8\xF0\x9D\x94\xB8"},
      {"A\xFF"
       "B",
       "A\xFF"
       "b"},  // a stray byte stays as it is
  };
  for (const auto& [file, title] : cases) EXPECT_EQ(ApplicationTitle(file), title) << file;
}

TEST(ApplicationTitle, ReportCaptionCutTo63Characters) {
  const std::string wide = "\xF0\x9D\x94\xB8";  // four bytes, one character
  std::string wide64;
  for (int i = 0; i < 64; ++i) wide64 += wide;
  // substr counts bytes: 63 characters of four bytes are 252 of the 256.
  EXPECT_EQ(ReportCaption(wide64), wide64.substr(0, 63 * 4));
  EXPECT_EQ(ReportCaption(std::string(62, 'a')), std::string(62, 'a'));
  EXPECT_EQ(ReportCaption(std::string(64, 'a')), std::string(63, 'a'));
  // "Ä" is two bytes but counts once, leaving room for 62 letters.
  EXPECT_EQ(ReportCaption("Ä" + std::string(70, 'a')), "Ä" + std::string(62, 'a'));
  EXPECT_EQ(ReportText("Überlauf bei Gleitkomma-Operation"), "Überlauf bei Gleitkomma-Operation.");
}

}  // namespace
}  // namespace lumivex::form
