/*
 * Reads 8-bit unsigned or 16-bit PCM WAV sound, from a file or from bytes in memory, through
 * libsndfile, and writes it back as a plain WAV with a 44-byte header. Both readers open a SNDFILE
 * and hand it to readOpened. readOpened checks format, channel count and size, reads every frame
 * as 16-bit words and stores them in the WavSound's own byte layout. encodeWav builds the RIFF
 * bytes itself, and writeWav passes them to writeOutputFile so the file appears whole or not at
 * all.
 */
#include "Wav.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "OutputFile.h"
#include "PluginLibrary.h"

namespace host {
namespace {

struct SndFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFile = std::unique_ptr<SNDFILE, SndFileCloser>;

// libsndfile hands both sizes out as 16-bit values: an 8-bit sample u
// comes as (u - 128) << 8 and goes back exactly by the inverse.
void storeWord(WavSound& sound, int64_t sample, int16_t word) {
  unsigned char* p = sound.bytes.data();
  if (sound.bitsPerSample == 8) {
    // Example: word -32768 shifts to -128 and becomes byte 0; word 0 becomes 128; word 32512
    // becomes 255.
    p[sample] = static_cast<unsigned char>((word >> 8) + 128);
  } else {
    // Low byte first, the little-endian order WAV stores 16-bit samples in.
    p[2 * sample] = static_cast<unsigned char>(uint16_t(word));
    p[2 * sample + 1] = static_cast<unsigned char>(uint16_t(word) >> 8);
  }
}

int32_t bitsOf(const SF_INFO& info) {
  int major = info.format & SF_FORMAT_TYPEMASK;
  // WAVEX is accepted too, so extensible-format files with these subformats are read the same way.
  if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX) return 0;
  switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8: return 8;
    case SF_FORMAT_PCM_16: return 16;
    default: return 0;
  }
}

}  // namespace

std::string WavSound::describe() const {
  return std::to_string(channels) + (channels == 1 ? " channel, " : " channels, ") +
         std::to_string(bitsPerSample) + "-bit, " + std::to_string(sampleRate) + " Hz";
}

namespace {

// Larger sounds are refused before their samples are read.
constexpr uint64_t kMostSampleBytes = uint64_t(1) << 31;

// The samples of an opened file, checked against what the fades read.
WavSound readOpened(SNDFILE* file, const SF_INFO& info, const std::string& name) {
  WavSound sound;
  sound.bitsPerSample = bitsOf(info);
  if (sound.bitsPerSample == 0)
    throw HostError("the sound file " + name +
                    " is not an 8-bit unsigned or 16-bit PCM WAV file, the only formats the "
                    "fades read");
  if (info.channels < 1 || info.channels > 65535)
    throw HostError("the sound file " + name + " has an unusable channel count");
  // Two bytes per sample, the width of the words read, keeps that buffer within 2 GiB. For
  // example, 600 million frames of 2 channels is 2.4e9 bytes and is refused.
  if (info.frames < 0 ||
      uint64_t(info.frames) * uint64_t(info.channels) * 2 > kMostSampleBytes)
    throw HostError("the sound file " + name + " is too long (" + std::to_string(info.frames) +
                    " sample frames of " + std::to_string(info.channels) + " channels)");
  sound.channels = info.channels;
  sound.sampleRate = info.samplerate;
  sound.frames = info.frames;
  std::vector<int16_t> words(size_t(info.frames) * size_t(info.channels));
  sf_count_t read = sf_readf_short(file, words.data(), info.frames);
  // A short read means the header promised more frames than the data holds.
  if (read != info.frames)
    throw HostError("the sound file " + name + " ends early: " + std::to_string(read) + " of " +
                    std::to_string(info.frames) + " sample frames could be read");
  sound.bytes.resize(size_t(sound.frames) * size_t(sound.frameBytes()));
  for (size_t i = 0; i < words.size(); ++i) storeWord(sound, int64_t(i), words[i]);
  return sound;
}

// A WAV file in memory, read through libsndfile's virtual input.
struct MemoryFile {
  const unsigned char* bytes;
  sf_count_t size, at;
};

SF_VIRTUAL_IO memoryIo() {
  SF_VIRTUAL_IO io{};
  io.get_filelen = [](void* m) { return static_cast<MemoryFile*>(m)->size; };
  io.seek = [](sf_count_t offset, int whence, void* m) {
    auto* f = static_cast<MemoryFile*>(m);
    // Any whence other than SEEK_SET or SEEK_CUR counts from the end. A target outside 0..size
    // fails with -1 and leaves the position unchanged.
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->at : f->size;
    sf_count_t to = base + offset;
    if (to < 0 || to > f->size) return sf_count_t(-1);
    return f->at = to;
  };
  io.read = [](void* into, sf_count_t count, void* m) {
    auto* f = static_cast<MemoryFile*>(m);
    sf_count_t n = std::min(count, f->size - f->at);
    if (n <= 0) return sf_count_t(0);
    std::memcpy(into, f->bytes + f->at, size_t(n));
    f->at += n;
    return n;
  };
  // The memory file is only opened for reading, so a write reports nothing written.
  io.write = [](const void*, sf_count_t, void*) { return sf_count_t(0); };
  io.tell = [](void* m) { return static_cast<MemoryFile*>(m)->at; };
  return io;
}

// Appends count bytes of value, lowest first: put(bytes, 16, 4) adds 16, 0, 0, 0.
void put(std::vector<unsigned char>& bytes, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

WavSound readWav(const std::string& path) {
  SF_INFO info{};
  SndFile file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) throw HostError("cannot read the sound file " + path + ": " + sf_strerror(nullptr));
  return readOpened(file.get(), info, path);
}

WavSound decodeWav(const unsigned char* bytes, size_t size, const std::string& name) {
  MemoryFile memory{bytes, sf_count_t(size), 0};
  SF_VIRTUAL_IO io = memoryIo();
  SF_INFO info{};
  SndFile file(sf_open_virtual(&io, SFM_READ, &info, &memory));
  if (!file) throw HostError("cannot read the sound file " + name + ": " + sf_strerror(nullptr));
  return readOpened(file.get(), info, name);
}

std::vector<unsigned char> encodeWav(const WavSound& sound) {
  const uint64_t dataBytes = uint64_t(sound.frames) * uint64_t(sound.frameBytes());
  // The RIFF sizes are 32-bit: the whole file stays below 4 GiB.
  if (dataBytes != sound.bytes.size() || dataBytes > 0xFFFFFFFFull - 64)
    throw HostError("the sound is too long for a WAV file");
  // RIFF chunks have even lengths. An odd data size, such as 3 bytes of 8-bit mono, gets one zero
  // pad byte, counted in the RIFF size but not in the data size.
  const uint32_t pad = dataBytes & 1;
  std::vector<unsigned char> file = {'R', 'I', 'F', 'F'};
  file.reserve(size_t(44 + dataBytes + pad));
  // The 36 covers the bytes between this field and the samples: "WAVE", the 24-byte fmt chunk and
  // the data chunk's 8-byte header.
  put(file, uint32_t(36 + dataBytes + pad), 4);
  for (char c : std::string("WAVEfmt ")) file.push_back(static_cast<unsigned char>(c));
  put(file, 16, 4);
  put(file, 1, 2);  // PCM
  put(file, uint32_t(sound.channels), 2);
  put(file, uint32_t(sound.sampleRate), 4);
  // Byte rate: 44100 Hz stereo 16-bit gives 44100 * 4 = 176400.
  put(file, uint32_t(sound.sampleRate) * uint32_t(sound.frameBytes()), 4);
  put(file, uint32_t(sound.frameBytes()), 2);
  put(file, uint32_t(sound.bitsPerSample), 2);
  for (char c : std::string("data")) file.push_back(static_cast<unsigned char>(c));
  put(file, uint32_t(dataBytes), 4);
  file.insert(file.end(), sound.bytes.begin(), sound.bytes.end());
  if (pad) file.push_back(0);
  return file;
}

void writeWav(const std::string& path, const WavSound& sound) {
  std::vector<unsigned char> file;
  try {
    file = encodeWav(sound);
  } catch (const HostError& error) {
    // The path is prefixed to the encoder's reason, so the message names the file as other write
    // failures do.
    throw HostError("cannot write " + path + ": " + error.what());
  }
  writeOutputFile(path, file.data(), file.size());
}

}  // namespace host
