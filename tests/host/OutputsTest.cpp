// Every vtrhost command that writes a file: a regular file is replaced
// whole, a symbolic link keeps pointing at the file it names, a FIFO or
// device is written in place, and a failed write is reported naming the
// file, leaving nothing half-written behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <functional>
#include <thread>

#include "VtrhostRun.h"
#include "Wav.h"

namespace {

namespace fs = std::filesystem;
using hosttest::readText;
using hosttest::RunResult;
using hosttest::runVtrhost;
using hosttest::TempFolder;

struct Writer {
  const char* name;
  // The command line that writes `file` (which ends in "0.bmp" for render).
  std::function<std::vector<std::string>(const TempFolder& inputs, const std::string& file)> args;
  bool large;  // writes more than 1 KiB
};

// A 16-bit mono sound of 3000 sample frames.
void writeSound(const std::string& path) {
  host::WavSound sound;
  sound.channels = 1;
  sound.sampleRate = 8000;
  sound.bitsPerSample = 16;
  sound.frames = 3000;
  for (int i = 0; i < 3000; ++i) sound.bytes.insert(sound.bytes.end(), {uint8_t(i), uint8_t(i >> 8)});
  std::vector<unsigned char> file = host::encodeWav(sound);
  hosttest::writeFile(path, file);
}

const Writer kWriters[] = {
    {"fade",
     [](const TempFolder& in, const std::string& file) {
       return std::vector<std::string>{"fade", "dimkit", "Linear fade out", in / "a.wav", "-o",
                                       file};
     },
     true},
    {"configure --save",
     [](const TempFolder&, const std::string& file) {
       return std::vector<std::string>{"configure", "sweepkit", "Push+", "--save", file};
     },
     false},
    {"render",
     [](const TempFolder&, const std::string& file) {
       std::string pattern = file.substr(0, file.size() - 5) + "%d.bmp";
       return std::vector<std::string>{"render", "sweepkit", "14",      "--frames", "1",
                                       "--size", "32x24",    "-o",      pattern};
     },
     true},
};

class Outputs : public ::testing::Test {
 protected:
  void SetUp() override { writeSound(inputs / "a.wav"); }

  // What the writer writes into a plain new file.
  std::string reference(const Writer& writer) {
    TempFolder plain;
    std::string file = plain / "out0.bmp";
    auto run = runVtrhost(writer.args(inputs, file), plain);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return readText(file);
  }

  TempFolder inputs;
};

TEST_F(Outputs, ASymbolicLinkStaysAndTheFileItNamesIsReplaced) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempFolder folder;
    fs::create_directory(folder.path() / "real");
    hosttest::writeFile(folder / "real/target", {'o', 'l', 'd'});
    fs::create_symlink("real/target", folder.path() / "out0.bmp");
    auto run = runVtrhost(writer.args(inputs, folder / "out0.bmp"), folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(folder.path() / "out0.bmp"));
    EXPECT_EQ(readText(folder / "real/target"), reference(writer));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "real"), {}), 1);
  }
}

TEST_F(Outputs, AFifoIsWrittenInPlace) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempFolder folder;
    std::string fifo = folder / "out0.bmp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A writer of our own keeps the FIFO open until the run is over, so that
    // the reader ends whatever the run does with the name.
    int keeper = open(fifo.c_str(), O_RDWR);
    int readEnd = open(fifo.c_str(), O_RDONLY);
    ASSERT_GE(keeper, 0);
    ASSERT_GE(readEnd, 0);
    std::string received;
    std::thread reader([&] {
      char chunk[4096];
      for (ssize_t got; (got = read(readEnd, chunk, sizeof chunk)) > 0;)
        received.append(chunk, size_t(got));
    });
    RunResult run;
    {
      // Closing our writer ends the reader, also when the run throws.
      struct EndReader {
        int keeper;
        std::thread& reader;
        ~EndReader() {
          close(keeper);
          reader.join();
        }
      } end{keeper, reader};
      run = runVtrhost(writer.args(inputs, fifo), folder);
    }
    close(readEnd);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(received, reference(writer));
  }
}

// A link whose text names no folder entry the file could be replaced
// beside (/proc/self/fd/1) is followed as the system follows it: to the
// file that stdout is, replaced whole.
TEST_F(Outputs, ALinkToStdoutReplacesTheFileStdoutIs) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempFolder folder;
    fs::create_symlink("/proc/self/fd/1", folder.path() / "out0.bmp");
    auto run = runVtrhost(writer.args(inputs, folder / "out0.bmp"), folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, reference(writer));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "out0.bmp"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1) << "no temporary";
  }
}

TEST_F(Outputs, AnEmptyNameIsAUsageError) {
  const std::vector<std::string> commands[] = {
      {"gallery", "dimkit", "-o", ""},
      {"icons", "sweepkit", "Push+", "-o", ""},
      {"configure", "sweepkit", "Push+", "--save", ""},
  };
  for (const auto& words : commands) {
    TempFolder folder;
    auto run = runVtrhost(words, folder);
    EXPECT_EQ(run.exitCode, 2) << words[0];
    EXPECT_NE(run.err.find(words[0] == "configure" ? "--save needs a file name"
                                                   : "-o needs a folder name"),
              std::string::npos)
        << run.err;
  }
}

// As render takes back its frames: a later icon that cannot be written
// takes back the icons written before it.
TEST_F(Outputs, IconsThatFailPartWayLeaveNothing) {
  TempFolder folder;
  fs::create_directories(folder.path() / "icons/icon-4.png");  // no file can go there
  auto run = runVtrhost({"icons", "sweepkit", "Push+", "-o", folder / "icons"}, folder);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("removed the 4 icons already written"), std::string::npos) << run.err;
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder.path()), {}), 2)
      << "the folder and the one in the way";
}

TEST_F(Outputs, AFullDeviceIsReportedNamingIt) {
  TempFolder folder;
  std::string device = folder / "full0.bmp";
  // The device that answers every write with "no space left".
  if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0)
    GTEST_SKIP() << "cannot make a device node here";
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    auto run = runVtrhost(writer.args(inputs, device), folder);
    if (run.err.find("Operation not permitted") != std::string::npos)
      GTEST_SKIP() << "device nodes cannot be opened here";
    EXPECT_EQ(run.exitCode, 1);
    std::string first = run.err.substr(0, run.err.find('\n'));
    EXPECT_EQ(first.size() + 1, run.err.size()) << "one message: " << run.err;
    EXPECT_NE(first.find(device), std::string::npos) << first;
    EXPECT_NE(first.find("No space left on device"), std::string::npos) << first;
    struct stat info;
    ASSERT_EQ(stat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device stays a device";
  }
}

TEST_F(Outputs, AWriteCutShortKeepsTheOldFileAndLeavesNoTemporaryFile) {
  for (const Writer& writer : kWriters) {
    if (!writer.large) continue;
    SCOPED_TRACE(writer.name);
    TempFolder folder;
    std::string file = folder / "out0.bmp";
    hosttest::writeFile(file, {'o', 'l', 'd'});
    // A file size limit of 1 KiB fails the write part way, as a full disk does.
    auto run = runVtrhost(writer.args(inputs, file), folder, "ulimit -f 2;");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    EXPECT_EQ(readText(file), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1)
        << "only the old file is left";
  }
}

TEST_F(Outputs, AY4mStreamThatCannotBeWrittenIsReported) {
  TempFolder folder;
  // stdout is the device that answers every write with "no space left".
  auto run = runVtrhost({"render", "sweepkit", "14", "--frames", "2", "--size", "32x24", "-o", "-"},
                        folder, "exec >/dev/full;");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot write the Y4M stream to stdout: No space left on device"),
            std::string::npos)
      << run.err;
}

TEST_F(Outputs, FadeMakesAMissingFolder) {
  TempFolder folder;
  auto run = runVtrhost({"fade", "dimkit", "Linear fade out", inputs / "a.wav", "-o",
                         folder / "new/deeper/out.wav"},
                        folder);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(readText(folder / "new/deeper/out.wav").substr(0, 4), "RIFF");
}

}  // namespace
