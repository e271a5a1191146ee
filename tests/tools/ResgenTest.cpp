// The resource compiler makes the folder of its output and fails loudly,
// leaving nothing behind, when it cannot write it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../host/VtrhostRun.h"

namespace {

namespace fs = std::filesystem;
using hosttest::TempFolder;

struct ResgenRun {
  int exitCode;
  std::string err;
};

// Runs resgen over the fade library's resources through the shell, with
// `limits` (ulimit commands) applied first.
ResgenRun resgen(const std::string& output, const TempFolder& scratch, const std::string& limits = "") {
  std::string errPath = scratch / ".stderr";
  std::string command = limits + "exec '" RESGEN "' '" SOURCE_DIR "/resources/dimkit' '" + output +
                        "' 2>'" + errPath + "'";
  int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
          hosttest::readText(errPath)};
}

TEST(Resgen, MakesTheFolderOfItsOutput) {
  TempFolder folder;
  std::string output = folder / "generated/deeper/dimkitResources.cpp";
  ResgenRun run = resgen(output, folder);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(hosttest::readText(output).find("kResources"), std::string::npos);
}

TEST(Resgen, AnOutputItCannotWriteFailsNamingItAndLeavesNothing) {
  TempFolder folder;
  hosttest::writeFile(folder / "plain", {'x'});
  const struct {
    std::string output, limits, why;
  } cases[] = {
      {folder / "plain/dimkitResources.cpp", "", "cannot make the folder"},
      // A file size limit makes the write fail part way, as a full disk does.
      {folder / "out/dimkitResources.cpp", "ulimit -f 4; ", "File too large"},
  };
  for (const auto& c : cases) {
    ResgenRun run = resgen(c.output, folder, c.limits);
    EXPECT_EQ(run.exitCode, 1) << c.why;
    EXPECT_NE(run.err.find(fs::path(c.output).parent_path().string()), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(c.output));
  }
  if (fs::exists(folder.path() / "out")) {
    EXPECT_TRUE(fs::is_empty(folder.path() / "out")) << "no temporary file is left";
  }
}

}  // namespace
