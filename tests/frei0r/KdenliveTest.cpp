// The Kdenlive descriptions the build generates: every file parses, names a
// service melt has, and declares the plug-in's parameters with the real
// ranges and choices of the effect's settings; and a project in Kdenlive's
// layout with a Clock Wipe composition renders in melt as vtrhost renders it.
#include <expat.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Frei0rHost.h"
#include "Images.h"
#include "Pictures.h"
#include "PluginLibrary.h"
#include "Programs.h"
#include "VtrhostRun.h"

namespace {

namespace fs = std::filesystem;
using frei0rtest::findProgram;
using frei0rtest::run;
using hosttest::TempFolder;

// ---- a small reader of the description files -------------------------------------------

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  // All character data seen while this element was the innermost open one, appended chunk by
  // chunk, so it includes any whitespace between its children.
  std::string text;
  std::vector<std::unique_ptr<Element>> children;

  // Returns the first child with that name in document order, or null when there is none.
  const Element* child(const std::string& childName) const {
    for (const auto& c : children)
      if (c->name == childName) return c.get();
    return nullptr;
  }
  // A missing attribute gives the empty string, the same as an attribute whose value is empty.
  std::string attribute(const std::string& key) const {
    auto found = attributes.find(key);
    return found == attributes.end() ? "" : found->second;
  }
};

// root owns the whole tree; open holds non-owning pointers to the elements whose end tag has not
// come yet, innermost last.
struct Reader {
  std::unique_ptr<Element> root;
  std::vector<Element*> open;
};

// The document's root element, or null with `error` set.
std::unique_ptr<Element> parseXml(const std::string& text, std::string& error) {
  Reader reader;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &reader);
  // The lambdas capture nothing, so they convert to the plain function pointers expat takes; all
  // state reaches them through the user data set above.
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto& r = *static_cast<Reader*>(data);
        auto element = std::make_unique<Element>();
        element->name = name;
        // expat passes attributes as a null-terminated array alternating names and values, hence
        // the step of two.
        for (int i = 0; attributes[i]; i += 2)
          element->attributes[attributes[i]] = attributes[i + 1];
        // The pointer is taken before the move, since element is empty afterwards.
        Element* raw = element.get();
        // The first start tag becomes the root; every later one is attached to the innermost open
        // element before it is opened itself.
        if (r.open.empty())
          r.root = std::move(element);
        else
          r.open.back()->children.push_back(std::move(element));
        r.open.push_back(raw);
      },
      [](void* data, const XML_Char*) { static_cast<Reader*>(data)->open.pop_back(); });
  // expat may deliver one run of text in several calls, so each chunk is appended rather than
  // assigned.
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int length) {
    auto& r = *static_cast<Reader*>(data);
    if (!r.open.empty()) r.open.back()->text.append(s, size_t(length));
  });
  // The whole text goes in one call marked final; on an error the partial tree is dropped so the
  // caller gets null together with the message and line.
  if (XML_Parse(parser, text.data(), int(text.size()), 1) == XML_STATUS_ERROR) {
    error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
            std::to_string(XML_GetCurrentLineNumber(parser));
    reader.root.reset();
  }
  XML_ParserFree(parser);
  return std::move(reader.root);
}

// Keeps empty parts: "a;;b" gives a, "", b; "a;" gives a and ""; an empty text gives one empty
// part. For "0;0.5;1" the loop cuts at 1 and 5, then takes the rest, stopping once start passes
// the size.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string lower(std::string text) {
  // The cast to unsigned char keeps tolower away from negative values, which it does not accept.
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// ---- the descriptions ---------------------------------------------------------------------

struct Description {
  fs::path file;
  // Taken from the folder the file was found in, not from its content.
  bool transition;
  std::unique_ptr<Element> root;
};

// Reads every file under the transitions and effects folders; a missing folder is skipped, and a
// file that fails to parse is a non-fatal failure and is left out.
std::vector<Description> descriptions() {
  std::vector<Description> found;
  for (const char* kind : {"transitions", "effects"}) {
    const fs::path folder = fs::path(VTR_KDENLIVE_DIR) / kind;
    if (!fs::exists(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      Description d;
      d.file = entry.path();
      d.transition = std::string(kind) == "transitions";
      std::string error;
      d.root = parseXml(hosttest::readText(entry.path()), error);
      EXPECT_TRUE(d.root) << entry.path() << ": " << error;
      if (d.root) found.push_back(std::move(d));
    }
  }
  return found;
}

// The effect index a plug-in's explanation names: "(sweepkit effect 6)".
uint32_t effectIndex(const frei0rtest::Plugin& plugin, const std::string& library) {
  // "(sweepkit effect 6)" finds the mark, and stoul reads the digits after it, stopping at the
  // parenthesis, giving 6; without the mark the result is UINT32_MAX.
  const std::string explanation = plugin.info().explanation, mark = library + " effect ";
  const size_t at = explanation.find(mark);
  return at == std::string::npos ? UINT32_MAX
                                 : uint32_t(std::stoul(explanation.substr(at + mark.size())));
}

TEST(Frei0rKdenlive, OneDescriptionPerPluginWithItsParametersAndRealRanges) {
  const std::vector<Description> all = descriptions();
  std::map<std::string, const Description*> byService;
  // Keyed by the file name without its extension, which is compared with the service name built
  // below.
  for (const Description& d : all) byService[d.file.stem().string()] = &d;

  for (const char* libraryName : {"sweepkit", "dimkit"}) {
    host::PluginLibrary library(libraryName);
    for (const fs::path& file : frei0rtest::pluginFiles(libraryName)) {
      const frei0rtest::Plugin plugin(file);
      const std::string service = "frei0r." + plugin.stem();
      SCOPED_TRACE(service);
      ASSERT_TRUE(byService.count(service));
      const Description& d = *byService[service];
      const Element& root = *d.root;
      // A plug-in of the two-input mixer type must have a transition description; any other must
      // have an effect description.
      const bool transition = plugin.info().plugin_type == F0R_PLUGIN_TYPE_MIXER2;
      EXPECT_EQ(d.transition, transition);
      EXPECT_EQ(root.name, transition ? "transition" : "effect");
      EXPECT_EQ(root.attribute("tag"), service);
      EXPECT_EQ(root.attribute("id"), service);
      ASSERT_TRUE(root.child("name"));
      EXPECT_EQ(root.child("name")->text, plugin.info().name);

      std::map<std::string, const Element*> parameters;
      for (const auto& c : root.children)
        if (c->name == "parameter") parameters[c->attribute("name")] = c.get();
      // Position runs over the item; the run length and the settings string
      // are not offered.
      if (transition || parameters.count("position")) {
        ASSERT_TRUE(parameters.count("position"));
        EXPECT_EQ(parameters["position"]->attribute("type"), "animated");
        EXPECT_EQ(parameters["position"]->attribute("default"), "0=0;%out=1");
      }
      EXPECT_FALSE(parameters.count("settings"));
      EXPECT_FALSE(parameters.count("length"));

      // Every setting, as vtrhost info declares it: a bool, a list of its
      // choices, or a number scaled by its maximum.
      const uint32_t index = effectIndex(plugin, libraryName);
      const std::span<const VtrSettingRow> rows = library.settingRows(index);
      // One parameter per setting row, plus position when present, so no extra parameter can slip
      // through.
      EXPECT_EQ(parameters.size(), rows.size() + (parameters.count("position") ? 1 : 0));
      for (const VtrSettingRow& row : rows) {
        std::string key = row.key;
        // The row key carries one trailing character the description's names lack; the parameter's
        // name attribute is the lowercase key, its displayed name keeps the case.
        key.pop_back();
        SCOPED_TRACE(key);
        ASSERT_TRUE(parameters.count(lower(key)));
        const Element& p = *parameters[lower(key)];
        EXPECT_EQ(p.child("name")->text, key);
        const double preset = std::stod(p.attribute("default"));
        // A non-integer setting ranging over 0 to 1 is a bool whose default is stored unscaled.
        if (row.kind != VTR_SETTING_INTEGER && row.minimum == 0 && row.maximum == 1) {
          EXPECT_EQ(p.attribute("type"), "bool");
          EXPECT_EQ(preset, row.defaultValue);
        } else if (row.choiceCount) {
          EXPECT_EQ(p.attribute("type"), "list");
          const std::vector<std::string> values = split(p.attribute("paramlist"), ';');
          const std::vector<std::string> labels = split(p.child("paramlistdisplay")->text, ',');
          ASSERT_EQ(values.size(), row.choiceCount);
          ASSERT_EQ(labels.size(), row.choiceCount);
          for (uint32_t c = 0; c < row.choiceCount; ++c) {
            // The value the list hands over means the choice's own value.
            EXPECT_EQ(std::lround(std::stod(values[c]) * row.maximum), row.choices[c].value);
            EXPECT_EQ(labels[c], row.choices[c].label);
          }
          EXPECT_EQ(std::lround(preset * row.maximum), row.defaultValue);
        } else {
          // Any other setting is a number whose factor, minimum and maximum must print exactly as
          // std::to_string prints the row's own values.
          EXPECT_EQ(p.attribute("type"), "constant");
          EXPECT_EQ(p.attribute("factor"), std::to_string(row.maximum));
          EXPECT_EQ(p.attribute("min"), std::to_string(row.minimum));
          EXPECT_EQ(p.attribute("max"), std::to_string(row.maximum));
          EXPECT_EQ(std::lround(preset * row.maximum), row.defaultValue);
        }
      }
      // Erasing each matched service leaves only descriptions that belong to no plug-in, which the
      // check below reports.
      byService.erase(service);
    }
  }
  // The streamed message is built only when the check fails, and then names the first leftover
  // service in key order.
  EXPECT_TRUE(byService.empty()) << byService.size() << " descriptions of no plug-in, "
                                 << byService.begin()->first;
}

TEST(Frei0rKdenlive, MeltHasEveryDescribedService) {
#ifdef VTR_PLUGINS_SANITIZED
  GTEST_SKIP() << "the plug-ins of this build need the sanitizers' runtime, which melt lacks";
#endif
  const std::string melt = findProgram("melt");
  if (melt.empty()) GTEST_SKIP() << "melt is not installed (scripts/setup.sh installs it)";
  TempFolder folder;
  const std::vector<Description> all = descriptions();
  ASSERT_FALSE(all.empty());
  // Effect descriptions are looked up among melt's filters, transition descriptions among its
  // transitions.
  for (const char* kind : {"transitions", "filters"}) {
    const std::string log = folder / kind;
    ASSERT_EQ(run({melt, "-query", kind}, log), 0);
    const std::string listed = hosttest::readText(log);
    for (const Description& d : all)
      if (d.transition == (std::string(kind) == "transitions")) {
        // The indent and the line break make the match exact, so a longer service name that merely
        // starts with this one does not count.
        EXPECT_NE(listed.find("  - " + d.file.stem().string() + "\n"), std::string::npos) << d.file;
      }
  }
}

// A project in Kdenlive 22.12's layout: two picture clips on two tracks,
// the tracks composited as Kdenlive does, and a Clock Wipe composition with
// 5 needles over the 25 frames of both.
TEST(Frei0rKdenlive, ProjectRendersInMeltAsVtrhostRendersIt) {
#ifdef VTR_PLUGINS_SANITIZED
  GTEST_SKIP() << "the plug-ins of this build need the sanitizers' runtime, which melt lacks";
#endif
  const std::string melt = findProgram("melt");
  if (melt.empty()) GTEST_SKIP() << "melt is not installed (scripts/setup.sh installs it)";
  constexpr int32_t kWidth = 64, kHeight = 48, kFrames = 25;
  TempFolder folder;
  // The seed shifts every channel, so the two pictures differ from each other at each pixel.
  for (uint32_t seed : {1u, 2u}) {
    const std::vector<unsigned char> dib =
        testsupport::makeDib24(kWidth, kHeight, [&](int32_t x, int32_t y) {
          return DibLib::colorValue(x * 4 + seed * 90, y * 5 + seed * 31, (x ^ y) * 3 + seed * 7);
        });
    host::writePng(folder / (seed == 1 ? "a.png" : "b.png"), dib.data());
  }
  fs::copy_file(fs::path(VTR_FIXTURES_DIR) / "clock_wipe_22.12.kdenlive",
                folder / "project.kdenlive");
  // The trailing slash lets the frame pattern be appended directly to form file paths.
  const std::string meltOut = folder / "melt/", hostOut = folder / "vtrhost/";
  fs::create_directories(meltOut);
  const std::string log = folder / "melt.log";
  // start_number=0 makes melt's numbering begin at 000, the same names vtrhost writes with its own
  // %03d pattern.
  ASSERT_EQ(run({melt, folder / "project.kdenlive", "-consumer", "avformat:" + meltOut + "%03d.png",
                 "vcodec=png", "start_number=0"},
                log),
            0)
      << hosttest::readText(log);
  const hosttest::RunResult host = hosttest::runVtrhost(
      {"render", "sweepkit", "Clock Wipe", folder / "a.png", folder / "b.png", "--frames",
       std::to_string(kFrames), "--set", "NEEDLES=5", "-o", hostOut + "%03d.png"},
      folder);
  ASSERT_EQ(host.exitCode, 0) << host.err;
  // The first and middle frames must differ, so the comparison below cannot pass on a run that
  // never moves.
  EXPECT_NE(hosttest::readPng(hostOut + "000.png").rgb, hosttest::readPng(hostOut + "012.png").rgb);
  for (int32_t k = 0; k < kFrames; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.png", k);
    // A missing melt frame stops the test and prints the melt log, since every later comparison
    // would fail as well.
    ASSERT_TRUE(fs::exists(meltOut + name)) << name << "\n" << hosttest::readText(log);
    const hosttest::RgbPicture got = hosttest::readPng(meltOut + name);
    const hosttest::RgbPicture expected = hosttest::readPng(hostOut + name);
    EXPECT_EQ(got.width, kWidth);
    // Frames must match exactly, channel by channel; no tolerance is allowed.
    EXPECT_TRUE(got.rgb == expected.rgb) << "frame " << k;
  }
}

}  // namespace
