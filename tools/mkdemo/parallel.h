// Work spread over the machine's two cores.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>

namespace mkdemo {

// Calls work(i) for every i below n on two threads; rethrows the first failure.
template <class Work>
void ForEachOnTwoThreads(std::size_t n, Work&& work) {
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto run = [&] {
    for (std::size_t i; (i = next++) < n;) {
      try {
        work(i);
      } catch (...) {
        std::lock_guard<std::mutex> hold(failureLock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::thread helper(run);
  run();
  helper.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace mkdemo
