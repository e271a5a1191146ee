#include "Effects.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

#include "Interrupt.h"
#include "SettingValue.h"

namespace host {
namespace {

std::string lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string trim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The libraries' texts are ANSI (Latin-1: the degree sign is byte 0xB0);
// this tool speaks UTF-8.
std::string latin1ToUtf8(const char* text) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p < 0x80) {
      out += char(*p);
    } else {
      out += char(0xC0 | (*p >> 6));
      out += char(0x80 | (*p & 0x3F));
    }
  }
  return out;
}

}  // namespace

std::string effectName(const PluginLibrary& library, uint32_t index) {
  const char* name = library.api().piName(index);
  return name ? latin1ToUtf8(name) : "";
}

uint32_t findEffect(const PluginLibrary& library, const std::string& indexOrName,
                    bool includeUnannounced) {
  uint32_t count = library.api().piCount();
  // Beyond the announced indices a library may serve more; they run until
  // the first index without a name.
  auto served = [&](uint32_t index) {
    if (index < count) return true;
    if (!includeUnannounced) return false;
    EffectUse use(library, index);
    return !effectName(library, index).empty();
  };
  bool digits =
      !indexOrName.empty() && std::all_of(indexOrName.begin(), indexOrName.end(),
                                          [](unsigned char c) { return std::isdigit(c); });
  if (digits) {
    unsigned long index = std::stoul(indexOrName);
    if (index <= 0xFFFFFFFFul && served(uint32_t(index))) return uint32_t(index);
    throw HostError("no effect " + indexOrName + " in " + library.path() + ": it announces " +
                    std::to_string(count) + " effects, 0 to " + std::to_string(count - 1));
  }
  for (uint32_t index = 0; served(index); ++index) {
    EffectUse use(library, index);
    if (lower(effectName(library, index)) == lower(indexOrName)) return index;
  }
  // A name may leave out what it says in parentheses at its end: "crop"
  // for "Crop (Static zoom)".
  for (uint32_t index = 0; served(index); ++index) {
    EffectUse use(library, index);
    std::string name = effectName(library, index);
    size_t open = name.rfind(" (");
    if (open != std::string::npos && name.back() == ')' &&
        lower(name.substr(0, open)) == lower(indexOrName))
      return index;
  }
  throw HostError("no effect named \"" + indexOrName + "\" in " + library.path() +
                  " (vtrhost list shows the effects)");
}

EffectUse::EffectUse(const PluginLibrary& library, uint32_t index)
    : library_(library), index_(index) {
  library_.api().piInit(index_);
}

EffectUse::~EffectUse() { library_.api().piDone(index_); }

Instance::Instance(const PluginLibrary& library, uint32_t index, uint32_t hostFlags)
    : library_(library), index_(index) {
  handle_ = library_.api().piLocalInit(index_, hostFlags);
  if (!handle_)
    throw HostError("the effect \"" + effectName(library, index) + "\" (" + std::to_string(index) +
                    ") of " + library.path() + " created no instance");
}

Instance::~Instance() { library_.api().piLocalDone(index_, handle_); }

std::vector<SettingLine> Instance::saveLines() const {
  std::vector<SettingLine> lines;
  for (int32_t n = 0; n < 64; ++n) {
    char buffer[256] = {};
    if (!api().piLocalSaveData(index_, handle_, n, buffer)) break;
    std::string text = buffer;
    if (text.empty()) continue;  // a line answered true without text
    size_t equals = text.find('=');
    SettingLine line;
    line.text = text;
    line.key = text.substr(0, equals);
    line.value = equals == std::string::npos ? "" : text.substr(equals + 1);
    lines.push_back(line);
  }
  return lines;
}

const VtrSettingRow* Instance::row(const std::string& key) const {
  for (const VtrSettingRow& row : library_.settingRows(index_)) {
    std::string rowKey = row.key;
    if (!rowKey.empty() && rowKey.back() == '=') rowKey.pop_back();
    if (lower(rowKey) == lower(key)) return &row;
  }
  return nullptr;
}

void Instance::set(const std::string& keyValue) {
  size_t equals = keyValue.find('=');
  if (equals == std::string::npos)
    throw HostError("the setting \"" + keyValue + "\" is not of the form KEY=VALUE");
  std::string key = lower(trim(keyValue.substr(0, equals)));
  std::string value = trim(keyValue.substr(equals + 1));
  std::string keys;
  for (int32_t n = 0; n < 64; ++n) {
    char buffer[256] = {};
    if (!api().piLocalSaveData(index_, handle_, n, buffer)) break;
    std::string text = buffer;
    if (text.empty()) continue;
    std::string lineKey = text.substr(0, text.find('='));
    if (lower(lineKey) == key) {
      const std::optional<int32_t> number = plugin::settingValue(value);
      if (!number)
        throw HostError("the setting " + lineKey + " takes a whole number within 32 bits, not \"" +
                        (value.size() > 40 ? value.substr(0, 40) + "..." : value) + "\"");
      if (const VtrSettingRow* declared = row(lineKey);
          declared && (*number < declared->minimum || *number > declared->maximum))
        std::fprintf(
            stderr, "vtrhost: warning: %s=%d lies outside %d..%d, the range %s offers; passed on\n",
            lineKey.c_str(), *number, declared->minimum, declared->maximum,
            effectName(library_, index_).c_str());
      std::string line = lineKey + "=" + value;
      std::vector<char> writable(line.begin(), line.end());
      writable.push_back('\0');
      if (!api().piLocalLoadData(index_, handle_, n, writable.data()))
        throw HostError("the effect refused the setting \"" + keyValue + "\"");
      return;
    }
    keys += (keys.empty() ? "" : ", ") + lineKey;
  }
  throw HostError("the effect \"" + effectName(library_, index_) + "\" has no setting \"" +
                  trim(keyValue.substr(0, equals)) +
                  "\"; its keys are: " + (keys.empty() ? "(none)" : keys));
}

namespace {

constexpr size_t kLongestLine = 4096;  // of a settings file, its "\r" counted

// The lines of a settings file, read so that no more than the longest line
// it accepts and one byte more is held or read of a line before it is
// refused: a file that never ends a line (a device, a huge file) costs
// 4 KB, not all the memory there is.
class SettingsLines {
 public:
  explicit SettingsLines(const std::string& path) : path_(path) {
    // What a settings file can be is settled before it is opened: opening
    // some devices does something.
    struct stat status;
    if (stat(path.c_str(), &status) != 0) fail(errno);
    if (S_ISDIR(status.st_mode)) refuse("is a folder");
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode))
      refuse("is neither a file nor a pipe");
    // Without waiting for a pipe's writer: the reads below wait, a signal
    // at a time.
    descriptor_ = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor_ < 0) fail(errno);
  }
  ~SettingsLines() { close(descriptor_); }
  SettingsLines(const SettingsLines&) = delete;
  SettingsLines& operator=(const SettingsLines&) = delete;

  // The next line, without its "\n" (nor, on the first line, a UTF-8
  // byte-order mark); false after the last one.
  bool next(std::string& line) {
    for (;;) {
      if (size_t end = pending_.find('\n'); end != std::string::npos) {
        line.assign(pending_, 0, end);
        pending_.erase(0, end + 1);
        return take(line);
      }
      if (pending_.size() > kLongestLine) {
        ++number_;
        throw HostError(where() + "the line is longer than " + std::to_string(kLongestLine) +
                        " characters");
      }
      if (ended_) {
        if (pending_.empty()) return false;
        line = std::move(pending_);
        pending_.clear();
        return take(line);
      }
      read();
    }
  }

  // "FILE:LINE: " of the line last taken.
  std::string where() const { return path_ + ":" + std::to_string(number_) + ": "; }

 private:
  bool take(std::string& line) {
    if (++number_ == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    return true;
  }

  // At most what the line being read may still take, and one byte more.
  // A pipe is waited for in short spells, so that a signal that comes
  // before or while it waits ends the wait.
  void read() {
    char bytes[kLongestLine + 1];
    const size_t room = kLongestLine + 1 - pending_.size();
    for (;;) {
      checkInterrupt("while the settings file " + path_ + " was read");
      pollfd ready{descriptor_, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;  // nothing yet, or a signal
      ssize_t got = ::read(descriptor_, bytes, room);
      if (got > 0) {
        pending_.append(bytes, size_t(got));
        return;
      }
      if (got == 0) {
        ended_ = true;
        return;
      }
      if (errno != EINTR && errno != EAGAIN) fail(errno);
    }
  }

  [[noreturn]] void fail(int error) const {
    throw HostError("cannot read the settings file " + path_ + ": " + std::strerror(error));
  }
  [[noreturn]] void refuse(const std::string& what) const {
    throw HostError("the settings file " + path_ + " " + what + "; give a file of KEY=VALUE lines");
  }

  std::string path_;
  int descriptor_ = -1;
  std::string pending_;  // read, not yet taken as a line
  bool ended_ = false;
  int number_ = 0;
};

}  // namespace

void Instance::loadSettingsFile(const std::string& path) {
  try {
    SettingsLines lines(path);
    for (std::string line; lines.next(line);) {
      if (line.find('\0') != std::string::npos)
        throw HostError(lines.where() + "the line holds a NUL byte");
      std::string text = trim(line);
      if (text.empty() || text[0] == '#') continue;
      try {
        set(text);
      } catch (const HostError& error) {
        throw HostError(lines.where() + error.what());
      }
    }
  } catch (const std::bad_alloc&) {
    throw HostError("cannot read the settings file " + path + ": out of memory");
  }
}

std::string Instance::name() const {
  const char* name = api().piLocalName(index_, handle_);
  return name ? latin1ToUtf8(name) : "";
}

}  // namespace host
