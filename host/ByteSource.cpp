/*
 * Hands out an input's bytes in order, from either a stdio FILE or a memory buffer; bytes read
 * ahead by peek are served first. Every public read goes through read, which caps the total at
 * limit_ and advances position_. skip and peek are built on read. stream wraps read in a cookie
 * stream, so stdio-based decoders see the same limit and peeked bytes. A read error inside that
 * stream cannot be thrown through C code, so it is stored and rethrown later by rethrowFailure.
 */
#include "ByteSource.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "PluginLibrary.h"

namespace host {

ByteSource::ByteSource(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}

ByteSource::ByteSource(const unsigned char* bytes, size_t size, std::string name)
    : bytes_(bytes), size_(size), name_(std::move(name)) {}

ByteSource::~ByteSource() {
  if (stream_) std::fclose(stream_);
}

size_t ByteSource::readUnlimited(void* into, size_t size) {
  auto* out = static_cast<unsigned char*>(into);
  size_t got = std::min(size, peeked_.size());
  std::memcpy(out, peeked_.data(), got);
  peeked_.erase(0, got);
  if (got == size) return got;
  if (!file_) {
    size_t more = std::min(size - got, size_ - offset_);
    std::memcpy(out + got, bytes_ + offset_, more);
    offset_ += more;
    return got + more;
  }
  got += std::fread(out + got, 1, size - got, file_);
  // A short fread is only an error when ferror says so; otherwise it is the end of the file. errno
  // 0 falls back to EIO.
  if (got < size && std::ferror(file_))
    throw HostError(name_ + ": cannot read: " + std::strerror(errno ? errno : EIO));
  return got;
}

size_t ByteSource::read(void* into, size_t size) {
  if (position_ >= limit_) {
    // A zero-byte read at the limit leaves the flag unchanged.
    limitReached_ = limitReached_ || size > 0;
    return 0;
  }
  // Example: with limit 100 and position 90, a read of 20 is allowed 10. Getting all 10 sets
  // limitReached_, but ending at 95 because the input runs out does not.
  size_t allowed = size_t(std::min<uint64_t>(size, limit_ - position_));
  size_t got = readUnlimited(into, allowed);
  position_ += got;
  if (got == allowed && allowed < size) limitReached_ = true;
  return got;
}

uint64_t ByteSource::skip(uint64_t count) {
  uint64_t skipped = 0;
  // A regular file skips by seeking: an offset past its end reads nothing after.
  if (file_ && peeked_.empty() && limit_ == UINT64_MAX) {
    struct stat info;
    long long at = ftello(file_);
    if (at >= 0 && fstat(fileno(file_), &info) == 0 && S_ISREG(info.st_mode)) {
      // Clamped to the bytes left in the file, so position_ counts only bytes that exist, just as
      // the chunked loop would.
      uint64_t left = uint64_t(info.st_size) > uint64_t(at) ? uint64_t(info.st_size) - at : 0;
      uint64_t step = std::min(count, left);
      if (fseeko(file_, off_t(step), SEEK_CUR) == 0) {
        position_ += step;
        return step;
      }
    }
  }
  // Pipes, devices, peeked bytes, an active limit or a failed seek fall back to reading, which
  // honours the limit and the peek buffer.
  unsigned char chunk[65536];
  while (skipped < count) {
    size_t got = read(chunk, size_t(std::min<uint64_t>(sizeof chunk, count - skipped)));
    if (got == 0) break;
    skipped += got;
  }
  return skipped;
}

std::string ByteSource::peek(size_t size) {
  std::string ahead(size, '\0');
  uint64_t before = position_;
  size_t got = read(ahead.data(), size);
  ahead.resize(got);
  position_ = before;
  // Prepended, so a second peek, which first drains these bytes, puts back everything it saw:
  // peek(4) then peek(8) leaves 8 bytes queued.
  peeked_.insert(0, ahead);
  return ahead;
}

std::FILE* ByteSource::stream() {
  if (stream_) return stream_;
  cookie_io_functions_t functions{};
  functions.read = [](void* cookie, char* into, size_t size) -> ssize_t {
    auto* source = static_cast<ByteSource*>(cookie);
    // An exception must not cross the C stdio code, so it becomes an EIO error and its message is
    // kept.
    try {
      return ssize_t(source->read(into, size));
    } catch (const std::exception& error) {
      source->failure_ = error.what();
      errno = EIO;
      return -1;
    }
  };
  stream_ = fopencookie(this, "rb", functions);
  if (!stream_) throw HostError(name_ + ": cannot read: " + std::strerror(errno));
  return stream_;
}

void ByteSource::rethrowFailure() const {
  if (failure_) throw HostError(*failure_);
}

}  // namespace host
