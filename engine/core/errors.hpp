#pragma once
#include <exception>
#include <functional>
#include <string>

namespace engine {

// Where exceptions thrown by game callbacks end up. The engine guards every
// callback it runs, so one faulty handler prints its report and the game goes on.
class ErrorSink {
 public:
  using Reporter = std::function<void(const std::string& message, const std::string& trace)>;
  void setReporter(Reporter r) { reporter = std::move(r); }
  void report(const std::string& message, const std::string& trace) const;
  // Runs fn; an exception is reported with `where` as its trace and swallowed.
  template <class F>
  void guard(const char* where, F&& fn) const {
    try {
      fn();
    } catch (const std::exception& e) {
      report(e.what(), where);
    } catch (...) {
      report("unknown error", where);
    }
  }

 private:
  Reporter reporter;
};

}  // namespace engine
