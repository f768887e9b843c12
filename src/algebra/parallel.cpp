// Work split between the machine's cores: the parts of an exact result that are independent
// of each other (the images modulo different primes, the entries reduced over one
// denominator) take half the time on two cores.
#include <exception>
#include <thread>
#include <vector>

#include "algebra/operations.h"

namespace linearium::algebra {

void InParallel(int count, const std::function<void(int begin, int end)>& work) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int parts = std::min({cores, kMostParallelParts, count});
  if (parts <= 1) return work(0, count);
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(parts));
  std::vector<std::thread> helpers;
  auto part = [&](int i) {
    try {
      work(count * i / parts, count * (i + 1) / parts);
    } catch (...) {
      failures[i] = std::current_exception();
    }
  };
  for (int i = 1; i < parts; ++i)
    helpers.emplace_back([&, i] {
      part(i);
      ReleaseThreadCaches();
    });
  part(0);
  for (std::thread& helper : helpers) helper.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace linearium::algebra
