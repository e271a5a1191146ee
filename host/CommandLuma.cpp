// vtrhost luma: a transition that reveals picture B over picture A, pixel
// by pixel and never taking a pixel back, written as a 16-bit grey map of
// when each pixel turns, for compositors that wipe by such a map.
#include <cstdio>
#include <string>
#include <tuple>

#include "Commands.h"
#include "Effects.h"
#include "OutputFile.h"
#include "PlugHdr.h"
#include "RevealMap.h"

namespace host {
namespace {

// 4096 steps: a level every 16 of the map's 65536, so a run of up to 4096
// frames turns some pixels on every frame, and every frame of a run whose
// length divides 4096 is exactly the effect's frame at that progress.
constexpr int32_t kSteps = 4096;
constexpr int32_t kDefaultWidth = 1920, kDefaultHeight = 1080;

int luma(const Arguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.size() != 2) throw UsageError("luma takes a library and an effect");
  const std::string output = *arguments.value("--output");
  if (output.size() < 5 || output.substr(output.size() - 4) != ".pgm")
    throw UsageError("OUT must end in .pgm (compositors tell a grey map by its name), not \"" +
                     output + "\"");
  int32_t width = kDefaultWidth, height = kDefaultHeight;
  if (auto size = arguments.value("--size")) std::tie(width, height) = parseSize(*size, 16384);
  if (int64_t(width) * height > kMostRevealPixels)
    throw UsageError("--size: a map holds at most " + std::to_string(kMostRevealPixels) +
                     " pixels (3840x2160 fits), not " + std::to_string(width) + "x" +
                     std::to_string(height));

  PluginLibrary library(operands[0]);
  const uint32_t index = findEffect(library, operands[1]);
  EffectUse use(library, index);
  const std::string effect = effectName(library, index);
  const uint32_t flags = library.api().piFlags(index);
  if (!(flags & PI_CAP_PICTURE) || (flags & PI_CAP_ONE_INPUT))
    throw HostError("the effect \"" + effect +
                    "\" cannot be a luma map: it is not a transition between two pictures");

  Instance instance(library, index, PI_PICTURE);
  if (auto file = arguments.value("--settings")) instance.loadSettingsFile(*file);
  for (const std::string& setting : arguments.values("--set")) instance.set(setting);

  const RevealMap map = traceReveal(instance, width, height, kSteps);
  if (!map.refusal.empty())
    throw HostError("the effect \"" + effect + "\" cannot be a luma map: " + map.refusal);
  const std::vector<uint8_t> file = pgm16(width, height, revealLevels(map));
  writeOutputFile(output, file.data(), file.size());
  std::printf("wrote %s: %s, %dx%d, 16 bits\n", output.c_str(), effect.c_str(), width, height);
  return 0;
}

constexpr Option kLumaOptions[] = {
    {"--output", "-o", "OUT.pgm", "the map: a binary PGM of 16-bit samples", OptionUse::kRequired},
    {"--set", nullptr, "KEY=VALUE", "one setting of the effect, after those of --settings",
     OptionUse::kRepeated},
    {"--settings", nullptr, "FILE", "a file of KEY=VALUE lines (# starts a comment)"},
    {"--size", nullptr, "WxH", "the size of the map (default 1920x1080)"},
};

}  // namespace

const Command kLumaCommand{
    "luma", "LIB EFFECT", kLumaOptions,
    "Writes the effect as a luma map: a grey picture whose every pixel holds when it turns from "
    "A to B, for the luma (wipe) transitions of video editors, which show B at a pixel once the "
    "transition's progress reaches its level (no softness). The effect is run over 4096 steps "
    "and must be a pure reveal: every pixel shows its own A or its own B, and once B it stays B. "
    "Any other effect (one that moves, mixes or paints pixels, or takes a pixel back) is refused "
    "and nothing is written. The list command marks the effects that can be maps.",
    &luma};

}  // namespace host
