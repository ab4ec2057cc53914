#include "engine/core/random.hpp"

#include <utility>

namespace engine {

double Random::next() {
  // 53 random bits: uniform in [0, 1) without the distribution's platform quirks.
  return static_cast<double>(gen() >> 11) * (1.0 / 9007199254740992.0);
}

long long Random::next(long long m) { return next(1, m); }

long long Random::next(long long m, long long n) {
  if (m > n) std::swap(m, n);
  const auto span = static_cast<unsigned long long>(n - m) + 1ULL;
  if (span == 0) return static_cast<long long>(gen());
  return m + static_cast<long long>(gen() % span);
}

}  // namespace engine
