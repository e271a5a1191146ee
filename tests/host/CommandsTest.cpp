// The option parser every vtrhost command shares, and the help derived from
// the commands' option rows.
#include <gtest/gtest.h>

#include "Commands.h"
#include "VtrhostRun.h"

namespace {

using host::Option;
using host::OptionUse;
using host::UsageError;
using hosttest::runVtrhost;
using hosttest::TempFolder;

// Run function for the test command; the tests here only parse arguments and derive help from
// kTry, so it does nothing and returns 0.
int noRun(const host::Arguments&) { return 0; }

// One row of each kind: a required option with a short alias, a plain valued option, a repeatable
// one, and a flag whose null value name means it takes no value. Rows without a fifth field keep
// the default use, under which a later value replaces an earlier one.
constexpr Option kOptions[] = {
    {"--output", "-o", "OUT", "where it goes", OptionUse::kRequired},
    {"--frames", nullptr, "N", "how many"},
    {"--set", nullptr, "KEY=VALUE", "one setting", OptionUse::kRepeated},
    {"--quiet", nullptr, nullptr, "says nothing"},
};
const host::Command kTry{"try", "LIB [A B]", kOptions, "Tries things.", &noRun};

host::Arguments parse(std::vector<std::string> words) { return host::parseArguments(kTry, words); }

TEST(Options, ValuesComeSeparateOrAfterAnEqualsSign) {
  // Options come before, after and between the operands, written separately or joined with "=".
  // Every order must give the same operands, in their original order, and the same values.
  for (const auto& words : std::vector<std::vector<std::string>>{
           {"lib", "--frames", "7", "-o", "out", "a", "b"},
           {"lib", "--frames=7", "--output=out", "a", "b"},
           {"lib", "--output", "out", "a", "--frames=7", "b"},
       }) {
    host::Arguments arguments = parse(words);
    EXPECT_EQ(arguments.operands(), (std::vector<std::string>{"lib", "a", "b"}));
    EXPECT_EQ(arguments.value("--frames"), "7");
    EXPECT_EQ(arguments.value("--output"), "out");
    EXPECT_FALSE(arguments.has("--quiet"));
  }
}

TEST(Options, RepeatedOptionsKeepEveryValueInOrderAndOthersTheLast) {
  host::Arguments arguments = parse({"-o", "x", "--set", "A=1", "--frames", "2", "--set=B=2=3",
                                     "--frames", "5", "--quiet", "-o", "-"});
  // Only the first "=" after a long name splits it from the value, so "B=2=3" survives whole.
  // Values of a repeatable option keep the order they were given, while --frames keeps its later
  // 5.
  EXPECT_EQ(arguments.values("--set"), (std::vector<std::string>{"A=1", "B=2=3"}));
  EXPECT_EQ(arguments.value("--frames"), "5");
  EXPECT_EQ(arguments.value("--output"), "-");  // "-" is a value, not an option
  EXPECT_TRUE(arguments.has("--quiet"));
}

TEST(Options, DoubleDashEndsTheOptions) {
  // Every word after "--" is an operand, even one starting with a dash, so --frames stays unset.
  // wantsHelp also stops looking at "--".
  host::Arguments arguments = parse({"-o", "x", "--", "--frames", "-a.png"});
  EXPECT_EQ(arguments.operands(), (std::vector<std::string>{"--frames", "-a.png"}));
  EXPECT_FALSE(arguments.has("--frames"));
  EXPECT_FALSE(host::wantsHelp({"--", "--help"}));
  EXPECT_TRUE(host::wantsHelp({"lib", "-h"}));
}

TEST(Options, WrongUseIsRefusedWithAMessageNamingTheOption) {
  const struct {
    std::vector<std::string> words;
    const char* message;
  } cases[] = {
      {{"-o", "x", "--colour", "red"}, "unknown option --colour"},
      {{"-o", "x", "--colour=red"}, "unknown option --colour"},
      {{"-o", "x", "--frames"}, "--frames needs a value: --frames N"},
      {{"-o", "x", "--quiet=yes"}, "--quiet takes no value"},
      {{"lib"}, "try needs -o OUT: where it goes"},
      {{"-o=x"}, "unknown option -o=x"},  // only long names take "=VALUE"
  };
  // Each case must throw UsageError whose text is exactly the expected message; a parse that
  // returns counts as a failure.
  for (const auto& c : cases) {
    try {
      parse(c.words);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const UsageError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(Options, SynopsisAndHelpComeFromTheRows) {
  // The 15 is the width already taken by "usage: vtrhost " before the synopsis, and this one fits
  // on one line. Required options appear bare, optional ones in brackets, and repeatable ones are
  // followed by "...".
  EXPECT_EQ(host::synopsis(kTry, 15),
            "try LIB [A B] -o OUT [--frames N] [--set KEY=VALUE]... [--quiet]");
  // The left column is padded to the widest entry plus two spaces: "-o, --output OUT" has 16
  // characters, so each description starts 20 characters in. The -h, --help row is added although
  // kOptions has none.
  EXPECT_EQ(host::helpText(kTry),
            "usage: vtrhost try LIB [A B] -o OUT [--frames N] [--set KEY=VALUE]... [--quiet]\n"
            "\n"
            "Tries things.\n"
            "\n"
            "options:\n"
            "  -o, --output OUT  where it goes\n"
            "  --frames N        how many\n"
            "  --set KEY=VALUE   one setting\n"
            "  --quiet           says nothing\n"
            "  -h, --help        shows this help\n");
}

TEST(Options, LongSynopsesWrapUnderTheOperandsWithoutSplittingAnOption) {
  // The render synopsis is long enough to wrap. No line may pass 80 columns, and the first counts
  // the 15-column prefix, so it holds at most 65 characters; later lines are indented by the 22
  // characters of "usage: vtrhost render ".
  std::string text = host::synopsis(host::kRenderCommand, 15);
  size_t indent = std::string("usage: vtrhost render ").size();
  for (size_t start = 0, line = 0; start < text.size(); ++line) {
    size_t end = text.find('\n', start);
    std::string row = text.substr(start, end == std::string::npos ? end : end - start);
    EXPECT_LE((line == 0 ? 15 : 0) + row.size(), 80u) << row;
    if (line > 0) {
      EXPECT_EQ(row.find_first_not_of(' '), indent) << row;
      EXPECT_EQ(row[indent], '[') << row;  // a whole option starts the line
    }
    start = end == std::string::npos ? text.size() : end + 1;
  }
}

TEST(VtrhostHelp, EveryCommandAnswersHelpBothWaysWithItsOptions) {
  TempFolder folder;
  // For each registered command, "NAME --help" and "help NAME" must both exit 0, print the same
  // text, match helpText and mention each option's long name.
  for (const host::Command* command : host::allCommands()) {
    SCOPED_TRACE(command->name);
    auto asked = runVtrhost({command->name, "--help"}, folder);
    auto viaHelp = runVtrhost({"help", command->name}, folder);
    EXPECT_EQ(asked.exitCode, 0);
    EXPECT_EQ(viaHelp.exitCode, 0);
    EXPECT_EQ(asked.out, viaHelp.out);
    EXPECT_EQ(asked.out, host::helpText(*command));
    for (const Option& option : command->options)
      EXPECT_NE(asked.out.find(option.name), std::string::npos) << option.name;
  }
}

TEST(VtrhostHelp, VersionAndUnknownCommands) {
  TempFolder folder;
  auto version = runVtrhost({"--version"}, folder);
  EXPECT_EQ(version.exitCode, 0);
  // rfind from position 0 can only match at the start, so this checks that the output begins with
  // "vtrhost ".
  EXPECT_EQ(version.out.rfind("vtrhost ", 0), 0u) << version.out;
  auto unknown = runVtrhost({"help", "paint"}, folder);
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("no command \"paint\""), std::string::npos) << unknown.err;
}

TEST(VtrhostHelp, WrongUseShowsTheSynopsisAndExitsTwo) {
  TempFolder folder;
  // --block comes last with nothing after it, so it lacks its value. Stderr must begin with the
  // command-prefixed message followed by the fade usage line, and the run exits 2.
  auto run = runVtrhost({"fade", "dimkit", "0", "a.wav", "--block"}, folder);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err.rfind("vtrhost fade: --block needs a value: --block SAMPLES\n"
                          "usage: vtrhost fade LIB EFFECT A.wav [B.wav] -o OUT.wav",
                          0),
            0u)
      << run.err;
}

}  // namespace
