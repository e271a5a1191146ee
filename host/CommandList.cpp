/*
 * Lists every effect a library announces, one line per index from 0 up to piCount, each while an
 * EffectUse for it is held. A line holds the index right-aligned in three columns, the name padded
 * to 26 (or "(no name)"), the described flags, and "luma" when revealsPurely accepts the effect;
 * an empty library prints nothing and still returns 0.
 */
#include <cstdio>

#include "Commands.h"
#include "Effects.h"
#include "Flags.h"
#include "RevealMap.h"

namespace host {
namespace {

int listEffects(const Arguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.size() != 1) throw UsageError("list takes one library");
  PluginLibrary library(operands[0]);
  uint32_t count = library.api().piCount();
  for (uint32_t index = 0; index < count; ++index) {
    EffectUse use(library, index);
    std::string name = effectName(library, index);
    std::printf("%3u  %-26s %s%s\n", index, name.empty() ? "(no name)" : name.c_str(),
                describeFlags(library.api().piFlags(index)).c_str(),
                revealsPurely(library, index) ? "  luma" : "");
  }
  return 0;
}

}  // namespace

const Command kListCommand{
    "list",
    "LIB",
    {},
    "Lists the index, name and flags of every announced effect; \"luma\" marks the effects that "
    "vtrhost luma can write as a luma map (judged at their default settings).",
    &listEffects};

}  // namespace host
