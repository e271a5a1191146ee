// The first 24-bit copy of a process against its first 8-bit to 24-bit
// conversion, at full HD.  The first call of a process pays what later
// ones do not: the pages of its new output block are mapped as it writes
// them.  Each measurement runs in a process of its own, started afresh
// from this program; the source picture is made (and its pages touched)
// before the clock starts, so only the call itself is timed.
//
//   bench_first_call [processes]      medians of each, and their ratio
//   bench_first_call --one copy|convert8   one call, its nanoseconds printed
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchPictures.h"
#include "DibLib.h"

extern char** environ;

namespace {

int runOne(const std::string& what) {
  const std::vector<unsigned char> source = what == "copy"
                                                ? bench::picture24(bench::kWidth, bench::kHeight, 1)
                                                : bench::picture8(bench::kWidth, bench::kHeight);
  const auto start = std::chrono::steady_clock::now();
  HGLOBAL copy = DibLib::copy24(static_cast<const void*>(source.data()));
  const auto end = std::chrono::steady_clock::now();
  if (!copy) return 1;
  GlobalFree(copy);
  std::printf("%lld\n", static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()));
  return 0;
}

// Runs this program with --one `what` and reads the nanoseconds it prints.
double timeInFreshProcess(const char* self, const char* what) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  const char* argv[] = {self, "--one", what, nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self, &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string text;
  char buffer[64];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  close(pipeEnds[0]);
  int status = 0;
  if (spawned != 0 || waitpid(child, &status, 0) != child || status != 0) return -1;
  return std::atof(text.c_str());
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--one") == 0) return runOne(argv[2]);
  const int processes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  std::vector<double> copies, conversions;
  // Alternating, so that a change of load meets both alike.
  for (int i = 0; i < processes; ++i) {
    const double copy = timeInFreshProcess("/proc/self/exe", "copy");
    const double conversion = timeInFreshProcess("/proc/self/exe", "convert8");
    if (copy <= 0 || conversion <= 0) {
      std::fprintf(stderr, "a measuring process failed\n");
      return 1;
    }
    copies.push_back(copy);
    conversions.push_back(conversion);
  }
  const double copy = median(copies), conversion = median(conversions);
  std::printf("first call of a process, medians of %d processes each (%dx%d):\n", processes,
              bench::kWidth, bench::kHeight);
  std::printf("  24-bit copy                  %9.3f ms\n", copy / 1e6);
  std::printf("  8-bit to 24-bit conversion   %9.3f ms   %.2f x the copy\n", conversion / 1e6,
              conversion / copy);
  return 0;
}
