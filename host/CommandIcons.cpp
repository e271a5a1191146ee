// vtrhost icons: the nine icons of an effect as PNG files.
#include <cstdio>
#include <filesystem>

#include "Commands.h"
#include "EffectIcons.h"
#include "Effects.h"
#include "Images.h"
#include "Interrupt.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Returns 0 only when every one of the kIconCount icons was written, and 1 when the effect
// answered no picture for some of them. Any failure or signal during the writing first removes
// what this run made, then throws.
int icons(const Arguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.size() != 2) throw UsageError("icons takes a library and an effect");
  PluginLibrary library(operands[0]);
  uint32_t index = findEffect(library, operands[1]);
  // The dereference relies on --output being a required option; an empty value is refused next,
  // before any folder is made.
  fs::path folder = *arguments.value("--output");
  if (folder.empty()) throw UsageError("-o needs a folder name");
  // The folders this run makes, outermost first, to take them back.
  std::vector<fs::path> madeFolders;
  // Walks up from the folder to the first one that exists, putting each missing one in front, so
  // for out/a/b with only out present the list is out/a, out/a/b.
  for (fs::path f = folder; !f.empty() && !fs::exists(f); f = f.parent_path())
    madeFolders.insert(madeFolders.begin(), f);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw HostError("cannot make the folder " + folder.string() + ": " + error.message());

  EffectUse use(library, index);
  std::array<Picture, kIconCount> pictures = effectIcons(library, index);
  int written = 0;
  std::vector<std::string> paths;
  // As render does with its frames: a run that fails, or a signal, takes
  // back the icons already written and the folders made for them.
  try {
    for (int position = 0; position < kIconCount; ++position) {
      checkInterrupt("at icon " + std::to_string(position));
      // An empty picture is reported and skipped rather than failing the run, so `written` falls
      // short and the command returns 1.
      if (!pictures[size_t(position)]) {
        std::fprintf(stderr, "vtrhost icons: the effect answered no icon %d\n", position);
        continue;
      }
      std::string path = (folder / ("icon-" + std::to_string(position) + ".png")).string();
      writePng(path, pictures[size_t(position)].dib());
      paths.push_back(path);
      ++written;
    }
  } catch (const std::exception& failure) {
    // The error_code overloads keep the clean-up from throwing, and walking the list backwards
    // removes the innermost folder first; a folder is left in place if it still holds anything.
    for (const std::string& path : paths) fs::remove(path, error);
    for (auto f = madeFolders.rbegin(); f != madeFolders.rend(); ++f)
      if (fs::is_empty(*f, error)) fs::remove(*f, error);
    const std::string what =
        paths.empty() ? ""
                      : "; removed the " + std::to_string(paths.size()) + " icons already written";
    // An interrupt keeps its signal and its place and gains the removal note; another failure
    // becomes an interrupt when a signal is pending, as when a write was cut short by it, and
    // otherwise a HostError.
    if (const auto* signal = dynamic_cast<const Interrupted*>(&failure))
      throw Interrupted(signal->signal, signal->where + what);
    if (int signal = interruptSignal())
      throw Interrupted(signal, "(" + std::string(failure.what()) + ")" + what);
    throw HostError(failure.what() + what);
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
