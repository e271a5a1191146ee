/*
 * Turns a 32-bit capability word into text for listings. kFlagWords pairs each known bit with a
 * short word and a meaning. describeFlags gives the word as eight hex digits, followed by the
 * short words of only those set bits that kListed also holds. flagNames walks all 32 bits from
 * lowest to highest and names each set one from the table, or "unknown". flagBits formats what
 * flagNames returns as one line per bit.
 */
#include "Flags.h"

#include <cstdio>

#include "PlugHdr.h"

namespace host {
namespace {

struct FlagWord {
  uint32_t bit;
  const char* word;     // short, for listings
  const char* meaning;  // what the bit tells a host
};

// The order of entries sets the order of words in describeFlags, while flagNames goes by bit
// position. If two entries shared a bit, flagNames would keep the later one.
constexpr FlagWord kFlagWords[] = {
    {PI_CAP_PICTURE, "picture", "renders pictures"},
    {PI_CAP_SOUND, "sound", "processes sound"},
    {PI_CAP_GENERAL, "general", "set by every effect"},
    {PI_CAP_ONE_INPUT, "one input", "reads one input"},
    {PI_CAP_TWO_INPUTS, "two inputs", "moves or blends two inputs"},
    {PI_CAP_STARTS_FROM_BLACK, "from black", "fade in, crop"},
    {PI_CAP_ENDS_OR_MIXES, "ends or mixes", "fade out, two-input effects, crop"},
    {PI_CAP_DIALOG, "dialog", "has a configuration dialog"},
    {PI_CAP_TRANSITION, "transition", "a transition (every effect but crop)"},
    {PI_CAP_FADE, "fade", "a linear or logarithmic fade"},
    {PI_CAP_PLUGIN, "plug-in", "set by every effect"},
};

// The bits that describeFlags names in listings.
constexpr uint32_t kListed = PI_CAP_PICTURE | PI_CAP_SOUND | PI_CAP_ONE_INPUT | PI_CAP_TWO_INPUTS |
                             PI_CAP_DIALOG | PI_CAP_FADE;

}  // namespace

// Bits outside kListed, such as the general and plug-in ones, still count in the hex but get no
// word. When no listed bit is set, only the hex comes back. The 16-byte buffer holds "0x", eight
// digits and the terminator.
std::string describeFlags(uint32_t flags) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", flags);
  std::string words;
  for (const FlagWord& w : kFlagWords)
    if ((flags & w.bit) && (w.bit & kListed))
      words += (words.empty() ? "" : ", ") + std::string(w.word);
  return words.empty() ? hex : std::string(hex) + " (" + words + ")";
}

std::vector<FlagName> flagNames(uint32_t flags) {
  std::vector<FlagName> names;
  // Starting from bit 0 gives the lowest-first order that the header promises. Bits absent from
  // the table are still listed, as "unknown" with an empty meaning.
  for (int bit = 0; bit < 32; ++bit) {
    uint32_t value = 1u << bit;
    if (!(flags & value)) continue;
    FlagName name{value, "unknown", ""};
    for (const FlagWord& w : kFlagWords)
      if (w.bit == value) name = {value, w.word, w.meaning};
    names.push_back(name);
  }
  return names;
}

// The meaning is joined with ": " only when it is non-empty, so an unknown bit gives just "0x...
// unknown".
std::vector<std::string> flagBits(uint32_t flags) {
  std::vector<std::string> lines;
  for (const FlagName& name : flagNames(flags)) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", name.bit);
    lines.push_back(std::string(hex) + "  " + name.word +
                    (name.meaning.empty() ? "" : ": " + name.meaning));
  }
  return lines;
}

}  // namespace host
