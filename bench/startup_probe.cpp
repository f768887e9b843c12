// Times programs from their start to their first mapped window, and reads their resident
// memory once they have been idle a while. Runs under an X server (bench/startup.sh starts
// one with xvfb-run):
//
//   startup_probe ROUNDS IDLE_MS PROGRAM [PROGRAM...]
//
// Each round starts every PROGRAM in turn, so a machine that slows down or warms up during the
// run weighs on all of them alike. Printed per program: the median, fastest and slowest time
// from fork to the X server's MapNotify of its first window, and the median resident set
// (VmRSS) IDLE_MS after that map. With two or more programs, each later one's medians are also
// given as ratios to the first's.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double map_ms = 0;
  double rss_mb = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double ResidentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

// Waits for the first MapNotify the root window reports, up to ten seconds; false on timeout.
bool AwaitMap(xcb_connection_t* x) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
  for (;;) {
    while (std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{xcb_poll_for_event(x),
                                                                            &std::free}) {
      if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
  }
}

void Drain(xcb_connection_t* x) {
  while (xcb_generic_event_t* event = xcb_poll_for_event(x)) std::free(event);
}

Run Start(xcb_connection_t* x, const char* program, int idle_ms) {
  Drain(x);
  const auto started = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  Run run;
  if (pid < 0 || !AwaitMap(x)) {
    std::fprintf(stderr, "%s: no window within ten seconds\n", program);
    std::exit(1);
  }
  run.map_ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  std::this_thread::sleep_for(std::chrono::milliseconds(idle_ms));
  run.rss_mb = ResidentMb(pid);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  xcb_flush(x);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s ROUNDS IDLE_MS PROGRAM [PROGRAM...]\n", argv[0]);
    return 2;
  }
  const int rounds = std::atoi(argv[1]);
  const int idle_ms = std::atoi(argv[2]);
  const std::vector<const char*> programs(argv + 3, argv + argc);

  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "no X server: set DISPLAY or run under xvfb-run\n");
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  // One round unmeasured: it fills the font and shader caches every later start finds warm.
  for (const char* program : programs) Start(x, program, 0);

  std::vector<std::vector<Run>> runs(programs.size());
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t p = 0; p < programs.size(); ++p)
      runs[p].push_back(Start(x, programs[p], idle_ms));
  }

  std::vector<double> map_medians, rss_medians;
  for (std::size_t p = 0; p < programs.size(); ++p) {
    std::vector<double> map_ms, rss_mb;
    for (const Run& run : runs[p]) {
      map_ms.push_back(run.map_ms);
      rss_mb.push_back(run.rss_mb);
    }
    map_medians.push_back(Median(map_ms));
    rss_medians.push_back(Median(rss_mb));
    std::printf(
        "%s: start to mapped window median %.1f ms (fastest %.1f, slowest %.1f), "
        "resident after %d ms idle median %.1f MB",
        programs[p], map_medians.back(), *std::min_element(map_ms.begin(), map_ms.end()),
        *std::max_element(map_ms.begin(), map_ms.end()), idle_ms, rss_medians.back());
    if (p > 0) {
      std::printf("; %.2f x and %.2f x the first", map_medians.back() / map_medians.front(),
                  rss_medians.back() / rss_medians.front());
    }
    std::printf("\n");
  }
  xcb_disconnect(x);
  return 0;
}
