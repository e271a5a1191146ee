// The commands of vtrhost.  Each lives in its own file and declares itself
// with one Command row and the rows of its options; the parser, the
// synopsis, `COMMAND --help` and `vtrhost help COMMAND` all read those rows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

enum class OptionUse {
  kOptional,  // at most once (a later value replaces an earlier one)
  kRepeated,  // any number of times, every value kept in order
  kRequired,  // exactly as kOptional, but the command cannot run without it
};

// One option of a command.  It is given as "--name VALUE" or
// "--name=VALUE" (or "-o VALUE" through its short name); an option without
// a value name takes no value.
struct Option {
  const char* name;       // "--frames"
  const char* shortName;  // "-o", or nullptr
  const char* valueName;  // "N" as the help shows it; nullptr: takes no value
  const char* help;       // one sentence, wrapped by the help printer
  OptionUse use = OptionUse::kOptional;
};

struct Command;

// The words after the command name, parsed against the command's rows.
class Arguments {
 public:
  Arguments(const Command& command, std::vector<std::string> operands);

  // The words that are not options, in order.
  const std::vector<std::string>& operands() const { return operands_; }

  // The option was given (at least once).
  bool has(std::string_view option) const;
  // The value it was last given, if it was.
  std::optional<std::string> value(std::string_view option) const;
  // Every value it was given, in order.
  std::vector<std::string> values(std::string_view option) const;

  void add(const Option& option, std::string value);

 private:
  // The row named `option`; a name the command does not declare is a slip
  // of this program, not of the user.
  const Option& row(std::string_view option) const;

  const Command* command_;
  std::vector<std::string> operands_;
  std::vector<std::pair<const Option*, std::string>> given_;
};

struct Command {
  const char* name;
  const char* operands;  // "LIB EFFECT [A B]"
  std::span<const Option> options;
  const char* about;  // what the command does: sentences, wrapped by the help printer
  int (*run)(const Arguments& arguments);
};

extern const Command kListCommand;       // CommandList.cpp
extern const Command kInfoCommand;       // CommandInfo.cpp
extern const Command kRenderCommand;     // CommandRender.cpp
extern const Command kIconsCommand;      // CommandIcons.cpp
extern const Command kFadeCommand;       // CommandFade.cpp
extern const Command kConfigureCommand;  // CommandConfigure.cpp
extern const Command kGalleryCommand;    // CommandGallery.cpp
extern const Command kLumaCommand;       // CommandLuma.cpp

// Every command, in the order the overall usage lists them.
std::span<const Command* const> allCommands();
const Command* findCommand(std::string_view name);

// Thrown for wrong command-line use; main prints the command's synopsis.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Splits the words after the command name into options and operands.
// "--" ends the options: every word after it is an operand.  Throws
// UsageError for an unknown option, a missing or unexpected value, or a
// required option that was not given.  A "--help" or "-h" among the words
// is not parsed here: see wantsHelp.
Arguments parseArguments(const Command& command, const std::vector<std::string>& words);
// True when the words (before any "--") ask for the command's help.
bool wantsHelp(const std::vector<std::string>& words);

// An option's whole number from 1 to `most`; UsageError naming `what`
// for anything else.
int32_t parseCount(const std::string& text, const std::string& what, int32_t most);
// "WIDTHxHEIGHT", each side from 1 to `largestSide`.
std::pair<int32_t, int32_t> parseSize(const std::string& text, int32_t largestSide);

// "render LIB EFFECT [A B] -o OUT [--frames N] [--set KEY=VALUE]...",
// for printing from `column` on: wrapped to the width of a terminal, the
// continued lines indented to the operands.
std::string synopsis(const Command& command, size_t column);
// The synopsis, what the command does, and one entry per option.
std::string helpText(const Command& command);

}  // namespace host
