// SIGINT, SIGTERM and SIGHUP in the middle of a run: vtrhost ends with 128 +
// the signal's number and one line saying what it interrupted, and the
// folder holds nothing of the run (no frame, no temporary, no folder it
// made), as after a run that fails.  A dialog ended by a signal saves
// nothing; a display that does not answer is told at once.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "VtrhostRun.h"
#include "Wav.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Process;
using hosttest::readText;
using hosttest::TempFolder;
using hosttest::vtrhostPath;
using namespace std::chrono_literals;

// Every entry under `folder`, hidden ones too, but for the test's own
// files (".stdout", "err", ...), as paths relative to it.
std::vector<std::string> entries(const fs::path& folder, const std::vector<std::string>& own) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string name = fs::relative(entry.path(), folder).string();
    if (std::find(own.begin(), own.end(), name) == own.end()) found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Waits until `holds` answers true (at most 20 s).
bool eventually(const std::function<bool()>& holds) {
  for (int i = 0; i < 400; ++i) {
    if (holds()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// The process has loaded the plug-in library: it is past setting up its
// signal handlers, and at the command's work.
bool loaded(const Process& process, const std::string& library) {
  return readText("/proc/" + std::to_string(process.pid()) + "/maps").find(library) !=
         std::string::npos;
}

// The lines vtrhost wrote, without what the leak checker of the sanitizer
// build adds at exit.
size_t lineCount(const std::string& text) {
  const std::string own = text.substr(0, text.find("-----\nSuppressions used"));
  return size_t(std::count(own.begin(), own.end(), '\n'));
}

// A 16-bit mono sound of `frames` sample frames.
void writeSound(const std::string& path, int64_t frames) {
  host::WavSound sound;
  sound.channels = 1;
  sound.sampleRate = 8000;
  sound.bitsPerSample = 16;
  sound.frames = frames;
  sound.bytes.assign(size_t(frames) * 2, 0x11);
  hosttest::writeFile(path, host::encodeWav(sound));
}

TEST(Interrupt, ARunEndsAtTheSignalAndLeavesNothingBehind) {
  struct Case {
    const char* what;
    int signal;
    // The command, given the folder; `started` is a file whose appearance
    // shows the run under way (empty: the library loaded is enough).
    std::function<std::vector<std::string>(const TempFolder&)> words;
    std::string started;
    const char* said;  // in the one line on stderr
  };
  const Case cases[] = {
      {"a long render", SIGINT,
       [](const TempFolder& f) {
         return std::vector<std::string>{"render",  "sweepkit", "Cross Wipe Out",  "--size",
                                         "640x360", "--frames", "100000",          "--threads",
                                         "1",       "-o",       f / "out/%06d.bmp"};
       },
       "out/000001.bmp", "at frame"},
      {"a render writing on other threads", SIGTERM,
       [](const TempFolder& f) {
         return std::vector<std::string>{"render",  "sweepkit", "Cross Wipe Out",  "--size",
                                         "640x360", "--frames", "100000",          "--threads",
                                         "3",       "-o",       f / "out/%06d.png"};
       },
       "out/000001.png", "SIGTERM"},
      {"a sound fade", SIGHUP,
       [](const TempFolder& f) {
         return std::vector<std::string>{"fade",         "dimkit",     "Linear fade out",
                                         f / "in/a.wav", "--block",    "1",
                                         "-o",           f / "out.wav"};
       },
       "", "SIGHUP"},
      {"a render waiting for its settings from a pipe", SIGINT,
       [](const TempFolder& f) {
         return std::vector<std::string>{"render",      "sweepkit", "Clock Wipe",    "--settings",
                                         f / "in/pipe", "-o",       f / "out/%d.png"};
       },
       "", "settings file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    fs::create_directory(folder.path() / "in");
    writeSound(folder / "in/a.wav", 4000000);
    ASSERT_EQ(mkfifo((folder / "in/pipe").c_str(), 0600), 0);
    std::vector<std::string> words = c.words(folder);
    words.insert(words.begin(), vtrhostPath());
    Process run(words, {}, folder / "in/out", folder / "in/err");
    const std::string library = words[2] == "dimkit" ? "libdimkit" : "libsweepkit";
    ASSERT_TRUE(eventually([&] { return loaded(run, library); })) << readText(folder / "in/err");
    if (!c.started.empty()) {
      ASSERT_TRUE(eventually([&] { return fs::exists(folder.path() / c.started); }))
          << readText(folder / "in/err");
    }
    run.signal(c.signal);
    EXPECT_EQ(run.wait(30s), 128 + c.signal);
    const std::string err = readText(folder / "in/err");
    EXPECT_NE(err.find("interrupted by"), std::string::npos) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_EQ(lineCount(err), 1u) << err;
    EXPECT_EQ(entries(folder.path(), {"in", "in/a.wav", "in/pipe", "in/out", "in/err"}),
              std::vector<std::string>{});
  }
}

// The dialog in a window on a virtual display, ended by a signal: no
// result printed, and the settings file it was to save over stays.
TEST(Interrupt, ADialogEndedByASignalSavesNothing) {
  for (const char* tool : {"xvfb-run", "xdotool"})
    if (!hosttest::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
  TempFolder folder;
  hosttest::VirtualDisplay display(folder);
  ASSERT_TRUE(display.started()) << display.failure();
  const std::string saved = "DEGREE=45\n";
  hosttest::writeFile(folder / "push.txt", {saved.begin(), saved.end()});
  const std::vector<std::string> own = {"push.txt", "display.keep", "display.info",
                                        "xvfb.out", "xvfb.err",     "out",
                                        "err",      "tool.out",     "tool.err"};
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    Process host({vtrhostPath(), "configure", "sweepkit", "Push+", "--interactive", "--settings",
                  folder / "push.txt", "--save", folder / "push.txt"},
                 display.environment(), folder / "out", folder / "err");
    // The window shows (searched for again while the program starts).
    bool shown = false;
    for (int i = 0; i < 100 && !shown; ++i) {
      Process search({"xdotool", "search", "--onlyvisible", "--name", "^Push\\+$"},
                     display.environment(), folder / "tool.out", folder / "tool.err");
      shown = search.wait(20s) == 0;
      if (!shown) std::this_thread::sleep_for(200ms);
    }
    ASSERT_TRUE(shown) << readText(folder / "err") << readText(folder / "tool.err");
    host.signal(signal);
    EXPECT_EQ(host.wait(30s), 128 + signal);
    EXPECT_EQ(readText(folder / "out"), "");
    const std::string err = readText(folder / "err");
    EXPECT_NE(err.find("interrupted by"), std::string::npos) << err;
    EXPECT_NE(err.find("while the dialog showed"), std::string::npos) << err;
    EXPECT_EQ(lineCount(err), 1u) << err;
    EXPECT_EQ(readText(folder / "push.txt"), saved);
    EXPECT_EQ(entries(folder.path(), own), std::vector<std::string>{});
  }
}

// A TCP port on this machine that takes connections and never answers: an
// X display that hangs whoever connects to it.
class SilentServer {
 public:
  SilentServer() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    for (display_ = 50; display_ < 100; ++display_) {
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(uint16_t(6000 + display_));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
          listen(socket_, 8) == 0)
        return;
    }
    display_ = -1;
  }
  ~SilentServer() { close(socket_); }
  // "127.0.0.1:N", or empty when no port was free.
  std::string display() const {
    return display_ < 0 ? "" : "127.0.0.1:" + std::to_string(display_);
  }

 private:
  int socket_ = -1;
  int display_ = -1;
};

TEST(Interrupt, ADisplayThatDoesNotAnswerIsToldInOneLine) {
  SilentServer silent;
  ASSERT_FALSE(silent.display().empty());
  const struct {
    std::string display;
    const char* said;
  } cases[] = {
      {silent.display(), "did not answer within"},
      {":97", "names no display"},  // nothing listens there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    TempFolder folder;
    const std::string saved = "DEGREE=45\n";
    hosttest::writeFile(folder / "push.txt", {saved.begin(), saved.end()});
    Process host({vtrhostPath(), "configure", "sweepkit", "Push+", "--interactive", "--settings",
                  folder / "push.txt", "--save", folder / "push.txt"},
                 {"DISPLAY=" + c.display, "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}, folder / "out",
                 folder / "err");
    EXPECT_EQ(host.wait(20s), 1);
    EXPECT_EQ(readText(folder / "out"), "");
    const std::string err = readText(folder / "err");
    EXPECT_NE(err.find("--interactive: no display"), std::string::npos) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_EQ(lineCount(err), 1u) << err;
    EXPECT_EQ(readText(folder / "push.txt"), saved);
  }
}

}  // namespace
