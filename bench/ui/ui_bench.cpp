// SPDX-License-Identifier: GPL-3.0-or-later
// The window's speed and size: the time from process start until the
// window is shown and the resident memory at that moment, for the program
// against the least Qt Widgets programs, and one "Calculate!" handled.
//
// The start-up probes run on the offscreen platform unless
// LUMIVEX_BENCH_PLATFORM names another one (e.g. xcb, with DISPLAY set).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "bench/ui/start_probe.h"
#include "calc/stored_real.h"
#include "ui/tests/gui_test.h"

extern char** environ;

namespace {

using lumivex::bench::MonotonicNanoseconds;

struct Start {
  double seconds = 0;  // from just before the process is created until shown
  double residentMiB = 0;
  // The same time in three steps: until main is entered (loading and
  // linking), from there until the window is made (the toolkit's set-up and
  // the window's), and from there until its first paint is on the screen
  // (showing and painting).  The yardsticks read the font configuration
  // only as they show their window, the program as it makes its own.
  double toMain = 0, toCreated = 0, toShown = 0;

  Start& operator+=(const Start& other) {
    seconds += other.seconds;
    residentMiB += other.residentMiB;
    toMain += other.toMain;
    toCreated += other.toCreated;
    toShown += other.toShown;
    return *this;
  }
};

// A start-up probe: the program's start or one of the yardsticks (see
// start_probe_minimal.cpp).
struct Probe {
  const char* path;
  const char* argument;
};
const Probe kProgram{LUMIVEX_START_PROBE_LUMIVEX, nullptr};
const Probe kEmptyWindow{LUMIVEX_START_PROBE_MINIMAL, nullptr};
const Probe kOneLabel{LUMIVEX_START_PROBE_MINIMAL, "label"};
const Probe kSizedLabel{LUMIVEX_START_PROBE_MINIMAL, "sized-label"};
const Probe kSizedFaces{LUMIVEX_START_PROBE_MINIMAL, "sized-faces"};

// Starts the probe, waits for its report and for its end.  Its warnings
// are shown only if it fails.
Start Run(const Probe& probe) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  char* const argv[] = {const_cast<char*>(probe.path), const_cast<char*>(probe.argument),
                        nullptr};
  pid_t pid = 0;
  const std::int64_t startedAt = MonotonicNanoseconds();
  const int spawned = posix_spawn(&pid, probe.path, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  if (spawned != 0) throw std::runtime_error(std::string("cannot start ") + probe.path);
  int status = 0;
  waitpid(pid, &status, 0);
  const auto report = lumivex::bench::ParseReport(output);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !report)
    throw std::runtime_error(std::string(probe.path) + " failed; it wrote: " + output);
  const auto seconds = [](std::int64_t from, std::int64_t to) {
    return static_cast<double>(to - from) * 1e-9;
  };
  return {seconds(startedAt, report->shownAt), static_cast<double>(report->residentKiB) / 1024.0,
          seconds(startedAt, report->mainAt), seconds(report->mainAt, report->createdAt),
          seconds(report->createdAt, report->shownAt)};
}

// The program and a yardstick start in turns, each first in every other
// round, so that the machine's ups and downs hit both alike.  The
// benchmark's time is the program's; the counters hold the yardstick's
// figures, the ratios of the means, program / yardstick, and the means of
// both starts' steps.
void BM_StartToShown(benchmark::State& state, const Probe& yardstick) {
  Start program, other;
  try {
    Run(yardstick);  // libraries and fonts into the page cache
    Run(kProgram);
    bool programFirst = true;
    for (auto _ : state) {
      Start programRound;
      if (programFirst) programRound = Run(kProgram);
      other += Run(yardstick);
      if (!programFirst) programRound = Run(kProgram);
      programFirst = !programFirst;
      state.SetIterationTime(programRound.seconds);
      program += programRound;
    }
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["yardstick_ms"] = other.seconds / rounds * 1e3;
  state.counters["time_ratio"] = program.seconds / other.seconds;
  state.counters["rss_MiB"] = program.residentMiB / rounds;
  state.counters["yardstick_rss_MiB"] = other.residentMiB / rounds;
  state.counters["rss_ratio"] = program.residentMiB / other.residentMiB;
  // The steps of both (see Start), in milliseconds.
  state.counters["to_main_ms"] = program.toMain / rounds * 1e3;
  state.counters["to_created_ms"] = program.toCreated / rounds * 1e3;
  state.counters["to_shown_ms"] = program.toShown / rounds * 1e3;
  state.counters["yardstick_to_main_ms"] = other.toMain / rounds * 1e3;
  state.counters["yardstick_to_created_ms"] = other.toCreated / rounds * 1e3;
  state.counters["yardstick_to_shown_ms"] = other.toShown / rounds * 1e3;
}
BENCHMARK_CAPTURE(BM_StartToShown, vs_empty_window, kEmptyWindow)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_StartToShown, vs_one_label, kOneLabel)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_StartToShown, vs_sized_label, kSizedLabel)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_StartToShown, vs_sized_faces, kSizedFaces)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The window as after the program's start, Example A typed in and
// calculated once.
std::unique_ptr<lumivex::ui::testing::Window> gWindow;

lumivex::ui::testing::Window* ExampleAWindow() {
  if (!gWindow && (gWindow = lumivex::ui::testing::ShowWindow()))
    lumivex::ui::testing::Calculate(gWindow->form, "1000", "100", "mm", "25", "30 until 50");
  return gWindow.get();
}

// Each round presses "Calculate!".  With repaint:1 a round empties the
// results first and lets the window repaint after the press, as a user sees
// it; otherwise the same results are written over themselves.
void BM_Calculate(benchmark::State& state) {
  lumivex::ui::testing::Window* window = ExampleAWindow();
  if (window == nullptr) {
    state.SkipWithError("the window was not shown");
    return;
  }
  TForm1& form = window->form;
  QLineEdit* const outputs[] = {form.Edit4, form.Edit5, form.Edit6,  form.Edit7,
                                form.Edit8, form.Edit9, form.Edit10, form.Edit11};
  const bool repaint = state.range(0) != 0;
  for (auto _ : state) {
    if (repaint)
      for (QLineEdit* edit : outputs) edit->clear();
    form.BitBtn1->click();
    if (repaint) QCoreApplication::processEvents();
  }
  const QStringList texts = lumivex::ui::testing::Outputs(form);
  if (texts != lumivex::ui::testing::kExampleA || !window->boxes.shown.empty()) {
    const std::string shown = "wrong results: " + texts.join(" | ").toStdString();
    state.SkipWithError(shown.c_str());
  }
}
BENCHMARK(BM_Calculate)->ArgName("repaint")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[]) {
  const char* platform = std::getenv("LUMIVEX_BENCH_PLATFORM");
  if (platform == nullptr || *platform == '\0') platform = "offscreen";
  setenv("QT_QPA_PLATFORM", platform, 1);  // for the probes as well
  lumivex::SetUpFloatingPoint();
  QApplication toolkit(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("qt_platform", platform);
  benchmark::RunSpecifiedBenchmarks();
  gWindow.reset();
  benchmark::Shutdown();
  return 0;
}
