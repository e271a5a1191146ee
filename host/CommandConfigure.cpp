// vtrhost configure: shows an effect's dialog over a host window, with a
// script of user actions playing the user, and prints what came of it: the
// message boxes the dialog showed, OK or Cancel, and the instance's settings
// lines afterwards.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>

#include "Commands.h"
#include "DialogPicture.h"
#include "DialogRun.h"
#include "Effects.h"
#include "InteractiveDriver.h"
#include "Interrupt.h"
#include "OutputFile.h"

namespace host {
namespace {

// The parsed command line; an option that was not given is an empty string.
struct ConfigureArguments {
  std::string library, effect, settingsFile, script, saveFile, snapshot, snapshotFolder;
  bool interactive = false;
};

// Checks the operands and which options may go together. It loads nothing, so usage errors come
// before any library is opened.
ConfigureArguments parse(const Arguments& arguments) {
  ConfigureArguments parsed;
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.size() != 2) throw UsageError("configure takes a library and an effect");
  parsed.library = operands[0];
  parsed.effect = operands[1];
  parsed.settingsFile = arguments.value("--settings").value_or("");
  parsed.script = arguments.value("--script").value_or("");
  parsed.saveFile = arguments.value("--save").value_or("");
  parsed.snapshot = arguments.value("--snapshot").value_or("");
  parsed.snapshotFolder = arguments.value("--snapshot-each").value_or("");
  parsed.interactive = arguments.has("--interactive");
  // The has checks below catch an option given with an empty value, which value_or cannot tell
  // apart from a missing one.
  if (parsed.interactive && arguments.has("--script"))
    throw UsageError("--interactive and --script cannot go together: the user plays the script");
  if (arguments.has("--save") && parsed.saveFile.empty())
    throw UsageError("--save needs a file name");
  if (arguments.has("--snapshot") && parsed.snapshot.empty())
    throw UsageError("--snapshot needs a file name");
  if (arguments.has("--snapshot-each") && parsed.snapshotFolder.empty())
    throw UsageError("--snapshot-each needs a folder");
  return parsed;
}

// Writes every picture, or none: a file that cannot be written removes
// the ones written before it.
void writePictures(const std::vector<std::pair<std::string, RgbPicture>>& pictures) {
  std::vector<std::string> written;
  try {
    for (const auto& [path, picture] : pictures) {
      writeRgbPng(path, picture);
      written.push_back(path);
    }
  } catch (...) {
    std::error_code ignored;
    // Removal errors are ignored, so the write error that started this is the one rethrown.
    for (const std::string& path : written) std::filesystem::remove(path, ignored);
    throw;
  }
}

// The name of picture n in a --snapshot-each folder.
std::string numberedPicture(const std::string& folder, size_t n) {
  char name[32];
  // At least three digits: picture 7 is 007.png, and from 1000 on the name simply grows longer.
  std::snprintf(name, sizeof name, "%03zu.png", n);
  return (std::filesystem::path(folder) / name).string();
}

// Writes the lines as one file that appears complete or not at all.
void saveLines(const std::string& path, const std::vector<SettingLine>& lines) {
  std::string text;
  // Every line ends in a newline, the last one included.
  for (const SettingLine& line : lines) text += line.text + '\n';
  writeOutputFile(path, text.data(), text.size());
}

int configure(const Arguments& arguments) {
  ConfigureArguments parsed = parse(arguments);
  // A bad script is refused before anything is loaded.
  std::optional<ScriptDriver> driver;
  if (!parsed.interactive) driver.emplace(parsed.script);

  PluginLibrary library(parsed.library);
  uint32_t index = findEffect(library, parsed.effect);
  // Without a display nothing more happens: no dialog, no settings saved.
  std::optional<InteractiveDriver> user;
  if (parsed.interactive) user.emplace(effectName(library, index));
  EffectUse use(library, index);
  uint32_t flags = library.api().piFlags(index);
  // A sound-only effect is hosted as sound. An effect with picture capability, or with neither, is
  // hosted as picture.
  uint32_t hostFlags = (flags & PI_CAP_SOUND) && !(flags & PI_CAP_PICTURE) ? PI_SOUND : PI_PICTURE;
  Instance instance(library, index, hostFlags);
  if (!parsed.settingsFile.empty()) instance.loadSettingsFile(parsed.settingsFile);

  HostWindow window;
  std::vector<RgbPicture> each;
  WindowPicture last;
  bool ok;
  {
    // keep stays empty unless --snapshot-each is given; when set, it stores each painted picture
    // as RGB.
    std::function<void(const WindowPicture&)> keep;
    if (!parsed.snapshotFolder.empty())
      keep = [&each](const WindowPicture& picture) { each.push_back(picture.toRgb()); };
    // The painter lives only while the dialog runs, and its last picture is copied out before it
    // is destroyed.
    PaintingDriver painter(keep);
    ok = library.api().piLocalDlg(index, instance.handle(), window.get()) != 0;
    last = painter.last();
  }
  vtrProcessMessages();  // the host's message loop frees the released form
  // A dialog ended by a signal is neither OK nor Cancel: nothing is
  // printed or saved.
  checkInterrupt("while the dialog showed; nothing was saved");

  if (user) {
    for (const auto& message : user->messages())
      std::printf("message: %s: %s\n", message.caption.c_str(), message.text.c_str());
    user.reset();  // the window closes
  }
  // In interactive mode there is no script, so this loop prints nothing; the user's messages were
  // printed above.
  HSCRIPT script = driver ? driver->get() : nullptr;
  for (int32_t n = 0; script && n < vtrScriptMessageCount(script); ++n) {
    const char* caption = "";
    const char* text = "";
    vtrScriptMessage(script, n, &caption, &text, nullptr);
    std::printf("message: %s: %s\n", caption, text);
  }
  // The result and settings lines are printed and flushed before any script error is thrown, so
  // they reach stdout even when the command fails.
  std::printf("result: %s\n", ok ? "OK" : "Cancel");
  std::vector<SettingLine> lines = instance.saveLines();
  for (const SettingLine& line : lines) std::printf("%s\n", line.text.c_str());
  std::fflush(stdout);

  if (const char* failure = script ? vtrScriptFailure(script) : nullptr)
    throw HostError(std::string("--script: ") + failure);
  int32_t run = vtrScriptActionsRun(script), count = vtrScriptActionCount(script);
  if (run == 0 && count > 0 && !(flags & PI_CAP_DIALOG))
    throw HostError("--script: the effect \"" + effectName(library, index) +
                    "\" has no dialog; no action ran");
  // Example: with count 5 and run 2, the dialog closed before action 3, and 3 of 5 actions did not
  // run.
  if (run < count)
    throw HostError("--script: the dialog closed before action " + std::to_string(run + 1) + " (" +
                    vtrScriptActionText(script, run) + ") ran; " + std::to_string(count - run) +
                    " of " + std::to_string(count) + " actions did not run");
  std::vector<std::pair<std::string, RgbPicture>> pictures;
  if (!parsed.snapshot.empty() || !parsed.snapshotFolder.empty()) {
    // An empty last picture means no dialog was painted.
    if (last.empty())
      throw HostError("--snapshot: the effect \"" + effectName(library, index) +
                      "\" shows no dialog");
    if (!parsed.snapshot.empty()) pictures.emplace_back(parsed.snapshot, last.toRgb());
    // Each kept picture is moved out, as it is not used again.
    for (size_t n = 0; n < each.size(); ++n)
      pictures.emplace_back(numberedPicture(parsed.snapshotFolder, n), std::move(each[n]));
  }
  // Pictures and the settings file are written only after the script checks pass, so a failed
  // script leaves no files. Pictures go first, so a failure writing them leaves the settings
  // unsaved.
  writePictures(pictures);
  if (!parsed.saveFile.empty()) saveLines(parsed.saveFile, lines);
  return 0;
}

// Each entry gives a long name, a short name, the argument and the help text.
constexpr Option kConfigureOptions[] = {
    {"--settings", nullptr, "FILE", "settings lines to load before the dialog shows"},
    {"--script", nullptr, "'ACTION; ...'",
     "the user's actions: click NAME, focus NAME, type NAME TEXT, key NAME KEY (numpad0-9, "
     "enter, escape, tab, arrows, ...), mouse NAME down|move|up X Y, ok, cancel, close"},
    {"--save", nullptr, "FILE", "writes the settings lines to FILE afterwards"},
    {"--interactive", nullptr, nullptr,
     "shows the dialog in a window for the user instead of running a script (needs a display)"},
    {"--snapshot", nullptr, "FILE.png",
     "writes a picture of the dialog as the script left it, before the action that closed it"},
    {"--snapshot-each", nullptr, "DIR",
     "writes DIR/000.png, 001.png, ...: the dialog after each action, and each message box "
     "over the dialog when an action shows one"},
};

}  // namespace

// The command's name, its operands, its options, its help and the function that runs it.
const Command kConfigureCommand{
    "configure", "LIB EFFECT", kConfigureOptions,
    "Shows the effect's dialog over a host window, with the script playing the user, and prints "
    "each message box, then \"result: OK\" or \"result: Cancel\", then the settings lines.",
    &configure};

}  // namespace host
