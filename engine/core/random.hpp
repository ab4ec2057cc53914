#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seeded generator every random draw of the game goes through.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : gen(seed) {}
  void seed(std::uint64_t s) { gen.seed(s); }
  // A real number in [0, 1).
  double next();
  // A whole number in [1, m].
  long long next(long long m);
  // A whole number in [m, n]; m > n is swapped rather than undefined.
  long long next(long long m, long long n);

 private:
  std::mt19937_64 gen;
};

}  // namespace engine
