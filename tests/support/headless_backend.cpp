// Every test program runs on the headless backend: windows, input and message
// boxes stay in the process, deterministic and readable by the tests.
#include <cstdlib>

namespace {

const bool kHeadless = [] {
  setenv("ORVANE_BACKEND", "headless", 1);
  return true;
}();

}  // namespace
