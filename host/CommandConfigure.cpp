// vtrhost configure: shows an effect's dialog over a host window, with a
// script of user actions playing the user, and prints what came of it: the
// message boxes the dialog showed, OK or Cancel, and the instance's settings
// lines afterwards.
#include <cstdio>

#include "Commands.h"
#include "Effects.h"
#include "OutputFile.h"

namespace host {
namespace {

// Where the host window lies on the screen, as a video editor's main window.
constexpr RECT kHostWindow{100, 100, 740, 580};

struct ConfigureArguments {
  std::string library, effect, settingsFile, script, saveFile;
};

ConfigureArguments parse(const Arguments& arguments) {
  ConfigureArguments parsed;
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.size() != 2) throw UsageError("configure takes a library and an effect");
  parsed.library = operands[0];
  parsed.effect = operands[1];
  parsed.settingsFile = arguments.value("--settings").value_or("");
  parsed.script = arguments.value("--script").value_or("");
  parsed.saveFile = arguments.value("--save").value_or("");
  return parsed;
}

// The scripted driver, installed for the lifetime of the object.
class ScriptDriver {
 public:
  explicit ScriptDriver(const std::string& actions) {
    char error[256];
    script_ = vtrScriptCreate(actions.c_str(), error, sizeof error);
    if (!script_) throw UsageError(std::string("--script: ") + error);
    vtrScriptInstall(script_);
  }
  ~ScriptDriver() { vtrScriptDestroy(script_); }
  ScriptDriver(const ScriptDriver&) = delete;
  ScriptDriver& operator=(const ScriptDriver&) = delete;
  HSCRIPT get() const { return script_; }

 private:
  HSCRIPT script_;
};

class HostWindow {
 public:
  HostWindow()
      : window_(vtrCreateHostWindow(kHostWindow.left, kHostWindow.top, kHostWindow.right,
                                    kHostWindow.bottom)) {}
  ~HostWindow() { vtrDestroyWindow(window_); }
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_;
};

// Writes the lines as one file that appears complete or not at all.
void saveLines(const std::string& path, const std::vector<SettingLine>& lines) {
  std::string text;
  for (const SettingLine& line : lines) text += line.text + '\n';
  writeOutputFile(path, text.data(), text.size());
}

int configure(const Arguments& arguments) {
  ConfigureArguments parsed = parse(arguments);
  ScriptDriver driver(parsed.script);  // a bad script is refused before anything is loaded

  PluginLibrary library(parsed.library);
  uint32_t index = findEffect(library, parsed.effect);
  EffectUse use(library, index);
  uint32_t flags = library.api().piFlags(index);
  uint32_t hostFlags = (flags & PI_CAP_SOUND) && !(flags & PI_CAP_PICTURE) ? PI_SOUND : PI_PICTURE;
  Instance instance(library, index, hostFlags);
  if (!parsed.settingsFile.empty()) instance.loadSettingsFile(parsed.settingsFile);

  HostWindow window;
  bool ok = library.api().piLocalDlg(index, instance.handle(), window.get()) != 0;
  vtrProcessMessages();  // the host's message loop frees the released form

  HSCRIPT script = driver.get();
  for (int32_t n = 0; n < vtrScriptMessageCount(script); ++n) {
    const char* caption = "";
    const char* text = "";
    vtrScriptMessage(script, n, &caption, &text, nullptr);
    std::printf("message: %s: %s\n", caption, text);
  }
  std::printf("result: %s\n", ok ? "OK" : "Cancel");
  std::vector<SettingLine> lines = instance.saveLines();
  for (const SettingLine& line : lines) std::printf("%s\n", line.text.c_str());
  std::fflush(stdout);

  if (const char* failure = vtrScriptFailure(script))
    throw HostError(std::string("--script: ") + failure);
  int32_t run = vtrScriptActionsRun(script), count = vtrScriptActionCount(script);
  if (run == 0 && count > 0 && !(flags & PI_CAP_DIALOG))
    throw HostError("--script: the effect \"" + effectName(library, index) +
                    "\" has no dialog; no action ran");
  if (run < count)
    throw HostError("--script: the dialog closed before action " + std::to_string(run + 1) + " (" +
                    vtrScriptActionText(script, run) + ") ran; " + std::to_string(count - run) +
                    " of " + std::to_string(count) + " actions did not run");
  if (!parsed.saveFile.empty()) saveLines(parsed.saveFile, lines);
  return 0;
}

constexpr Option kConfigureOptions[] = {
    {"--settings", nullptr, "FILE", "settings lines to load before the dialog shows"},
    {"--script", nullptr, "'ACTION; ...'",
     "the user's actions: click NAME, focus NAME, type NAME TEXT, key NAME KEY (numpad0-9, "
     "enter, escape, tab, arrows, ...), mouse NAME down|move|up X Y, ok, cancel, close"},
    {"--save", nullptr, "FILE", "writes the settings lines to FILE afterwards"},
};

}  // namespace

const Command kConfigureCommand{
    "configure", "LIB EFFECT", kConfigureOptions,
    "Shows the effect's dialog over a host window, with the script playing the user, and prints "
    "each message box, then \"result: OK\" or \"result: Cancel\", then the settings lines.",
    &configure};

}  // namespace host
