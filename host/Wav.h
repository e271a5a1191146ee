// PCM WAV files in and out, holding samples as the fades read them:
// interleaved, 8-bit unsigned (128 is silence) or 16-bit signed
// little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct WavSound {
  int32_t channels = 0;
  int32_t sampleRate = 0;
  int32_t bitsPerSample = 0;  // 8 or 16
  int64_t frames = 0;         // sample frames; each holds `channels` samples
  std::vector<unsigned char> bytes;

  int32_t frameBytes() const { return channels * (bitsPerSample / 8); }
  // "2 channels, 16-bit, 48000 Hz"
  std::string describe() const;
};

// Reads an 8-bit or 16-bit PCM WAV file; throws HostError naming the file
// for an unreadable file, any other sample format, or a sound too long to
// hold (more than 2 GiB of samples).
WavSound readWav(const std::string& path);
// The same for a file held in memory; `name` names it in messages.
WavSound decodeWav(const unsigned char* bytes, size_t size, const std::string& name);

// The sound as a canonical PCM WAV file: RIFF header, format and data chunks.
std::vector<unsigned char> encodeWav(const WavSound& sound);
// Writes it through an OutputFile: complete or not at all, the folder made
// when missing.  Throws HostError naming the file and the reason.
void writeWav(const std::string& path, const WavSound& sound);

}  // namespace host
