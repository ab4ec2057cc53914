#pragma once
#include <optional>

namespace engine {

// Whether the machine has a way out: some interface other than loopback is up
// and running and has an address. Tests force the answer with setOverride.
class NetworkStatus {
 public:
  bool isAvailable() const;
  void setOverride(std::optional<bool> value) { forced = value; }
  std::optional<bool> override() const { return forced; }

 private:
  std::optional<bool> forced;
};

}  // namespace engine
