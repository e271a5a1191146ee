// --settings FILE: what is read as a settings file, and what is refused
// with a message instead of being taken as an empty file or read whole.
#include <gtest/gtest.h>

#include <string>

#include "VtrhostRun.h"

namespace {

namespace fs = std::filesystem;
using hosttest::runVtrhost;
using hosttest::TempFolder;

// The settings lines configure prints after the dialog (without a script
// the dialog closes at once).
std::vector<std::string> configureWith(const std::string& settings, const TempFolder& folder,
                                       hosttest::RunResult& run,
                                       const std::string& shellFirst = "") {
  run = runVtrhost({"configure", "sweepkit", "Clock Wipe", "--settings", settings}, folder,
                   shellFirst);
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(run.out.substr(at, end - at));
  return lines;
}

TEST(SettingsFile, FilesAndPipesAreRead) {
  TempFolder folder;
  const std::string bom = "\xEF\xBB\xBFNEEDLES=4\r\n";
  hosttest::writeFile(folder / "bom.txt", {bom.begin(), bom.end()});
  const std::string longest = "# " + std::string(4094, 'x') + "\nNEEDLES=6";  // no line end
  hosttest::writeFile(folder / "longest.txt", {longest.begin(), longest.end()});
  const struct {
    std::string settings, shellFirst, needles;
  } cases[] = {
      {folder / "bom.txt", "", "NEEDLES=4"},  // a byte-order mark before the first key
      {folder / "longest.txt", "", "NEEDLES=6"},
      {"/dev/stdin", "printf 'NEEDLES=7\\n' |", "NEEDLES=7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    hosttest::RunResult run;
    std::vector<std::string> lines = configureWith(c.settings, folder, run, c.shellFirst);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_GE(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[1], c.needles);
  }
}

TEST(SettingsFile, WhatIsNoSettingsFileIsRefusedInOneLine) {
  TempFolder folder;
  fs::create_directory(folder.path() / "folder");
  hosttest::writeFile(folder / "endless.txt", std::vector<unsigned char>(1 << 20, 'N'));
  const std::string tooLong = std::string(4097, 'x') + "\n";
  hosttest::writeFile(folder / "long.txt", {tooLong.begin(), tooLong.end()});
  const struct {
    std::string settings, shellFirst, said;
  } cases[] = {
      {folder / "folder", "", "is a folder"},
      {folder / "missing.txt", "", "No such file or directory"},
      {folder / "long.txt", "", "long.txt:1: the line is longer than 4096 characters"},
      {folder / "endless.txt", "", "endless.txt:1: the line is longer than 4096 characters"},
      // A read that fails is no end of the file.
      {"/proc/self/mem", "", "cannot read the settings file /proc/self/mem: Input/output error"},
      // A device that never ends a line, in little memory.
      {"/dev/zero", "ulimit -v 262144;", "/dev/zero is neither a file nor a pipe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
#if defined(__SANITIZE_ADDRESS__)
    if (!c.shellFirst.empty()) continue;  // the sanitizers' runtime reserves more address space
#endif
    hosttest::RunResult run;
    configureWith(c.settings, folder, run, c.shellFirst);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "") << "no dialog shown";
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

}  // namespace
