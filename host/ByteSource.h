// The bytes of an input read front to back, from a file, a pipe, a device
// or a buffer in memory, never more of them than the reader asks for: a
// picture is read only as far as its header says it needs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace host {

class ByteSource {
 public:
  // Reads from `file` (not closed here); `name` names it in messages.
  ByteSource(std::FILE* file, std::string name);
  // Reads from a buffer that outlives the source.
  ByteSource(const unsigned char* bytes, size_t size, std::string name);
  ~ByteSource();
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  const std::string& name() const { return name_; }
  // Bytes read (or skipped) so far.
  uint64_t position() const { return position_; }

  // Reads up to `size` bytes, fewer only at the end of the input.  Throws
  // HostError naming the input for a read error.
  size_t read(void* into, size_t size);
  // Skips up to `count` bytes; answers how many there were.
  uint64_t skip(uint64_t count);
  // The next `size` bytes (fewer at the end), read now and read again by
  // the following read or skip.
  std::string peek(size_t size);

  // From here on the input ends after `total` bytes in all; reads beyond
  // that answer the end, and limitReached() tells why.
  void limitTo(uint64_t total) { limit_ = total; }
  bool limitReached() const { return limitReached_; }

  // A read-only stdio stream over the rest of the input, for decoders that
  // read a FILE (libpng, libjpeg); it lives as long as the source.  A read
  // error inside it is kept and rethrown by rethrowFailure().
  std::FILE* stream();
  void rethrowFailure() const;

 private:
  size_t readUnlimited(void* into, size_t size);

  std::FILE* file_ = nullptr;
  const unsigned char* bytes_ = nullptr;
  size_t size_ = 0;
  size_t offset_ = 0;  // into bytes_
  std::string name_;
  std::string peeked_;  // read ahead, not yet handed out
  uint64_t position_ = 0;
  uint64_t limit_ = UINT64_MAX;
  bool limitReached_ = false;
  std::FILE* stream_ = nullptr;
  std::optional<std::string> failure_;
};

}  // namespace host
