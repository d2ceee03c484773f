// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tests/gui_test.h"

#include <cstring>
#include <utility>

#include <QApplication>
#include <QTest>

namespace lumivex::ui::testing {
namespace {

// Keeps a process-wide list of named suite factories, filled by RegisterSuite, and lets main build
// and run the chosen ones in order of registration, adding up their failures for the exit code.
struct Suite {
  const char* name;
  std::function<std::unique_ptr<QObject>()> make;
};

std::vector<Suite>& Suites() {
  // Constructed at the first call, so a registration made during another file's static
  // initialisation finds a ready list whatever the order of initialisation.
  static std::vector<Suite> suites;
  return suites;
}

}  // namespace

bool RegisterSuite(const char* name, std::function<std::unique_ptr<QObject>()> make) {
  Suites().push_back({name, std::move(make)});
  return true;
}

}  // namespace lumivex::ui::testing

// Runs the suite named by the first argument, or every suite; the other
// arguments go to Qt Test.
int main(int argc, char* argv[]) {
  QApplication toolkit(argc, argv);
  const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
  std::vector<char*> args{argv[0]};
  // With "prog Hints -v1" args becomes {prog, -v1}.
  for (int i = only != nullptr ? 2 : 1; i < argc; ++i) args.push_back(argv[i]);
  int failed = 0;
  bool ran = false;
  for (const auto& suite : lumivex::ui::testing::Suites()) {
    if (only != nullptr && std::strcmp(only, suite.name) != 0) continue;
    ran = true;
    const auto tests = suite.make();
    failed += QTest::qExec(tests.get(), static_cast<int>(args.size()), args.data());
  }
  if (!ran) {
    qCritical("no test suite named %s", only);
    return 2;
  }
  return failed == 0 ? 0 : 1;
}
