// The host's WAV reader over any bytes: a sound or an error naming the
// input; a sound read is written and read back unchanged.
#include <cstdint>
#include <cstring>

#include "FuzzPictures.h"
#include "PluginLibrary.h"
#include "Wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::WavSound sound;
  try {
    sound = host::decodeWav(data, size, "input");
  } catch (const host::HostError& error) {
    fuzz::require(std::strstr(error.what(), "input") != nullptr);
    return 0;
  }
  fuzz::require(sound.bitsPerSample == 8 || sound.bitsPerSample == 16);
  fuzz::require(sound.bytes.size() == size_t(sound.frames) * size_t(sound.frameBytes()));
  std::vector<unsigned char> file = host::encodeWav(sound);
  host::WavSound again = host::decodeWav(file.data(), file.size(), "written");
  fuzz::require(again.channels == sound.channels && again.sampleRate == sound.sampleRate &&
                again.bitsPerSample == sound.bitsPerSample && again.bytes == sound.bytes);
  return 0;
}
