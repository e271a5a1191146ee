// A full run of any index of either library, driven through the exports as
// a host drives it, with random settings, lengths and inputs: pictures of
// random sizes and depths (A and B may differ), or sound blocks of random
// formats and counts.  Every output must be whole, and every output the
// host takes over is freed (the leak checker sees any that is not).
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzLibraries.h"
#include "FuzzPictures.h"

namespace {

// The 16-byte PCM format record: mostly a plausible one, now and then any bytes.
std::vector<unsigned char> soundFormat(FuzzedDataProvider& in, uint16_t& channels, uint16_t& bits) {
  std::vector<unsigned char> record(16);
  if (in.ConsumeProbability<float>() < 0.1f) {
    std::vector<unsigned char> any = in.ConsumeBytes<unsigned char>(16);
    std::copy(any.begin(), any.end(), record.begin());
  } else {
    uint16_t tag = 1, align = 0;
    uint32_t rate = 8000;
    channels = in.ConsumeIntegralInRange<uint16_t>(0, 6);
    bits = in.PickValueInArray<uint16_t>({8, 16, 16, 0, 24});
    align = uint16_t(channels * bits / 8);
    uint32_t perSecond = rate * align;
    std::memcpy(&record[0], &tag, 2);
    std::memcpy(&record[2], &channels, 2);
    std::memcpy(&record[4], &rate, 4);
    std::memcpy(&record[8], &perSecond, 4);
    std::memcpy(&record[12], &align, 2);
    std::memcpy(&record[14], &bits, 2);
  }
  std::memcpy(&channels, &record[2], 2);
  std::memcpy(&bits, &record[14], 2);
  return record;
}

// The inputs of one SetData call: two pictures, or two sound blocks.
struct Inputs {
  std::vector<unsigned char> a, b;
  int32_t countA = 0, countB = 0;
  bool nullA = false, nullB = false;
};

Inputs pictures(FuzzedDataProvider& in) {
  Inputs inputs;
  fuzz::FuzzedDib a = fuzz::fuzzedDib(in);
  // B mostly of A's size and depth, as hosts hand them; sometimes not.
  const bool shapedLikeA = in.ConsumeProbability<float>() < 0.7f;
  fuzz::FuzzedDib b = shapedLikeA ? a : fuzz::fuzzedDib(in);
  if (shapedLikeA) {
    std::vector<unsigned char> pixels = in.ConsumeBytes<unsigned char>(b.bytes.size() - 40);
    std::copy(pixels.begin(), pixels.end(), b.bytes.begin() + 40);
  }
  inputs.a = std::move(a.bytes);
  inputs.b = std::move(b.bytes);
  inputs.countA = in.ConsumeIntegralInRange<int32_t>(-1, 3);
  inputs.countB = in.ConsumeIntegralInRange<int32_t>(-1, 3);
  return inputs;
}

Inputs sounds(FuzzedDataProvider& in, uint16_t channels, uint16_t bits) {
  Inputs inputs;
  // Counts are sample frames; the blocks hold exactly that many of the
  // format the host announced (a count the host gets wrong is the host's fault).
  const size_t frameBytes = size_t(channels) * (bits / 8 ? bits / 8 : 1);
  const int32_t most = frameBytes > 64 ? int32_t((1 << 20) / frameBytes) : 600;
  inputs.countA = in.ConsumeIntegralInRange<int32_t>(0, std::min(most, 600));
  inputs.countB = in.ConsumeIntegralInRange<int32_t>(0, std::min(most, 600));
  inputs.a = in.ConsumeBytes<unsigned char>(size_t(inputs.countA) * frameBytes);
  inputs.a.resize(size_t(inputs.countA) * frameBytes);
  inputs.b = in.ConsumeBytes<unsigned char>(size_t(inputs.countB) * frameBytes);
  inputs.b.resize(size_t(inputs.countB) * frameBytes);
  return inputs;
}

class Run {
 public:
  Run(const host::PluginExports& api, uint32_t index, HGLOBAL instance, bool sound)
      : api_(api), index_(index), instance_(instance), sound_(sound) {}

  void setData(const Inputs& inputs) {
    a_ = std::make_unique<fuzz::ExactBuffer>(inputs.a);
    b_ = std::make_unique<fuzz::ExactBuffer>(inputs.b);
    api_.piLocalSetData(index_, instance_, inputs.nullA ? nullptr : a_->data(), inputs.countA,
                        inputs.nullB ? nullptr : b_->data(), inputs.countB);
  }

  // One frame, or one block of sound: the output, when there is a new one,
  // is checked and freed as the host's.
  void process() {
    bool made = api_.piLocalProcessData(index_, instance_) != 0;
    HGLOBAL output = api_.piLocalGetData(index_, instance_);
    if (!made || !output || output == last_) return;
    last_ = output;
    if (!sound_) fuzz::requireWhole24(output);
    fuzz::require(GlobalFree(output) == nullptr);
  }

 private:
  const host::PluginExports& api_;
  uint32_t index_;
  HGLOBAL instance_;
  bool sound_;
  HGLOBAL last_ = nullptr;
  std::unique_ptr<fuzz::ExactBuffer> a_, b_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::libraries();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  auto [library, index] = fuzz::pickEffect(in);
  const host::PluginExports& api = library->api();
  // Sound goes only to the effects that announce it, as a host does.
  const bool sound =
      in.ConsumeProbability<float>() < 0.3f && (api.piFlags(index) & PI_CAP_SOUND) != 0;
  api.piInit(index);
  HGLOBAL instance = api.piLocalInit(index, sound ? PI_SOUND : PI_PICTURE);
  if (!instance) {
    api.piDone(index);
    return 0;
  }
  for (int lines = in.ConsumeIntegralInRange(0, 4); lines > 0; --lines) {
    int32_t number = in.ConsumeIntegralInRange<int32_t>(0, 6);
    std::string text = in.ConsumeRandomLengthString(24);
    std::vector<char> line(text.begin(), text.end());
    line.push_back('\0');
    api.piLocalLoadData(index, instance, number, line.data());
  }
  uint16_t channels = 0, bits = 0;
  if (sound) {
    std::vector<unsigned char> format = soundFormat(in, channels, bits);
    api.piLocalSetFormat(index, instance, format.data());
  }
  api.piLocalLength(index, instance, in.ConsumeIntegralInRange<int32_t>(-2, 40));

  Run run(api, index, instance, sound);
  auto inputs = [&] {
    Inputs made = sound ? sounds(in, channels, bits) : pictures(in);
    made.nullA = in.ConsumeProbability<float>() < 0.03f;
    made.nullB = in.ConsumeProbability<float>() < 0.03f;
    return made;
  };
  run.setData(inputs());
  api.piLocalProcessDataStart(index, instance);
  for (int frames = in.ConsumeIntegralInRange(1, 6); frames > 0; --frames) {
    // A host may hand the next pair of inputs between frames.
    if (in.ConsumeProbability<float>() < 0.2f) run.setData(inputs());
    run.process();
  }
  api.piLocalProcessDataEnd(index, instance);
  api.piLocalName(index, instance);
  api.piLocalDone(index, instance);
  api.piDone(index);
  return 0;
}
