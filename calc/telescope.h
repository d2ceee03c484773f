// SPDX-License-Identifier: GPL-3.0-or-later
// The telescope calculation: five input texts in, eight result texts out.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calc/stored_real.h"

namespace lumivex {

// The age classes in the order the age box lists them, each with the
// diameter in mm of the dark-adapted eye pupil that it stands for and the
// faintest magnitude that the naked eye reaches with that pupil.
struct AgeClass {
  std::string_view text;
  int eyePupil;
  Extended nakedEyeLimit;
};
inline constexpr std::array<AgeClass, 3> kAgeClasses = {{
    {"below 30", 7, Extended(13) / Extended(2)},  // 6.5, exact
    {"30 until 50", 5, 6},
    {"above 50", 3, 5},
}};
inline constexpr std::size_t kDefaultAgeClass = 1;  // "30 until 50"

// The units of the objective diameter in the order the unit box lists them;
// only the exact text "inch" converts, every other text means millimetres.
inline constexpr std::array<std::string_view, 2> kDiameterUnits = {"mm", "inch"};
inline constexpr std::string_view kInch = kDiameterUnits[1];

// The texts of the window's input controls.
struct CalculationInput {
  std::string objectiveFocal;     // Edit1, mm
  std::string objectiveDiameter;  // Edit2, in the unit of diameterUnit
  std::string diameterUnit;       // ComboBox2, "inch" or anything else for mm
  std::string eyepieceFocal;      // Edit3, mm; empty or 0 for no eyepiece
  std::string ageClass;           // ComboBox1
};

// The texts for Edit4 ... Edit11, in that order.
struct CalculationOutput {
  std::array<std::string, 8> texts;
};

// Shows one message and returns once the user has acknowledged it.
using MessageSink = std::function<void(const std::string&)>;

// Lives for the whole run; only EyePupil carries over between calculations.
struct CalculationState {
  StoredReal ObjectiveFocal;
  StoredReal ObjectiveDiameter;
  StoredReal EyepieceFocal;
  bool EyepieceGiven = false;
  StoredReal EyePupil;
  StoredReal ApertureRatio;
  StoredReal MaxMagnification;
  StoredReal NormalMagnification;
  StoredReal EyepieceMagnification;
  StoredReal ExitPupil;
  StoredReal AngularSeparation;
  StoredReal LightGain;
  StoredReal NakedEyeLimit;
  StoredReal LimitingMagnitude;
  std::string ResultText;
};

// Runs one calculation.  Returns nothing when it ends early after a message;
// a floating-point failure leaves it as the failure's exception.  Members
// stored before an early end or a failure keep their new values.
std::optional<CalculationOutput> CalculateTelescope(CalculationState& state,
                                                    const CalculationInput& input,
                                                    const MessageSink& message);

}  // namespace lumivex
