// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of the same-digits cases: complete, in order, and, where the
// rules of the conversions and the calculation fix a result, that result.
// The expected bits and bytes below were worked out from those rules with
// exact rational arithmetic, not taken from the program's output.
#include "tests/same_digits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "calc/stored_real.h"

namespace lumivex::same_digits {
namespace {

// Checks the generated lines of the fixed case set. The suite setup collects the output of
// WriteLines once, keeps the raw text and splits each line into a Line record; the two shared
// vectors run in parallel, so a position in one names the same line in the other. Some tests scan
// a whole section for a rule that holds for its cases, others look up single cases by key and
// compare them with fixed bits, bytes and texts. The last test generates the set again and
// compares it with the first run.
struct Line {
  std::string section;
  long index;
  std::string key;     // the case
  std::string result;  // after " -> "
};

std::vector<std::string> AllLines() {
  // Comes before WriteLines, as in the main program, so that the lines here are computed under the
  // same floating-point setup as the printed ones.
  SetUpFloatingPoint();
  std::vector<std::string> lines;
  // The view is copied into a string at once, because its bytes need not outlive the callback.
  WriteLines([&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

class SameDigits : public ::testing::Test {
 protected:
  // Runs once before the first test, so the large set is generated a single time for the lookups
  // and scans. The tests must leave both vectors unchanged, since later tests read them too.
  static void SetUpTestSuite() {
    raw_ = new std::vector<std::string>(AllLines());
    lines_ = new std::vector<Line>();
    for (const std::string& text : *raw_) {
      Line line;
      const std::size_t space = text.find(' ');
      const std::size_t second = text.find(' ', space + 1);
      // The first arrow after the index ends the case, because '>' inside a quoted text is written
      // as \xHH. For "pow10 1 1 -> +4002:A000000000000000" the positions are 5, 7 and 9, so the
      // key is "1" and the result starts at 13, behind the four characters of the arrow.
      const std::size_t arrow = text.find(" -> ", second);
      if (space == std::string::npos || second == std::string::npos ||
          arrow == std::string::npos) {
        // A malformed line is marked, not dropped. The numbering test then reports it through its
        // check for a negative index.
        line.index = -1;
      } else {
        line.section = text.substr(0, space);
        char* end = nullptr;
        line.index = std::strtol(text.c_str() + space + 1, &end, 10);
        // The number has to fill the whole field: for "12x" strtol stops before the x, short of
        // the second space, and the line counts as malformed.
        if (end != text.c_str() + second) line.index = -1;
        line.key = text.substr(second + 1, arrow - second - 1);
        line.result = text.substr(arrow + 4);
      }
      // One record is added for each raw line, malformed or not; this keeps the two vectors in
      // step, which the failure messages rely on when they print (*raw_)[i].
      lines_->push_back(std::move(line));
    }
  }
  static void TearDownTestSuite() {
    delete raw_;
    delete lines_;
  }

  // The result of the first case `key` of `section`, or "(missing)".
  static std::string Result(const std::string& section, const std::string& key) {
    for (const Line& line : *lines_) {
      if (line.section == section && line.key == key) return line.result;
    }
    // A case that is no longer generated yields this text, so the comparison with the expected
    // result fails and shows the cause.
    return "(missing)";
  }

  // Owned by the suite: allocated in SetUpTestSuite and deleted in TearDownTestSuite, so valid
  // only while its tests run.
  static std::vector<std::string>* raw_;
  static std::vector<Line>* lines_;
};
std::vector<std::string>* SameDigits::raw_ = nullptr;
std::vector<Line>* SameDigits::lines_ = nullptr;

TEST_F(SameDigits, EverySectionOnceWithItsCasesNumberedInOrder) {
  const std::vector<std::string> order = {"text", "store", "stored", "pow10", "ln", "calc"};
  std::map<std::string, long> count;
  std::size_t next = 0;  // the position in `order` of the section now running
  for (std::size_t i = 0; i < lines_->size(); ++i) {
    const Line& line = (*lines_)[i];
    ASSERT_GE(line.index, 0) << "malformed line " << i << ": " << (*raw_)[i];
    // A count of 0 means the section appears for the first time, so it must be the next one in the
    // order. A section that returns after another has begun already has a count and is caught by
    // the check for interruption below.
    if (count[line.section] == 0) {
      ASSERT_LT(next, order.size()) << "unexpected section at line " << i;
      ASSERT_EQ(line.section, order[next]) << "section out of order at line " << i;
      ++next;
    }
    ASSERT_EQ(line.section, order[next - 1]) << "section interrupted at line " << i;
    // The count before the increment is the index expected here, so a gap, a repeat or a start
    // other than 0 fails at the first wrong line.
    ASSERT_EQ(line.index, count[line.section]++) << "case missing before line " << i;
  }
  // Only if all six sections were entered does next reach the size of the list; a missing last
  // section would pass the loop unnoticed.
  EXPECT_EQ(next, order.size());

  // Every k of the powers of ten, and at least the generated cases.
  EXPECT_EQ(count["pow10"], 4097);
  // A lower bound, as fixed cases may be added: 20000 + 6000 + 4000 + 9997 = 39997.
  EXPECT_GE(count["text"], kRandomNumberTexts + kRandomGarbageTexts + kRandomByteTexts + 9997);
  EXPECT_GE(count["store"], kRandomPatterns);
  EXPECT_GE(count["stored"], kRandomStoredValues + 2 * 256);
  EXPECT_GE(count["ln"], kRandomLogarithms);
  EXPECT_GE(count["calc"], kRandomSequences * kCalculationsPerSequence);
  // Small enough to compare, and to run under an emulator.
  EXPECT_LT(lines_->size(), 300'000u);
}

TEST_F(SameDigits, LinesAreText) {
  // Printable ASCII, but for the UTF-8 of the failure messages.
  const std::string messages[] = {EOverflow().what(), EInvalidOp().what()};
  for (std::size_t i = 0; i < raw_->size(); ++i) {
    std::string text = (*raw_)[i];
    for (const std::string& m : messages) {
      for (std::size_t at = text.find(m); at != std::string::npos; at = text.find(m)) {
        text.erase(at, m.size());
      }
    }
    for (const char c : text) {
      // A byte above 0x7F fails whether char is signed or not: it is either negative, and so below
      // 0x20, or greater than 0x7E.
      ASSERT_TRUE(c >= 0x20 && c <= 0x7E) << "line " << i << ": " << (*raw_)[i];
    }
  }
}

TEST_F(SameDigits, NumberTextsAsTheRulesGiveThem) {
  const std::string overflow = "EOverflow(" + std::string(EOverflow().what()) + ")";
  const std::string zero = "[00 00 00 00 00 00]; one \"--\"; whole \"--\"";
  const std::string noNumber = "invalid +0000:0000000000000000";
  // The stored bytes are the exponent less 0x3F7E, then the top 40 significand bits, lowest byte
  // first, with the sign in place of the leading 1. For 2.45, 4000 gives 82, and 9CCCCCCCCC
  // followed by CC rounds up to 9CCCCCCCCD, hence CD CC CC CC 1C. The stored value is thus
  // slightly above 2.45 and prints as 2.5, whereas 0.35 is rounded down when stored and prints as
  // 0.3.
  const struct {
    const char* key;
    std::string parse;
    std::string fmt;  // FormatDecimal(value, 0, 18); empty: not checked
    std::string read;
  } cases[] = {
      {R"("2.45")", "valid +4000:9CCCCCCCCCCCCCCD", R"("2.450000000000000000")",
       R"([82 CD CC CC CC 1C]; one "   2.5"; whole "     2")"},
      {R"("0.35")", "valid +3FFD:B333333333333333", R"("0.350000000000000000")",
       R"([7F 33 33 33 33 33]; one "   0.3"; whole "     0")"},
      {R"("1E$FFFFFFFF")", "valid +3FFB:CCCCCCCCCCCCCCCD", R"("0.100000000000000000")",
       R"([7D CD CC CC CC 4C]; one "   0.1"; whole "     0")"},
      {R"("25")", "valid +4003:C800000000000000", R"("25.000000000000000000")",
       R"([85 00 00 00 00 48]; one "  25.0"; whole "    25")"},
      {R"("-1.7e38")", "valid -407D:FFC99E3C66FD68D2", R"("-1.70000000000000000E+0038")",
       R"([FF 67 3C 9E C9 FF]; one "-1.70000000000001566E+0038"; whole "-1.70000000000001566E+0038")"},
      {R"("1e37")", "valid +4079:F0BDC21ABB48DB20", "",
       R"([FB BB 1A C2 BD 70]; one " 9.99999999999724758E+0036"; whole " 9.99999999999724758E+0036")"},
      {R"("3e-39")", "valid +3F7F:82AB1E27FF11149A", "",
       R"([01 FF 27 1E AB 02]; one "   0.0"; whole "     0")"},
      {R"("1e4932")", "valid +7FFE:D72CB2A95C7EF6CD", R"(" 1.00000000000000000E+4932")",
       overflow},
      {R"("-0")", "valid -0000:0000000000000000", "", zero},
      {R"(".")", "valid +0000:0000000000000000", R"("0.000000000000000000")", zero},
      {R"("8,5")", noNumber, R"("0.000000000000000000")", zero},
      {R"("12 ")", noNumber, "", zero},
      {R"("1e4998")", noNumber, "", zero},
      {R"("1e$FFFF")", noNumber, "", zero},
  };
  for (const auto& c : cases) {
    const std::string result = Result("text", c.key);
    const std::string parse = "parse " + c.parse + "; fmt ";
    const std::string read = "; read " + c.read;
    EXPECT_EQ(result.substr(0, parse.size()), parse) << c.key;
    if (!c.fmt.empty()) {
      EXPECT_EQ(result.substr(parse.size(), c.fmt.size()), c.fmt) << c.key;
    }
    // The read part is compared from the end, so formatted texts between the checked beginning and
    // it may vary. The size is tested first because the subtraction would wrap around for a
    // shorter result.
    EXPECT_TRUE(result.size() >= read.size() && result.substr(result.size() - read.size()) == read)
        << c.key << " -> " << result;
  }
}

TEST_F(SameDigits, AnInvalidTextReadsAsZero) {
  int invalid = 0;
  for (const Line& line : *lines_) {
    if (line.section != "text" || line.result.rfind("parse invalid ", 0) != 0) continue;
    ++invalid;
    ASSERT_NE(line.result.find("; read [00 00 00 00 00 00]; one \"--\"; whole \"--\""),
              std::string::npos)
        << line.key << " -> " << line.result;
  }
  // Keeps the test from passing with nothing checked: more than 3000 texts must have been invalid.
  EXPECT_GT(invalid, kRandomGarbageTexts / 2);
}

TEST_F(SameDigits, ExtendedPatternsSplitAsJoinedAndStoreByTheRules) {
  for (const Line& line : *lines_) {
    if (line.section != "store") continue;
    // Split must give back the sign, exponent and significand that went into Join, also for
    // unusual patterns; 6 is the length of "split ".
    ASSERT_EQ(line.result.substr(0, 6 + line.key.size()), "split " + line.key) << line.key;
  }
  // Storing drops the low 24 of the 64 significand bits, so 800000 there is the half:
  // 8000000000800000 becomes 8000000001, while 7FFFFF leaves 8000000000. Exponents 3F7F to 407D
  // map to the bytes 01 to FF. Only the beginning of the result is compared, so "EOverflow"
  // matches without its message.
  const struct {
    const char* pattern;
    const char* store;
  } cases[] = {
      {"+3FFF:8000000000000000", "[81 00 00 00 00 00]; load +3FFF:8000000000000000"},  // 1
      {"-3FFF:8000000000000000", "[81 00 00 00 00 80]; load -3FFF:8000000000000000"},
      // Exactly half of the last kept bit rounds away from zero.
      {"+3FFF:8000000000800000", "[81 01 00 00 00 00]; load +3FFF:8000000001000000"},
      {"+3FFF:80000000007FFFFF", "[81 00 00 00 00 00]; load +3FFF:8000000000000000"},
      {"-3FFF:8000000000FFFFFF", "[81 01 00 00 00 80]; load -3FFF:8000000001000000"},
      // Rounding carries into the exponent, and beyond the last one.
      {"+3FFF:FFFFFFFFFF800000", "[82 00 00 00 00 00]; load +4000:8000000000000000"},
      {"+407D:FFFFFFFFFF7FFFFF", "[FF FF FF FF FF 7F]; load +407D:FFFFFFFFFF000000"},
      {"+407D:FFFFFFFFFF800000", "EOverflow"},
      {"+407E:8000000000000000", "EOverflow"},
      {"+7FFF:8000000000000000", "EOverflow"},
      {"+7FFF:C000000000000000", "EOverflow"},
      // 2^-128 is the smallest stored value; below it, before rounding, 0.
      {"+3F7F:8000000000000000", "[01 00 00 00 00 00]; load +3F7F:8000000000000000"},
      {"-3F7E:FFFFFFFFFFFFFFFF", "[00 00 00 00 00 00]; load +0000:0000000000000000"},
      {"+0000:7FFFFFFFFFFFFFFF", "[00 00 00 00 00 00]; load +0000:0000000000000000"},
  };
  for (const auto& c : cases) {
    const std::string result = Result("store", c.pattern);
    const std::string expected = std::string("split ") + c.pattern + "; store " + c.store;
    EXPECT_EQ(result.substr(0, expected.size()), expected) << c.pattern;
  }
  const std::string one = Result("store", "+3FFF:8000000000000000");
  EXPECT_EQ(one.substr(one.find("; fmt")),
            "; fmt \"1\" \"     1\" \"   1.0\" \"     1.000\" \"1.000000000000000000\" "
            "\"1.000000000000000000\" \"" + std::string(40, ' ') + "1.00\"");
}

TEST_F(SameDigits, StoredValuesLoadExactly) {
  for (const Line& line : *lines_) {
    if (line.section != "stored") continue;
    // A stored value other than 0 stores again as itself; every 0 as zero bytes.
    const std::string again = line.result.substr(line.result.find("; again ") + 8, 19);
    // An exponent byte of 00 means zero whatever the other five bytes hold, so such values do not
    // come back unchanged.
    if (line.key.substr(0, 3) == "[00") {
      ASSERT_EQ(again, "[00 00 00 00 00 00]") << line.key;
    } else {
      ASSERT_EQ(again, line.key) << line.key;
    }
  }
  EXPECT_EQ(Result("stored", "[81 00 00 00 00 00]"),
            "load +3FFF:8000000000000000; again [81 00 00 00 00 00]; one \"   1.0\"; "
            "whole \"     1\"; ln +0000:0000000000000000");
}

TEST_F(SameDigits, PowersOfTenAndLogarithms) {
  EXPECT_EQ(Result("pow10", "0"), "+3FFF:8000000000000000");
  EXPECT_EQ(Result("pow10", "1"), "+4002:A000000000000000");
  // 5^27 needs 63 bits and fits the significand, the factor 2^27 going into the exponent; 5^28
  // needs 66 bits, so rounding starts there.
  EXPECT_EQ(Result("pow10", "27"), "+4058:CECB8F27F4200F3A");    // exact
  EXPECT_EQ(Result("pow10", "28"), "+405C:813F3978F8940984");    // nearest
  EXPECT_EQ(Result("pow10", "4096"), "+7525:C46052028A20979B");  // nearest

  const std::string invalid = "EInvalidOp(" + std::string(EInvalidOp().what()) + ")";
  EXPECT_EQ(Result("ln", "+3FFF:8000000000000000"), "+0000:0000000000000000");
  EXPECT_EQ(Result("ln", "+4000:8000000000000000"), "+3FFE:B17217F7D1CF79AC");  // ln 2
  EXPECT_EQ(Result("ln", "+7FFF:8000000000000000"), "+7FFF:8000000000000000");
  EXPECT_EQ(Result("ln", "-7FFF:8000000000000000"), invalid);
  EXPECT_EQ(Result("ln", "+0000:0000000000000000"), invalid);
  EXPECT_EQ(Result("ln", "-0000:0000000000000000"), invalid);
  // The smallest positive pattern is refused like zero, although it is greater than 0.
  EXPECT_EQ(Result("ln", "+0000:0000000000000001"), invalid);
  EXPECT_EQ(Result("ln", "-3FFF:8000000000000000"), invalid);
}

TEST_F(SameDigits, CalculationsAsTheRulesGiveThem) {
  const std::string state = "; state ";
  // The key starts with the sequence and the step in it, and the result depends on the earlier
  // steps of that sequence, so reordering them changes these expectations. In 0.0, 1000 / 100
  // gives 10.0, 1000 / 25 gives 40x and (100 / 5)^2 gives 400x. In the raw strings \x22 is four
  // plain characters, as printed; the overflow text is split after \x9C because the following "be"
  // would be read as more hex digits.
  const struct {
    const char* key;
    const char* result;
  } cases[] = {
      {R"(0.0 "1000" "100" "mm" "25" "30 until 50")",  // example A
       R"(out "1 :  10.0" "   100x" "   200x" "    40x" "   2.5 mm" "   1.2\x22" "  12.5 mag" "   400x")"},
      {R"(0.1 "1000" "4" "inch" "" "below 30")",  // example B
       R"(out "1 :   9.8" "   102x" "   203x" "- -" "- -" "   1.1\x22" "  12.3 mag" "   211x")"},
      {R"(0.4 "2000" "100" "mm" "9.9" "30 until 50")",
       R"(msg "That high magnification is not useful"; out "1 :  20.0" "   100x" "   200x" "   202x" "   0.5 mm" "   1.2\x22" "  12.5 mag" "   400x")"},
      {R"(0.5 "1000" "-100" "mm" "25" "30 until 50")",
       R"(msg "That high magnification is not useful"; out "1 : -10.0" "  -100x" "  -200x" "    40x" "  -2.5 mm" "  -1.2\x22" "  12.5 mag" "   400x")"},
      {R"(0.6 "8,5" "100" "mm" "25" "30 until 50")",
       R"(msg "No focal distance of the objective given."; ended)"},
      {R"(0.9 "1000" "" "mm" "25" "30 until 50")",
       R"(msg "You need to enter an objective diameter."; ended)"},
      {R"(0.16 "1e-20" "100" "mm" "1e20" "30 until 50")", R"(msg "Fehlerin v!"; ended)"},
      {R"(0.17 "1000" "1e38" "mm" "25" "30 until 50")",
       "EOverflow(\xC3\x9C" "berlauf bei Gleitkomma-Operation)"},
      // A new run: no listed age text yet.
      {R"(1.0 "1000" "100" "mm" "25" "45")",
       R"(msg "Attention: Eyepiece pupil is larger than the pupil of your eye."; msg "Fehlerin p!"; ended)"},
      // After "below 30" an unlisted text keeps the pupil of 7 mm.
      {R"(1.3 "1000" "100" "mm" "" "45")",
       R"(out "1 :  10.0" "   100x" "   200x" "- -" "- -" "   1.2\x22" "  12.3 mag" "   204x")"},
  };
  for (const auto& c : cases) {
    const std::string result = Result("calc", c.key);
    // The state is cut off here, so a case fixes only the messages and the texts, early end or
    // failure.
    EXPECT_EQ(result.substr(0, result.find(state)), c.result) << c.key;
  }
  // The state after example A: focal 1000, diameter 100, eyepiece 25, pupil 5.
  const std::string a = Result("calc", R"(0.0 "1000" "100" "mm" "25" "30 until 50")");
  // Four stored values of 19 characters with three spaces between them make 79. For 1000 =
  // 1.953125 * 2^9 the first byte is 81 + 9 = 8A, and the top byte FA without its leading 1 is 7A.
  EXPECT_EQ(a.substr(a.find(state) + state.size(), 4 * 20 - 1),
            "[8A 00 00 00 00 7A] [87 00 00 00 00 48] [85 00 00 00 00 48] [83 00 00 00 00 20]");
}

// Generates the set a second time in the same process, so anything left over from the first run
// that alters a digit shows up here.
TEST_F(SameDigits, TheSameLinesEveryTime) { EXPECT_TRUE(AllLines() == *raw_); }

}  // namespace
}  // namespace lumivex::same_digits
