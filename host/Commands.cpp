/*
 * Parses the words after a command name against that command's Option rows, and builds its
 * synopsis and help text from the same rows. parseArguments reads the words once. It matches each
 * option word by long or short name through findOption, collects (row, value) pairs and operands,
 * checks the required rows, and then hands the pairs to an Arguments. Arguments turns each name it
 * is asked for back into the row pointer, so "-o" and "--output" reach the same entries. synopsis
 * and helpText both lay out their text with wrap, and parseCount and parseSize turn option values
 * into bounded numbers or throw UsageError.
 */
#include "Commands.h"

#include <algorithm>

namespace host {
namespace {

constexpr size_t kWidth = 80;  // of the help texts

// `text` broken into lines of at most kWidth columns at blanks; every line
// but the first begins with `indent` blanks (the first is placed by the
// caller, `used` columns in).
std::string wrap(std::string_view text, size_t indent, size_t used) {
  std::string out;
  // The column starts at `used`, so the first line's limit counts the text the caller has already
  // printed in front of it.
  size_t column = used;
  // A break is only made before a word that follows another on the same line, so a word longer
  // than kWidth stands alone on an over-long line.
  bool lineEmpty = true;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    // At the last word, `end` equals the size, so `at` passes the end and the loop stops.
    at = end + 1;
    // A run of blanks yields empty words, which are skipped, so the output has one blank between
    // words.
    if (word.empty()) continue;
    // For example, at column 75 the word "frames" needs 75 + 1 + 6 = 82 columns, which is over 80,
    // so it moves to a new line that begins at `indent`.
    if (!lineEmpty && column + 1 + word.size() > kWidth) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineEmpty = false;
  }
  return out;
}

// "-o OUT", "--frames N", "--as-is": how the synopsis shows an option.
std::string shortForm(const Option& option) {
  std::string form = option.shortName ? option.shortName : option.name;
  if (option.valueName) form += std::string(" ") + option.valueName;
  return form;
}

// "-o, --output OUT": how the option list shows it.
std::string longForm(const Option& option) {
  std::string form = option.shortName ? std::string(option.shortName) + ", " : "";
  form += option.name;
  if (option.valueName) form += std::string(" ") + option.valueName;
  return form;
}

// Only exact words match, so "--frames=3" must be split at the '=' before this is called.
const Option* findOption(const Command& command, std::string_view word) {
  for (const Option& option : command.options)
    if (word == option.name || (option.shortName && word == option.shortName)) return &option;
  return nullptr;
}

// A lone "-" is not an option word, so the parser takes it as an operand.
bool isOptionWord(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

}  // namespace

// ---- Arguments ----------------------------------------------------------------

Arguments::Arguments(const Command& command, std::vector<std::string> operands)
    : command_(&command), operands_(std::move(operands)) {}

// Throws logic_error rather than UsageError, because the bad name comes from a command's own code.
const Option& Arguments::row(std::string_view option) const {
  const Option* found = findOption(*command_, option);
  if (!found)
    throw std::logic_error("vtrhost " + std::string(command_->name) + " declares no option " +
                           std::string(option));
  return *found;
}

bool Arguments::has(std::string_view option) const {
  // The match is on the row's address, so whichever name the caller uses finds the values given
  // under either name.
  const Option* wanted = &row(option);
  return std::any_of(given_.begin(), given_.end(), [&](const auto& g) { return g.first == wanted; });
}

std::optional<std::string> Arguments::value(std::string_view option) const {
  const Option* wanted = &row(option);
  // Searching from the back returns the last value given, which makes a later value replace an
  // earlier one.
  for (auto g = given_.rbegin(); g != given_.rend(); ++g)
    if (g->first == wanted) return g->second;
  return std::nullopt;
}

std::vector<std::string> Arguments::values(std::string_view option) const {
  const Option* wanted = &row(option);
  std::vector<std::string> found;
  for (const auto& g : given_)
    if (g.first == wanted) found.push_back(g.second);
  return found;
}

void Arguments::add(const Option& option, std::string value) {
  given_.emplace_back(&option, std::move(value));
}

// ---- the command table ----------------------------------------------------------

std::span<const Command* const> allCommands() {
  // The order of this array is the order in which the overall usage lists the commands.
  static const Command* const kCommands[] = {
      &kListCommand,  &kInfoCommand, &kRenderCommand,
      &kIconsCommand, &kFadeCommand, &kConfigureCommand, &kGalleryCommand,
      &kLumaCommand,
  };
  return kCommands;
}

const Command* findCommand(std::string_view name) {
  for (const Command* command : allCommands())
    if (name == command->name) return command;
  return nullptr;
}

// ---- parsing ----------------------------------------------------------------------

bool wantsHelp(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    // Once "--" is seen, a later "--help" is an operand and does not ask for help.
    if (word == "--") return false;
    if (word == "--help" || word == "-h") return true;
  }
  return false;
}

Arguments parseArguments(const Command& command, const std::vector<std::string>& words) {
  std::vector<std::pair<const Option*, std::string>> given;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Options and operands may be mixed in any order, and after "--" every word is an operand,
    // even one that starts with '-'.
    if (optionsEnded || !isOptionWord(word)) {
      operands.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    // "--name=value"; a short name takes its value as the next word only.
    std::string name = word;
    std::optional<std::string> inlineValue;
    // Only a word that begins with "--" is split at '='; "-o=x" is looked up whole and fails as an
    // unknown option.
    if (size_t equals = word.find('='); word.starts_with("--") && equals != std::string::npos) {
      name = word.substr(0, equals);
      inlineValue = word.substr(equals + 1);
    }
    const Option* option = findOption(command, name);
    if (!option) throw UsageError("unknown option " + name);
    // A flag is stored with an empty value so that has() can find it.
    if (!option->valueName) {
      if (inlineValue) throw UsageError(name + " takes no value");
      given.emplace_back(option, "");
    } else if (inlineValue) {
      given.emplace_back(option, *inlineValue);
    } else {
      // The next word is taken whatever it is, so "-o --frames" makes "--frames" the value of -o.
      if (i + 1 >= words.size())
        throw UsageError(name + " needs a value: " + shortForm(*option));
      // Advancing i here keeps the consumed value from also being read as an operand or an option.
      given.emplace_back(option, words[++i]);
    }
  }
  // Only required rows are checked here; an optional row given twice is accepted, and value()
  // returns its last value.
  for (const Option& option : command.options) {
    if (option.use != OptionUse::kRequired) continue;
    bool found = std::any_of(given.begin(), given.end(),
                             [&](const auto& g) { return g.first == &option; });
    if (!found)
      throw UsageError(std::string(command.name) + " needs " + shortForm(option) + ": " +
                       option.help);
  }
  Arguments arguments(command, std::move(operands));
  for (auto& [option, value] : given) arguments.add(*option, std::move(value));
  return arguments;
}

// ---- help -------------------------------------------------------------------------

std::string synopsis(const Command& command, size_t column) {
  // Every option is part of the synopsis text before it is wrapped.
  std::string text = std::string(command.name) + " " + command.operands;
  // Required options first, as they are part of every use.
  std::vector<std::string> parts;
  for (const Option& option : command.options)
    if (option.use == OptionUse::kRequired) parts.push_back(shortForm(option));
  for (const Option& option : command.options) {
    if (option.use == OptionUse::kRequired) continue;
    parts.push_back("[" + shortForm(option) + "]" +
                    (option.use == OptionUse::kRepeated ? "..." : ""));
  }
  // Each part is kept whole on a line: blanks inside it become hard ones.
  const std::string kGlue = "\x01";
  // Turning the blanks inside a part into the \x01 byte keeps wrap from splitting "-o OUT" across
  // lines.
  for (std::string part : parts) {
    std::replace(part.begin(), part.end(), ' ', kGlue[0]);
    text += " " + part;
  }
  // Continued lines start under the operands.
  std::string wrapped = wrap(text, column + std::string_view(command.name).size() + 1, column);
  // The continued lines are indented by column + name + 1. With "usage: vtrhost " (15 columns) and
  // "render", they start at column 22, under the operands. The glue bytes turn back into blanks
  // only after wrapping.
  std::replace(wrapped.begin(), wrapped.end(), kGlue[0], ' ');
  return wrapped;
}

std::string helpText(const Command& command) {
  const std::string kUsage = "usage: vtrhost ";
  // Passing the prefix length lets the synopsis's first line account for "usage: vtrhost ".
  std::string text = kUsage + synopsis(command, kUsage.size()) + "\n\n";
  text += wrap(command.about, 0, 0) + "\n";
  std::vector<std::pair<std::string, std::string>> entries;
  for (const Option& option : command.options) entries.emplace_back(longForm(option), option.help);
  // Help is not an Option row, because wantsHelp handles it before parsing, so its entry is added
  // here by hand.
  entries.emplace_back("-h, --help", "shows this help");
  size_t column = 0;
  for (const auto& entry : entries) column = std::max(column, entry.first.size());
  // For example, a longest form of "-o, --output OUT" (16 columns) puts the help texts at column
  // 20. The cap of 24 keeps one very long form from pushing every help text far to the right.
  column = std::min<size_t>(column, 24) + 4;  // where the help texts start
  text += "\noptions:\n";
  for (const auto& [form, help] : entries) {
    std::string line = "  " + form;
    // A form that leaves fewer than two blanks before the help column gets its help on the next
    // line, indented to that column.
    if (line.size() + 2 > column)
      line += "\n" + std::string(column, ' ');
    else
      line.append(column - line.size(), ' ');
    // Wrapped help lines continue under the help column.
    text += line + wrap(help, column, column) + "\n";
  }
  return text;
}

int32_t parseCount(const std::string& text, const std::string& what, int32_t most) {
  size_t used = 0;
  long value = 0;
  try {
    // stol throws for text that is not a number or does not fit in a long; `used` is then set to 0
    // so that the check below fails.
    value = std::stol(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // `used != text.size()` rejects trailing characters, as in "12x". For example, with `most` 255,
  // both "0" and "300" are rejected.
  if (used != text.size() || text.empty() || value < 1 || value > most)
    throw UsageError(what + " must be a whole number from 1 to " + std::to_string(most) +
                     ", not \"" + text + "\"");
  return int32_t(value);
}

std::pair<int32_t, int32_t> parseSize(const std::string& text, int32_t largestSide) {
  // The text is split at the first 'x'. "640x480" gives 640 and 480, and "640x" fails because its
  // height is empty.
  size_t x = text.find('x');
  if (x == std::string::npos) throw UsageError("--size takes WIDTHxHEIGHT, not \"" + text + "\"");
  return {parseCount(text.substr(0, x), "the width", largestSide),
          parseCount(text.substr(x + 1), "the height", largestSide)};
}

}  // namespace host
