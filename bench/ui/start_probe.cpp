// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/ui/start_probe.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace lumivex::bench {
namespace {

std::int64_t gMainAt = 0;
std::int64_t gCreatedAt = 0;

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string key; status >> key;) {
    if (key == "VmRSS:") {
      long kib = -1;
      status >> kib;
      return kib;
    }
    status.ignore(1 << 16, '\n');
  }
  return -1;
}

// The window and its controls are painted in one pass, which ends with the
// flush to the screen.  A zero timer started from the window's own first
// paint event fires once that whole pass is over.
class FirstPaint final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [] {
        const StartReport report{gMainAt, gCreatedAt, MonotonicNanoseconds(), ResidentKiB()};
        // LUMIVEX_PROBE_SMAPS=FILE keeps the memory map as it is now, page
        // counts and all, for a look at what the resident memory holds.
        if (const char* keep = std::getenv("LUMIVEX_PROBE_SMAPS"); keep != nullptr && *keep)
          std::ofstream(keep) << std::ifstream("/proc/self/smaps").rdbuf();
        std::fputs(FormatReport(report).c_str(), stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    return false;
  }
};

}  // namespace

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

std::string FormatReport(const StartReport& report) {
  return "main " + std::to_string(report.mainAt) + " created " + std::to_string(report.createdAt) +
         " shown " + std::to_string(report.shownAt) + " rss " + std::to_string(report.residentKiB) +
         "\n";
}

std::optional<StartReport> ParseReport(const std::string& output) {
  const std::size_t at = output.rfind("main ");
  long long mainAt = 0, createdAt = 0, shownAt = 0;
  long kib = 0;
  if (at == std::string::npos ||
      std::sscanf(output.c_str() + at, "main %lld created %lld shown %lld rss %ld", &mainAt,
                  &createdAt, &shownAt, &kib) != 4 ||
      kib <= 0 || mainAt <= 0 || createdAt < mainAt || shownAt < createdAt)
    return std::nullopt;
  return StartReport{mainAt, createdAt, shownAt, kib};
}

void NoteMainEntered() { gMainAt = MonotonicNanoseconds(); }

void ReportWhenShown(QWidget& window) {
  gCreatedAt = MonotonicNanoseconds();
  window.installEventFilter(new FirstPaint(&window));
  // A platform that never shows the window ends the probe without a report.
  QTimer::singleShot(10'000, &window, [] {
    std::fputs("the window was not shown within 10 s\n", stderr);
    QCoreApplication::exit(1);
  });
}

}  // namespace lumivex::bench
