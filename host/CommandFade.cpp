// vtrhost fade: runs a sound fade over WAV files as a host does — the sample
// format first, then the length, then blocks of sample frames of A and B,
// each answered by a new block of samples that the host collects.
#include <algorithm>
#include <charconv>
#include <cstring>

#include "Commands.h"
#include "Effects.h"
#include "Interrupt.h"
#include "Wav.h"

namespace host {
namespace {

constexpr int32_t kDefaultBlock = 4096;

struct FadeArguments {
  std::string library, effect, pathA, pathB, output;
  int32_t block = kDefaultBlock;
  int32_t length = -1;  // frames of A when not given
};

// Parses the whole text as a decimal int32. "12x", "0", "-3" and numbers past INT32_MAX are all
// refused.
int32_t positiveNumber(const std::string& option, const std::string& text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1)
    throw UsageError(option + " takes a positive number of sample frames, not \"" + text + "\"");
  return value;
}

FadeArguments parse(const Arguments& arguments) {
  FadeArguments parsed;
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.size() < 3 || operands.size() > 4)
    throw UsageError("fade takes a library, an effect and one or two WAV files" +
                     (operands.size() > 4 ? ": \"" + operands[4] + "\" would be a third" : ""));
  parsed.output = *arguments.value("--output");
  if (auto length = arguments.value("--length")) parsed.length = positiveNumber("--length", *length);
  if (auto block = arguments.value("--block")) parsed.block = positiveNumber("--block", *block);
  parsed.library = operands[0];
  parsed.effect = operands[1];
  parsed.pathA = operands[2];
  if (operands.size() == 4) parsed.pathB = operands[3];
  return parsed;
}

// The 16-byte PCM wave format record handed to piLocalSetFormat.
std::vector<unsigned char> sampleFormat(const WavSound& sound) {
  // Writes the low bytes of value least significant first, the little-endian order of the record's
  // fields.
  auto put = [](unsigned char* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
  };
  std::vector<unsigned char> record(16);
  uint32_t blockAlign = uint32_t(sound.frameBytes());
  // The fields are format tag, channels, sample rate, bytes per second, block align and bits per
  // sample. Example: 44100 Hz with 4-byte frames gives 176400 bytes per second.
  put(&record[0], 1, 2);  // PCM
  put(&record[2], uint32_t(sound.channels), 2);
  put(&record[4], uint32_t(sound.sampleRate), 4);
  put(&record[8], uint32_t(sound.sampleRate) * blockAlign, 4);
  put(&record[12], blockAlign, 2);
  put(&record[14], uint32_t(sound.bitsPerSample), 2);
  return record;
}

void requireSameFormat(const WavSound& a, const std::string& pathA, const WavSound& b,
                       const std::string& pathB) {
  if (a.channels != b.channels || a.bitsPerSample != b.bitsPerSample ||
      a.sampleRate != b.sampleRate)
    throw HostError("the sound files differ in format: " + pathA + " is " + a.describe() + ", " +
                    pathB + " is " + b.describe());
}

// Where block `offset` of a sound starts, and how many frames it has left
// (none once the sound has ended; the pointer then marks its end).
struct Slice {
  const void* data;
  int32_t frames;
};

Slice slice(const WavSound& sound, int64_t offset, int32_t block) {
  // An empty sound still gets a non-null pointer, to this byte.
  static const unsigned char kNothing = 0;
  // Example: B with 1000 frames, block 4096 and offset 4096 gives start 1000 and 0 frames, with
  // the pointer at B's end.
  int64_t start = std::min(offset, sound.frames);
  int64_t frames = std::min<int64_t>(block, sound.frames - start);
  const unsigned char* data =
      sound.bytes.empty() ? &kNothing : sound.bytes.data() + start * sound.frameBytes();
  return {data, int32_t(frames)};
}

// Runs the instance over A (and B) block by block and collects the output.
WavSound runFade(const Instance& instance, const WavSound& a, const WavSound* b,
                 const FadeArguments& options) {
  const PluginExports& api = instance.api();
  const uint32_t index = instance.index();
  HGLOBAL handle = instance.handle();
  // The format comes from A alone; fade has already checked that B matches it.
  std::vector<unsigned char> format = sampleFormat(a);
  api.piLocalSetFormat(index, handle, format.data());
  // The length defaults to A's frames. The block loop below always covers all of A, whatever
  // length is given.
  api.piLocalLength(index, handle, options.length >= 0 ? options.length : int32_t(a.frames));
  api.piLocalProcessDataStart(index, handle);

  // The output keeps A's format fields and holds only the bytes the effect answers.
  WavSound out = a;
  out.bytes.clear();
  // Example: A with 10000 frames and block 4096 is passed as 4096, 4096 and 1808 frames. B's
  // frames past A's end are never read.
  for (int64_t offset = 0; offset < a.frames; offset += options.block) {
    checkInterrupt("at sample frame " + std::to_string(offset) + " of " + std::to_string(a.frames));
    Slice sliceA = slice(a, offset, options.block);
    // Without B, the effect gets a null pointer and no frames.
    Slice sliceB = b ? slice(*b, offset, options.block) : Slice{nullptr, 0};
    api.piLocalSetData(index, handle, sliceA.data, sliceA.frames, sliceB.data, sliceB.frames);
    if (!api.piLocalProcessData(index, handle))
      throw HostError("the effect refused the block at sample frame " + std::to_string(offset));
    HGLOBAL block = api.piLocalGetData(index, handle);
    // The answered block must hold as many frames as A's slice; any bytes beyond that are dropped.
    size_t expected = size_t(sliceA.frames) * size_t(a.frameBytes());
    void* bytes = GlobalLock(block);
    bool complete = bytes && GlobalSize(block) >= expected;
    if (complete) {
      const auto* first = static_cast<const unsigned char*>(bytes);
      out.bytes.insert(out.bytes.end(), first, first + expected);
    }
    if (bytes) GlobalUnlock(block);
    // The handle is unlocked and freed before a short answer throws, so it is released on both
    // paths.
    GlobalFree(block);
    if (!complete)
      throw HostError("the effect answered no complete block at sample frame " +
                      std::to_string(offset));
  }
  api.piLocalProcessDataEnd(index, handle);
  return out;
}

int fade(const Arguments& arguments) {
  FadeArguments options = parse(arguments);
  PluginLibrary library(options.library);
  uint32_t index = findEffect(library, options.effect, /*includeUnannounced=*/true);
  EffectUse use(library, index);
  std::string name = effectName(library, index);
  uint32_t flags = library.api().piFlags(index);
  if (!(flags & PI_CAP_SOUND))
    throw HostError("the effect \"" + name + "\" does not process sound");
  bool twoInputs = flags & PI_CAP_TWO_INPUTS;
  // A second file given to a one-input effect is still read, checked against A and passed on as B.
  if (twoInputs && options.pathB.empty())
    throw HostError("the effect \"" + name + "\" mixes two sounds: give B.wav after " +
                    options.pathA);

  WavSound a = readWav(options.pathA);
  WavSound b;
  if (!options.pathB.empty()) {
    b = readWav(options.pathB);
    requireSameFormat(a, options.pathA, b, options.pathB);
  }
  // piLocalLength and the slice sizes are int32, so A's frame count must fit in one.
  if (a.frames > INT32_MAX) throw HostError("the sound file " + options.pathA + " is too long");

  Instance instance(library, index, PI_SOUND);
  WavSound out = runFade(instance, a, options.pathB.empty() ? nullptr : &b, options);
  writeWav(options.output, out);
  return 0;
}

constexpr Option kFadeOptions[] = {
    {"--output", "-o", "OUT.wav", "the WAV file to write", OptionUse::kRequired},
    {"--length", nullptr, "SAMPLES", "the length of the fade in sample frames (default: those of A)"},
    {"--block", nullptr, "SAMPLES", "the sample frames handed to the fade at a time (default 4096)"},
};

}  // namespace

const Command kFadeCommand{
    "fade", "LIB EFFECT A.wav [B.wav]", kFadeOptions,
    "Runs a sound fade over 8-bit unsigned or 16-bit PCM WAV files, block by block as a host "
    "does. B is needed by the fades that mix two sounds.",
    &fade};

}  // namespace host
