#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Interrupt.h"
#include "PluginLibrary.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;  // as the system follows them

// A name for a temporary file no other run picks at the same time.
std::string uniqueSuffix() {
  static std::atomic<uint64_t> counter{0};
  uint64_t clock = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  uint64_t mix = clock ^ (uint64_t(getpid()) << 40) ^ (counter++ * 0x9E3779B97F4A7C15ull);
  static const char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (int i = 0; i < 8; ++i, mix /= 36) suffix += kDigits[mix % 36];
  return suffix;
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path) {
  if (path.empty()) throw HostError("an output file needs a name");
  struct stat existing;
  bool exists = stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) fail(EISDIR);
  // A device, FIFO or socket, or a file no folder holds any more (what
  // /proc/self/fd/N may name): there is nothing to replace, only to write
  // into, through the name as given.
  if (exists && (!S_ISREG(existing.st_mode) || existing.st_nlink == 0)) {
    target_ = path;
    const int truncate = S_ISREG(existing.st_mode) ? O_TRUNC : 0;  // the unnamed file's old bytes
    descriptor_ = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | truncate);
    if (descriptor_ < 0) fail(errno);
    return;
  }
  fs::path target = path;
  if (exists) {
    // The folder entry of the file the links lead to, as the system finds
    // it (which a link's text need not say: /proc/self/fd/1).
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    if (!real) fail(errno);
    target = real.get();
  } else {
    // A link to a file not yet made: followed link by link to the name it
    // will have.
    for (int links = 0;; ++links) {
      struct stat link;
      if (lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
      if (links == kMostLinks) fail(ELOOP);
      std::error_code error;
      fs::path next = fs::read_symlink(target, error);
      if (error) fail(error.value());
      target = next.is_absolute() ? next : target.parent_path() / next;
    }
  }
  target_ = target.string();

  fs::path folder = target.parent_path();
  for (fs::path f = folder; !f.empty() && !fs::exists(f); f = f.parent_path())
    madeFolders_.insert(madeFolders_.begin(), f);
  std::error_code error;
  if (!folder.empty()) fs::create_directories(folder, error);
  if (error) {
    std::string why = error.message();
    discard();
    throw HostError("cannot make the folder " + folder.string() + " for " + path_ + ": " + why);
  }
  // Hidden beside the target, so that the rename stays on one file system;
  // created with the mode a new file gets, or the mode of the file replaced.
  fs::path base = folder.empty() ? fs::path(".") : folder;
  for (int attempt = 0; descriptor_ < 0; ++attempt) {
    std::string name = (base / ("." + target.filename().string() + "." + uniqueSuffix())).string();
    int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      descriptor_ = descriptor;
      temporary_ = name;
    } else if (errno != EEXIST || attempt == 100) {
      fail(errno);
    }
  }
  if (exists) fchmod(descriptor_, existing.st_mode & 07777);
}

OutputFile::~OutputFile() {
  if (!committed_) discard();
}

void OutputFile::discard() {
  if (descriptor_ >= 0) close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
  std::error_code error;
  for (auto f = madeFolders_.rbegin(); f != madeFolders_.rend(); ++f)
    if (fs::is_empty(*f, error)) fs::remove(*f, error);
  madeFolders_.clear();
}

void OutputFile::fail(int error) {
  discard();
  throw HostError("cannot write " + path_ + ": " + std::strerror(error));
}

void OutputFile::write(const void* bytes, size_t size) {
  const auto* at = static_cast<const unsigned char*>(bytes);
  while (size > 0) {
    ssize_t written = ::write(descriptor_, at, size);
    if (written < 0 && errno == EINTR) {
      if (int signal = interruptSignal()) {
        discard();
        throw Interrupted(signal, "while " + path_ + " was written");
      }
      continue;
    }
    if (written < 0) fail(errno);
    if (written == 0) fail(ENOSPC);
    at += written;
    size -= size_t(written);
  }
}

void OutputFile::commit() {
  // Nothing appears under a final name after a signal.
  if (int signal = interruptSignal()) {
    discard();
    throw Interrupted(signal, "before " + path_ + " was complete");
  }
  int descriptor = descriptor_;
  descriptor_ = -1;
  if (close(descriptor) != 0) fail(errno);
  if (!temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
  committed_ = true;
}

void writeOutputFile(const std::string& path, const void* bytes, size_t size) {
  OutputFile file(path);
  file.write(bytes, size);
  file.commit();
}

}  // namespace host
