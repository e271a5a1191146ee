// vtrhost: drives the plug-in libraries as a video editor does.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "Commands.h"
#include "Interrupt.h"
#include "PluginLibrary.h"

// Under the leak checker of the sanitizer build: what the system libraries
// behind the dialog window keep for the life of the process (font
// configuration caches, the display, input-method and bus connections the
// window library opens) is theirs, not a leak of ours.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libSDL2-2.0.so\n"
         "leak:libX*.so\n"
         "leak:libxkbcommon.so\n"
         "leak:libxcb.so\n"
         "leak:libdbus-1.so\n"
         "leak:libibus-1.0.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libgio-2.0.so\n";
}

namespace {

void printUsage(std::FILE* to) {
  std::fputs(
      "usage: vtrhost COMMAND ARGS...\n"
      "  LIB is a library path, or sweepkit or dimkit; EFFECT an index or a name\n"
      "commands:\n",
      to);
  const std::string kIndent = "  vtrhost ";
  for (const host::Command* command : host::allCommands())
    std::fprintf(to, "%s%s\n", kIndent.c_str(), host::synopsis(*command, kIndent.size()).c_str());
  std::fputs(
      "  vtrhost help COMMAND     what a command does and its options (or COMMAND --help)\n"
      "  vtrhost --version\n",
      to);
}

// `vtrhost help [COMMAND]`
int help(const std::vector<std::string>& words) {
  if (words.empty()) {
    printUsage(stdout);
    return 0;
  }
  const host::Command* command = host::findCommand(words[0]);
  if (!command || words.size() > 1) {
    std::cerr << "vtrhost help: "
              << (command ? "takes one command" : "no command \"" + words[0] + "\"") << "\n";
    printUsage(stderr);
    return 2;
  }
  std::fputs(host::helpText(*command).c_str(), stdout);
  return 0;
}

// A signal ends a command with 128 + its number, as a shell reports a
// process the signal ended, and one line saying what it interrupted.
int interrupted(const host::Command& command, int signal, const std::string& what) {
  std::cerr << "vtrhost " << command.name << ": " << what << "\n";
  return 128 + signal;
}

int run(const host::Command& command, const std::vector<std::string>& words) {
  if (host::wantsHelp(words)) {
    std::fputs(host::helpText(command).c_str(), stdout);
    return 0;
  }
  try {
    int status = command.run(host::parseArguments(command, words));
    if (int signal = host::interruptSignal())
      return interrupted(command, signal,
                         host::signalName(signal) + " came as the command finished; " +
                             "what it wrote before is complete");
    return status;
  } catch (const host::Interrupted& error) {
    return interrupted(command, error.signal, error.what());
  } catch (const host::UsageError& error) {
    std::cerr << "vtrhost " << command.name << ": " << error.what() << "\nusage: vtrhost "
              << host::synopsis(command, 15) << "\n(vtrhost help " << command.name
              << " lists the options)\n";
    return 2;
  } catch (const std::exception& error) {
    // A read or write that a signal cut short fails: the signal is the cause.
    if (int signal = host::interruptSignal())
      return interrupted(command, signal,
                         "interrupted by " + host::signalName(signal) + " (" + error.what() + ")");
    std::cerr << "vtrhost " << command.name << ": " << error.what() << "\n";
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file size limit a write fails, and is reported, instead of ending
  // the program with a half-written file.
  std::signal(SIGXFSZ, SIG_IGN);
  host::catchInterrupts();
  if (argc < 2) {
    printUsage(stderr);
    return 2;
  }
  std::string name = argv[1];
  std::vector<std::string> words(argv + 2, argv + argc);
  if (name == "--help" || name == "-h") {
    printUsage(stdout);
    return 0;
  }
  if (name == "help") return help(words);
  if (name == "--version") {
    std::printf("vtrhost %s\n", VTR_VERSION);
    return 0;
  }
  if (const host::Command* command = host::findCommand(name)) return run(*command, words);
  std::cerr << "vtrhost: unknown command \"" << name << "\"\n";
  printUsage(stderr);
  return 2;
}
