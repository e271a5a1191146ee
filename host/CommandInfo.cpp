// vtrhost info: what a host learns about one effect before using it.
#include <cstdio>

#include "Commands.h"
#include "Effects.h"
#include "Flags.h"

namespace host {
namespace {

// A HostError while making the PI_PICTURE instance means the effect has none, which is printed as
// such; any other exception goes on to the caller.
void printInstance(const PluginLibrary& library, uint32_t index) {
  std::unique_ptr<Instance> instance;
  try {
    instance = std::make_unique<Instance>(library, index, PI_PICTURE);
  } catch (const HostError&) {
    std::printf("instance   (none: the effect creates no picture instance)\n");
    return;
  }
  std::printf("instance   %s\n", instance->name().c_str());
  uint32_t flags = instance->api().piLocalFlags(index, instance->handle());
  std::printf("inst.flags %s\n", describeFlags(flags).c_str());
  std::vector<SettingLine> lines = instance->saveLines();
  if (lines.empty()) std::printf("settings   (none)\n");
  for (size_t i = 0; i < lines.size(); ++i) {
    // The first settings line carries the "settings" label and the rest are indented to the same
    // column, so the lines stay aligned under it.
    std::printf("%s %s\n", i == 0 ? "settings  " : "          ", lines[i].text.c_str());
    // What the effect declares of the key: its default, range and help.
    if (const VtrSettingRow* row = instance->row(lines[i].key)) {
      std::printf("             default %d, range %d..%d: %s\n", row->defaultValue, row->minimum,
                  row->maximum, row->help ? row->help : "");
      // The named values it takes, as the effect's dialog lists them.
      for (uint32_t c = 0; c < row->choiceCount; ++c)
        std::printf("%s%d %s\n", c == 0 ? "             choices " : "                     ",
                    row->choices[c].value, row->choices[c].label);
    }
  }
}

// Prints the library-level flags as one hex word and then one line per bit from flagBits, before
// the flags and settings of a default instance.
int info(const Arguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.size() != 2) throw UsageError("info takes a library and an effect");
  PluginLibrary library(operands[0]);
  uint32_t index = findEffect(library, operands[1]);
  EffectUse use(library, index);
  std::printf("index      %u\n", index);
  std::printf("name       %s\n", effectName(library, index).c_str());
  uint32_t flags = library.api().piFlags(index);
  std::vector<std::string> bits = flagBits(flags);
  std::printf("flags      0x%08X\n", flags);
  for (const std::string& bit : bits) std::printf("             %s\n", bit.c_str());
  printInstance(library, index);
  return 0;
}

}  // namespace

const Command kInfoCommand{
    "info", "LIB EFFECT", {},
    "Shows the name, index and flags of an effect, and the name and settings lines of a "
    "default instance.",
    &info};

}  // namespace host
