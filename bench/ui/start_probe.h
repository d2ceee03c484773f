// SPDX-License-Identifier: GPL-3.0-or-later
// What the start-up probes and the benchmark that starts them share: the
// clock, the moment a window is first on the screen, and the one-line report
// a probe writes about it on its standard output.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace lumivex::bench {

// CLOCK_MONOTONIC, the same clock in every process of the machine.
std::int64_t MonotonicNanoseconds();

// The milestones of a start, each MonotonicNanoseconds() at that moment.
struct StartReport {
  std::int64_t mainAt;     // main entered: the program loaded and linked
  std::int64_t createdAt;  // the window made, not yet shown
  std::int64_t shownAt;    // the window shown: its first paint on the screen
  long residentKiB;        // VmRSS of the probe at that moment
};

std::string FormatReport(const StartReport& report);
// Finds the report in what a probe wrote, its warnings among it.
std::optional<StartReport> ParseReport(const std::string& output);

// Notes the moment main is entered; the first thing a probe's main does.
void NoteMainEntered();

// Notes the moment the window is made.  Once `window` has been painted for the first time and that paint has been
// handed to the screen, writes the report on standard output and ends the
// event loop; gives up after 10 s without writing the report.  Call before
// the event loop starts.
void ReportWhenShown(QWidget& window);

}  // namespace lumivex::bench
