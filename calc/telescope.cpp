// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/telescope.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "calc/number_text.h"

namespace lumivex {
namespace {

constexpr auto kMaxText = static_cast<std::size_t>(kLongestText);

// The nearest extended values of 25.4, 1.16 and 2.51: a correctly rounded
// quotient of two exact integers is the nearest value.
constexpr Extended kMillimetresPerInch = Extended(254) / Extended(10);
constexpr Extended kArcSecondFactor = Extended(116) / Extended(100);
constexpr Extended kMagnitudeRatio = Extended(251) / Extended(100);  // not 2.512
static_assert(Split(kMagnitudeRatio).significand == 0xA0A3D70A3D70A3D7u);
// ln of kMagnitudeRatio, correctly rounded to 64 bits (0.92028275...),
// computed once with MPFR at 64 bits: mpfr_log of 251/100 rounded to 64
// bits, both rounded to nearest.
constexpr Extended kLnMagnitudeRatio = Join(false, kExtendedBias - 1, 0xEB97A687D3333C80u);

// Step 11 tries the classes from the smallest pupil up, the table's order
// backwards.
static_assert(std::ranges::is_sorted(kAgeClasses, std::ranges::greater{}, &AgeClass::eyePupil));

std::string_view Cut(std::string_view text) { return text.substr(0, kMaxText); }

// One result text: the figure formatted into ResultText, with its prefix
// and suffix, of at most four characters each.  The joined text is never
// longer than kMaxText, so nothing is cut.
template <std::size_t PrefixSize, std::size_t SuffixSize>
void Figure(CalculationState& state, std::string& into, const char (&prefix)[PrefixSize],
            StoredReal value, int decimals, const char (&suffix)[SuffixSize]) {
  static_assert(PrefixSize <= 5 && SuffixSize <= 5);  // with their final NUL
  static_assert(4 + kLongestStoredText + 4 <= kMaxText);
  char text[PrefixSize - 1 + kLongestStoredText + SuffixSize - 1];
  std::memcpy(text, prefix, PrefixSize - 1);
  char* const number = text + PrefixSize - 1;
  char* out = WriteStoredValue(number, value, decimals);
  state.ResultText.assign(number, out);
  std::memcpy(out, suffix, SuffixSize - 1);
  out += SuffixSize - 1;
  into.assign(text, out);
}

}  // namespace

std::optional<CalculationOutput> CalculateTelescope(CalculationState& state,
                                                    const CalculationInput& input,
                                                    const MessageSink& message) {
  const auto show = [&message](const char* text) {
    if (message) message(text);
  };
  CalculationState& s = state;

  s.ObjectiveFocal = ReadValue(Cut(input.objectiveFocal));
  if (s.ObjectiveFocal.isZero()) {
    show("No focal distance of the objective given.");
    return std::nullopt;
  }

  s.ObjectiveDiameter = ReadValue(Cut(input.objectiveDiameter));
  if (s.ObjectiveDiameter.isZero()) {
    show("You need to enter an objective diameter.");
    return std::nullopt;
  }
  if (Cut(input.diameterUnit) == kInch) {
    s.ObjectiveDiameter = StoreReal(LoadReal(s.ObjectiveDiameter) * kMillimetresPerInch);
  }

  s.EyepieceFocal = ReadValue(Cut(input.eyepieceFocal));
  s.EyepieceGiven = !s.EyepieceFocal.isZero();

  // An unlisted age text keeps the pupil of the last listed one.
  const std::string_view age = Cut(input.ageClass);
  for (const AgeClass& ageClass : kAgeClasses) {
    if (age == ageClass.text) s.EyePupil = StoreReal(ageClass.eyePupil);
  }

  const Extended focal = LoadReal(s.ObjectiveFocal);
  const Extended diameter = LoadReal(s.ObjectiveDiameter);
  s.ApertureRatio = StoreReal(focal / diameter);
  s.MaxMagnification = StoreReal(diameter * 2);
  s.NormalMagnification = s.ObjectiveDiameter;

  if (s.EyepieceGiven) {
    s.EyepieceMagnification = StoreReal(focal / LoadReal(s.EyepieceFocal));
    if (LoadReal(s.EyepieceMagnification) > LoadReal(s.MaxMagnification)) {
      show("That high magnification is not useful");
    }
    if (s.EyepieceMagnification.isZero()) {
      show("Fehlerin v!");
      return std::nullopt;
    }
    s.ExitPupil = StoreReal(diameter / LoadReal(s.EyepieceMagnification));
    if (LoadReal(s.ExitPupil) > LoadReal(s.EyePupil)) {
      show("Attention: Eyepiece pupil is larger than the pupil of your eye.");
    }
  }

  s.AngularSeparation = StoreReal(Extended(100) / diameter * kArcSecondFactor);

  if (s.EyePupil.isZero()) {
    show("Fehlerin p!");
    return std::nullopt;
  }
  const Extended pupil = LoadReal(s.EyePupil);
  s.LightGain = StoreReal((diameter * diameter) / (pupil * pupil));

  // The limit follows the pupil, which may come from an earlier
  // calculation: the first class whose pupil equals it exactly, tried from
  // the smallest pupil up (3, 5, 7 mm).  A pupil of none of them (it is 0
  // only before any listed age, which ended above) leaves the limit as it
  // was.
  for (auto ageClass = kAgeClasses.rbegin(); ageClass != kAgeClasses.rend(); ++ageClass) {
    if (pupil == ageClass->eyePupil) {
      s.NakedEyeLimit = StoreReal(ageClass->nakedEyeLimit);
      break;
    }
  }

  s.LimitingMagnitude = StoreReal(NaturalLog(LoadReal(s.LightGain)) / kLnMagnitudeRatio +
                                  LoadReal(s.NakedEyeLimit));

  constexpr std::string_view noEyepiece = "- -";
  CalculationOutput out;
  Figure(s, out.texts[0], "1 :", s.ApertureRatio, 1, "");
  Figure(s, out.texts[1], "", s.NormalMagnification, 0, "x");
  Figure(s, out.texts[2], "", s.MaxMagnification, 0, "x");
  if (s.EyepieceGiven) {
    Figure(s, out.texts[3], "", s.EyepieceMagnification, 0, "x");
    Figure(s, out.texts[4], "", s.ExitPupil, 1, " mm");
  } else {
    out.texts[3] = noEyepiece;
    out.texts[4] = noEyepiece;
  }
  Figure(s, out.texts[5], "", s.AngularSeparation, 1, "\"");
  Figure(s, out.texts[6], "", s.LimitingMagnitude, 1, " mag");
  Figure(s, out.texts[7], "", s.LightGain, 0, "x");
  return out;
}

}  // namespace lumivex
