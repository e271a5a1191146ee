// vtrhost icons: the nine icons of an effect as PNG files.
#include <cstdio>
#include <filesystem>

#include "Commands.h"
#include "EffectIcons.h"
#include "Effects.h"
#include "Images.h"

namespace host {
namespace {

namespace fs = std::filesystem;

int icons(const Arguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.size() != 2) throw UsageError("icons takes a library and an effect");
  PluginLibrary library(operands[0]);
  uint32_t index = findEffect(library, operands[1]);
  fs::path folder = *arguments.value("--output");
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw HostError("cannot make the folder " + folder.string() + ": " + error.message());

  EffectUse use(library, index);
  std::array<Picture, kIconCount> pictures = effectIcons(library, index);
  int written = 0;
  for (int position = 0; position < kIconCount; ++position) {
    if (!pictures[size_t(position)]) {
      std::fprintf(stderr, "vtrhost icons: the effect answered no icon %d\n", position);
      continue;
    }
    std::string path = (folder / ("icon-" + std::to_string(position) + ".png")).string();
    writePng(path, pictures[size_t(position)].dib());
    ++written;
  }
  std::printf("wrote %d icons of \"%s\" to %s\n", written, effectName(library, index).c_str(),
              folder.string().c_str());
  return written == kIconCount ? 0 : 1;
}

constexpr Option kIconsOptions[] = {
    {"--output", "-o", "DIR", "the folder of the icons (made when missing)", OptionUse::kRequired},
};

}  // namespace

const Command kIconsCommand{"icons", "LIB EFFECT", kIconsOptions,
                            "Writes the nine icons of an effect as DIR/icon-0.png to icon-8.png.",
                            &icons};

}  // namespace host
