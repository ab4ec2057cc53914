// fuzz_seeds DIR [COUNT]: writes the files the CI corpus test feeds the
// readers into DIR, one a file, for make fuzz to start from.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/reader_fuzz.hpp"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: fuzz_seeds DIR [COUNT]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int count = argc == 3 ? std::atoi(argv[2]) : 4000;
  const auto files = testsupport::damagedFiles(count < 0 ? 0 : count);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string path = dir + "/seed-" + std::to_string(i);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!(out << files[i]) || !out.flush()) {
      std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  std::printf("fuzz_seeds: %zu files in %s\n", files.size(), dir.c_str());
  return 0;
}
