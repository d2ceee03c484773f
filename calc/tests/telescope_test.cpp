// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/number_text.h"
#include "calc/telescope.h"

namespace lumivex {
namespace {

using Texts = std::array<std::string, 8>;
using Messages = std::vector<std::string>;

// The tests compare these texts with what the sink receives character for character, so a reworded
// message has to change here as well.
const char kHighMagnification[] = "That high magnification is not useful";
const char kLargePupil[] = "Attention: Eyepiece pupil is larger than the pupil of your eye.";
const char kNoFocal[] = "No focal distance of the objective given.";
const char kNoDiameter[] = "You need to enter an objective diameter.";

// One run of the program: the state lives across calculations, and every
// message that a calculation shows is recorded.
class Telescope : public ::testing::Test {
 protected:
  // Clears the recorded messages but leaves `state` alone, so successive calls in one test act
  // like successive calculations in one program run. A test that needs a fresh start must assign
  // `CalculationState{}` itself.
  std::optional<CalculationOutput> Calculate(std::string focal, std::string diameter,
                                             std::string unit, std::string eyepiece,
                                             std::string age) {
    messages.clear();
    // The braced list fills CalculationInput by position; swapping two texts would still compile,
    // because they are strings alike.
    return CalculateTelescope(state, {focal, diameter, unit, eyepiece, age},
                              [this](const std::string& m) { messages.push_back(m); });
  }

  // GoogleTest builds a new fixture for each TEST_F, so nothing carries over from one test to
  // another.
  CalculationState state;
  Messages messages;
};

struct Case {
  const char* name;
  CalculationInput input;
  Messages messages;
  std::optional<Texts> texts;  // nothing: the calculation ends early
};

// The figures can be checked by hand. Example A: 1000 / 100 gives the ratio 10.0, 1000 / 25 the
// magnification 40x, 100 / 40 the exit pupil 2.5 mm, and (100 / 5)² the light gain 400x. The two
// "equal to" cases pin both warnings as strict comparisons: 200x against a maximum of 200x shows
// no message, while 2000 / 9.9 = 202x does.
const Case kCases[] = {
    {"example A", {"1000", "100", "mm", "25", "30 until 50"}, {},
     Texts{"1 :  10.0", "   100x", "   200x", "    40x", "   2.5 mm", "   1.2\"", "  12.5 mag",
           "   400x"}},
    {"example B", {"1000", "4", "inch", "", "below 30"}, {},
     Texts{"1 :   9.8", "   102x", "   203x", "- -", "- -", "   1.1\"", "  12.3 mag", "   211x"}},
    {"exit pupil equal to the eye pupil", {"1000", "100", "mm", "50", "30 until 50"}, {},
     Texts{"1 :  10.0", "   100x", "   200x", "    20x", "   5.0 mm", "   1.2\"", "  12.5 mag",
           "   400x"}},
    {"magnification equal to the maximum", {"2000", "100", "mm", "10", "30 until 50"}, {},
     Texts{"1 :  20.0", "   100x", "   200x", "   200x", "   0.5 mm", "   1.2\"", "  12.5 mag",
           "   400x"}},
    {"magnification above the maximum", {"2000", "100", "mm", "9.9", "30 until 50"},
     {kHighMagnification},
     Texts{"1 :  20.0", "   100x", "   200x", "   202x", "   0.5 mm", "   1.2\"", "  12.5 mag",
           "   400x"}},
    {"large exit pupil, old eye", {"500", "100", "mm", "40", "above 50"}, {kLargePupil},
     Texts{"1 :   5.0", "   100x", "   200x", "    13x", "   8.0 mm", "   1.2\"", "  12.6 mag",
           "  1111x"}},  // 12.5 exactly: halves go away from zero
    {"negative diameter", {"1000", "-100", "mm", "25", "30 until 50"}, {kHighMagnification},
     Texts{"1 : -10.0", "  -100x", "  -200x", "    40x", "  -2.5 mm", "  -1.2\"", "  12.5 mag",
           "   400x"}},
    {"ratio below the smallest stored value", {"1e-30", "1e10", "mm", "", "30 until 50"}, {},
     Texts{"1 :--", "10000000000x", "20000000000x", "- -", "- -", "   0.0\"", "  52.5 mag",
           "3999999999998951420x"}},
    {"comma is no decimal point", {"8,5", "100", "mm", "25", "30 until 50"}, {kNoFocal}, {}},
    {"empty focal distance", {"", "100", "mm", "25", "30 until 50"}, {kNoFocal}, {}},
    {"zero focal distance", {"0", "100", "mm", "25", "30 until 50"}, {kNoFocal}, {}},
    {"empty diameter", {"1000", "", "mm", "25", "30 until 50"}, {kNoDiameter}, {}},
    {"diameter below the smallest stored value", {"1000", "1e-40", "inch", "", "below 30"},
     {kNoDiameter}, {}},
    {"tiny eyepiece magnification", {"1e-20", "100", "mm", "1e20", "30 until 50"},
     {"Fehlerin v!"}, {}},
    {"tiny magnification, negative diameter", {"1e-20", "-100", "mm", "1e20", "30 until 50"},
     {kHighMagnification, "Fehlerin v!"}, {}},
    {"unlisted age on the first calculation", {"1000", "100", "mm", "", "45"}, {"Fehlerin p!"}, {}},
    {"unlisted age with an eyepiece", {"1000", "100", "mm", "25", "45"},
     {kLargePupil, "Fehlerin p!"}, {}},
};

// Runs each row of kCases on its own and checks messages, texts and the stored result together.
TEST_F(Telescope, Cases) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Without this reset the pupil of an earlier row would carry over, and the rows with the
    // unlisted age "45" would no longer end early.
    state = CalculationState{};
    const auto out = CalculateTelescope(state, c.input,
                                        [this](const std::string& m) { messages.push_back(m); });
    EXPECT_EQ(messages, c.messages);
    // This loop calls CalculateTelescope directly and not through Calculate, so it has to empty
    // the list itself before the next row.
    messages.clear();
    // ASSERT, not EXPECT: the lines below dereference both optionals according to `out` alone, so
    // a mismatch must stop the test here.
    ASSERT_EQ(out.has_value(), c.texts.has_value());
    if (out) {
      EXPECT_EQ(out->texts, *c.texts);
      // ResultText keeps the last figure, the light gain, without its "x".
      const std::string& last = c.texts->back();
      EXPECT_EQ(state.ResultText, last.substr(0, last.size() - 1));
    } else {
      // The state was new, so an empty text shows that a calculation which ends early writes no
      // result.
      EXPECT_EQ(state.ResultText, "");
    }
  }
}

// 4 inches are 101.6 mm and give 102x. Any other unit text, even one differing by a blank or a
// capital, leaves the 4 as millimetres and gives 4x.
TEST_F(Telescope, OnlyTheExactUnitTextMeansInches) {
  const std::string inch = Calculate("1000", "4", "inch", "", "below 30")->texts[1];
  EXPECT_EQ(inch, "   102x");
  for (const char* unit : {"Inch", "inch ", "inches", " inch", "mm", ""}) {
    EXPECT_EQ(Calculate("1000", "4", unit, "", "below 30")->texts[1], "     4x") << unit;
  }
}

// Unlike a missing focal distance or diameter, a missing eyepiece is no error: its two figures
// become dashes, the rest is calculated and no message appears. "25 " counts as missing because of
// its trailing blank.
TEST_F(Telescope, NoEyepieceForEmptyZeroOrNonNumericTexts) {
  for (const char* eyepiece : {"", "0", "abc", "25 ", "-0"}) {
    SCOPED_TRACE(eyepiece);
    const auto out = Calculate("1000", "100", "mm", eyepiece, "30 until 50");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->texts[3], "- -");
    EXPECT_EQ(out->texts[4], "- -");
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(Telescope, EyePupilCarriesOverUnlistedAgeTexts) {
  // Only the exact texts of the age box are listed; the empty text matches
  // no age class either.
  for (const char* unlisted : {"45", "", "Below 30", "below 30 ", " below 30"}) {
    SCOPED_TRACE(unlisted);
    // Sets the pupil to 7 anew in each round, so the figures checked below come from this call and
    // not from an earlier unlisted text.
    ASSERT_TRUE(Calculate("1000", "100", "mm", "", "below 30"));
    const auto out = Calculate("1000", "100", "mm", "", unlisted);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->texts[6], "  12.3 mag");  // pupil 7.0 mm, naked-eye limit 6.5
    // (100 / 7)² = 204.08, so the light gain also uses the carried-over pupil.
    EXPECT_EQ(out->texts[7], "   204x");
    EXPECT_EQ(LoadReal(state.EyePupil), 7);
    EXPECT_EQ(LoadReal(state.NakedEyeLimit), Extended(13) / 2);
  }

  // A calculation that ends early still sets the pupil of its age text.
  EXPECT_FALSE(Calculate("", "100", "mm", "", "above 50"));
  EXPECT_EQ(LoadReal(state.EyePupil), 7);  // the end came before the age text
  // 1e-20 / 1e20 = 1e-40 is below the smallest stored magnitude, 2^-128 or about 2.9e-39, and
  // becomes 0. That ends the calculation, but after the age text has been read, so the pupil is
  // already 3.
  EXPECT_FALSE(Calculate("1e-20", "100", "mm", "1e20", "above 50"));
  EXPECT_EQ(LoadReal(state.EyePupil), 3);
  EXPECT_EQ(Calculate("1000", "100", "mm", "", "45")->texts[6], "  12.6 mag");
}

// The first run has an eyepiece but stops at the empty diameter. The second has none and must not
// show figures for the 25 of the run before.
TEST_F(Telescope, EyepieceFiguresFollowTheirOwnText) {
  EXPECT_FALSE(Calculate("1000", "", "mm", "25", "30 until 50"));
  const auto out = Calculate("1000", "100", "mm", "", "30 until 50");
  ASSERT_TRUE(out);
  EXPECT_EQ(out->texts[3], "- -");
  EXPECT_FALSE(state.EyepieceGiven);
}

// These failures leave CalculateTelescope as exceptions, not as messages. Stored values end just
// below 2^127, about 1.7e38, so a doubled 1e38 overflows, as does 1e37 · 25.4 = 2.54e38. In the
// last row (1e-20 / 5)² = 4e-42 is stored as 0, an operand for which the NaturalLog test expects
// the same EInvalidOp.
TEST_F(Telescope, FloatingPointFailuresEndTheCalculation) {
  const struct {
    CalculationInput input;
    bool invalidOp;  // otherwise an overflow
  } cases[] = {
      {{"1e4932", "100", "mm", "", "30 until 50"}, false},   // focal too large to store
      {{"1000", "1e38", "mm", "", "30 until 50"}, false},    // twice the diameter
      {{"1000", "1e37", "inch", "", "30 until 50"}, false},  // the inch conversion
      {{"1000", "100", "mm", "1.8e38", "30 until 50"}, false},
      {{"1e30", "1e-10", "mm", "", "30 until 50"}, false},   // aperture ratio
      {{"1", "1e-37", "mm", "", "30 until 50"}, false},      // angular separation
      {{"1000", "5e37", "mm", "", "30 until 50"}, false},    // light gain
      {{"1", "1e-20", "mm", "", "30 until 50"}, true},       // light gain stored as 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input.objectiveFocal + " " + c.input.objectiveDiameter);
    // A fresh state per row keeps values stored before one failure from influencing the next row.
    state = CalculationState{};
    messages.clear();
    const auto run = [&] {
      CalculateTelescope(state, c.input, [this](const std::string& m) { messages.push_back(m); });
    };
    if (c.invalidOp) {
      EXPECT_THROW(run(), EInvalidOp);
    } else {
      EXPECT_THROW(run(), EOverflow);
    }
    // In these rows the exception comes before any message could be shown.
    EXPECT_TRUE(messages.empty());
  }
}

// There is no rollback. The second run replaces the focal distance, diameter, pupil and ratio,
// then fails when twice the diameter, 2e38, is to be stored; what comes later keeps the values of
// the first run. The checks therefore also fix the order of the steps.
TEST_F(Telescope, MembersStoredBeforeAFailureKeepTheirValues) {
  ASSERT_TRUE(Calculate("1000", "100", "mm", "25", "30 until 50"));
  EXPECT_THROW(Calculate("500", "1e38", "mm", "", "below 30"), EOverflow);
  EXPECT_EQ(LoadReal(state.ObjectiveFocal), 500);
  // 1e38 as read, 9.9999999999991819e37, and 500 divided by it,
  // 5.0000000000010164e-36 (computed with MPFR at 64 bits).
  EXPECT_EQ(state.ObjectiveDiameter.bytes(), (std::array<std::uint8_t, 6>{0xFF, 0xB5, 0x50, 0x99, 0x76, 0x16}));
  EXPECT_EQ(LoadReal(state.EyePupil), 7);
  EXPECT_EQ(state.ApertureRatio.bytes(), (std::array<std::uint8_t, 6>{0x0B, 0xC4, 0xBF, 0x2D, 0xAD, 0x54}));
  EXPECT_EQ(LoadReal(state.MaxMagnification), 200);  // the failed store changed nothing
  // 1000 / 25 from the first run; the second run failed before it reached the eyepiece.
  EXPECT_EQ(LoadReal(state.EyepieceMagnification), 40);
  EXPECT_EQ(state.ResultText, "   400");  // of the last completed calculation
}

// 251 blanks and "1000x" make 256 characters, so the cut drops just the "x"; uncut, the text would
// be no number. In the second call 253 blanks leave room for "12" alone, and 12 / 100 = 0.12 shows
// as 0.1.
TEST_F(Telescope, InputTextsAreCutAt255Characters) {
  // 251 blanks, then "1000" and a fifth character that the cut removes.
  const auto out = Calculate(std::string(251, ' ') + "1000x", "100", "mm", "", "30 until 50");
  ASSERT_TRUE(out);
  EXPECT_EQ(out->texts[0], "1 :  10.0");
  // The cut can also change the number: "12e5" becomes "12".
  EXPECT_EQ(Calculate(std::string(253, ' ') + "12e5", "100", "mm", "", "30 until 50")->texts[0],
            "1 :   0.1");
}

// Empty inputs are used because they have a message to report, so the run gets to the point where
// the missing sink matters.
TEST_F(Telescope, AnEmptyMessageSinkIsAllowed) {
  EXPECT_FALSE(CalculateTelescope(state, {"", "", "", "", ""}, MessageSink{}));
}

}  // namespace
}  // namespace lumivex
