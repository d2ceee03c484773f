// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the lines of the fixed set of cases (tests/same_digits.h) to
// standard output or to the file named by the one argument.  The output of
// two machines is compared byte for byte.
#include <cstdio>
#include <exception>

#include "calc/stored_real.h"
#include "tests/same_digits.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [output file]\n", argv[0]);
    return 2;
  }
  std::FILE* out = argc == 2 ? std::fopen(argv[1], "wb") : stdout;
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  try {
    lumivex::SetUpFloatingPoint();
    lumivex::same_digits::WriteLines([out](std::string_view line) {
      std::fwrite(line.data(), 1, line.size(), out);
      std::fputc('\n', out);
    });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "same_digits: %s\n", e.what());
    return 1;
  }
  if (std::fflush(out) != 0 || std::ferror(out) || (out != stdout && std::fclose(out) != 0)) {
    std::perror("same_digits: writing");
    return 1;
  }
  return 0;
}
