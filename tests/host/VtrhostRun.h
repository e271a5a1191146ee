// Running the built vtrhost as a user does, and the files around it: a
// temporary folder, BMP files made from test DIBs, PNG frames read back.
#pragma once

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace hosttest {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string out, err;
};

inline std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "vtrhost-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Spawn attributes that give the child SIGINT, SIGTERM and SIGHUP at their
// default actions, whatever this process ignores (a background job does
// not see SIGINT), so that the child may catch them.
class DefaultSignals {
 public:
  DefaultSignals() {
    posix_spawnattr_init(&attributes_);
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
    posix_spawnattr_setsigdefault(&attributes_, &signals);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
  }
  ~DefaultSignals() { posix_spawnattr_destroy(&attributes_); }
  DefaultSignals(const DefaultSignals&) = delete;
  DefaultSignals& operator=(const DefaultSignals&) = delete;
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// Runs $VTRHOST with the arguments; stdout and stderr are collected through
// files in `scratch`, stdin is /dev/null (so stdout and stderr are no terminals).
// With `shellFirst` ("ulimit -f 4;") the shell runs it before vtrhost.
inline RunResult runVtrhost(const std::vector<std::string>& arguments, const TempFolder& scratch,
                            const std::string& shellFirst = "") {
  // vtrhost is built beside the libraries when VTRHOST does not say where.
  std::string tool;
  if (const char* path = std::getenv("VTRHOST"))
    tool = path;
  else if (const char* folder = std::getenv("VTR_PLUGIN_DIR"))
    tool = (fs::path(folder) / "vtrhost").string();
  else
    throw std::runtime_error("neither VTRHOST nor VTR_PLUGIN_DIR is set");
  std::string outPath = scratch / ".stdout", errPath = scratch / ".stderr";
  std::vector<std::string> words = {tool};
  if (!shellFirst.empty()) words = {"/bin/sh", "-c", shellFirst + " exec \"$0\" \"$@\"", tool};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t child = 0;
  DefaultSignals defaults;
  int spawned =
      posix_spawn(&child, words[0].c_str(), &actions, defaults.get(), argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start vtrhost");
  int status = 0;
  waitpid(child, &status, 0);
  RunResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = readText(outPath);
  result.err = readText(errPath);
  fs::remove(outPath);
  fs::remove(errPath);
  return result;
}

inline bool onPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    fs::path candidate = fs::path(folders.substr(start, end - start)) / tool;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

inline std::string vtrhostPath() {
  if (const char* path = std::getenv("VTRHOST")) return path;
  if (const char* folder = std::getenv("VTR_PLUGIN_DIR"))
    return (fs::path(folder) / "vtrhost").string();
  throw std::runtime_error("neither VTRHOST nor VTR_PLUGIN_DIR is set");
}

// A process started with extra environment variables and its output in files.
class Process {
 public:
  Process(std::vector<std::string> words, const std::vector<std::string>& extraEnvironment,
          const std::string& out, const std::string& err) {
    std::vector<std::string> environment = extraEnvironment;
    for (char** e = environ; *e; ++e) environment.push_back(*e);
    std::vector<char*> argv, envp;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    DefaultSignals defaults;
    if (posix_spawnp(&pid_, words[0].c_str(), &actions, defaults.get(), argv.data(), envp.data()) !=
        0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Process() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid() const { return pid_; }
  void signal(int number) const {
    if (pid_ > 0 && !exited_) kill(pid_, number);
  }
  // The exit code, or -1 when the process is still running after `limit`.
  int wait(std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0 && !exited_) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      if (std::chrono::steady_clock::now() > end) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return code_;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int code_ = -1;
};

// A virtual X display (xvfb-run) for as long as the object lives; its
// DISPLAY and XAUTHORITY in environment().
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const TempFolder& folder)
      : keep_(made(folder / "display.keep")),
        info_(folder / "display.info"),
        display_({"xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "sh", "-c",
                  "echo \"$DISPLAY $XAUTHORITY\" > '" + info_ + "'; while [ -e '" + keep_ +
                      "' ]; do sleep 0.1; done"},
                 {}, folder / "xvfb.out", folder / "xvfb.err"),
        err_(folder / "xvfb.err") {
    std::string info;
    for (int i = 0; i < 300 && info.find('\n') == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      info = readText(info_);
    }
    std::istringstream words(info);
    std::string name, authority;
    words >> name >> authority;
    if (!name.empty()) environment_ = {"DISPLAY=" + name, "XAUTHORITY=" + authority};
  }
  ~VirtualDisplay() {
    fs::remove(keep_);
    display_.wait(std::chrono::seconds(10));
  }
  bool started() const { return !environment_.empty(); }
  std::string failure() const { return readText(err_); }
  const std::vector<std::string>& environment() const { return environment_; }

 private:
  static std::string made(const std::string& path) {
    std::ofstream(path).close();
    return path;
  }
  std::string keep_, info_;
  Process display_;
  std::string err_;
  std::vector<std::string> environment_;
};

// A BMP file: the 14-byte file header in front of a packed DIB.
inline std::vector<unsigned char> bmpFile(const std::vector<unsigned char>& dib) {
  uint32_t headerSize = dib[0] | dib[1] << 8 | dib[2] << 16 | uint32_t(dib[3]) << 24;
  uint32_t clrUsed = dib[32] | dib[33] << 8 | dib[34] << 16 | uint32_t(dib[35]) << 24;
  uint32_t pixelOffset = 14 + headerSize + 4 * clrUsed;
  uint32_t fileSize = uint32_t(14 + dib.size());
  std::vector<unsigned char> file = {'B', 'M'};
  for (uint32_t v : {fileSize, 0u, pixelOffset})
    for (int shift = 0; shift < 32; shift += 8) file.push_back((v >> shift) & 255);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

inline void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A PNG read back as rows of red, green, blue bytes; colour values (red in
// bits 0-7) by pixel.
struct RgbPicture {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;
  uint32_t at(int32_t x, int32_t y) const {
    const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
    return p[0] | p[1] << 8 | uint32_t(p[2]) << 16;
  }
};

inline RgbPicture readPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw std::runtime_error("cannot read " + path);
  image.format = PNG_FORMAT_RGB;
  RgbPicture picture;
  picture.width = int32_t(image.width);
  picture.height = int32_t(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr))
    throw std::runtime_error("cannot decode " + path);
  return picture;
}

}  // namespace hosttest
