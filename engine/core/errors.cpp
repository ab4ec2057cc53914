/*
 * Hands an error to the reporter if one is set, else prints it to standard error.
 */
#include "engine/core/errors.hpp"

#include <cstdio>

namespace engine {

void ErrorSink::report(const std::string& message, const std::string& trace) const {
  if (reporter) {
    reporter(message, trace);
    return;
  }
  std::fprintf(stderr, "unhandled error: %s\t%s\n", message.c_str(), trace.c_str());
}

}  // namespace engine
