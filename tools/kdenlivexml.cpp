// Build step: one Kdenlive description per frei0r plug-in of a library,
// from what its adapter declares (names, parameters, settings rows and their
// choices), so that Kdenlive shows each setting with its real values and
// animates position over the whole item.  Nothing is written per effect.
//
//   kdenlivexml ADAPTER.so LIBRARY SHARE_DIR
//
// writes SHARE_DIR/transitions/frei0r.STEM.xml for a transition and
// SHARE_DIR/effects/frei0r.STEM.xml for a one-input filter.
#include <dlfcn.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Frei0rAdapter.h"

namespace fs = std::filesystem;

namespace {

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The shortest text that reads back as the same double.
std::string number(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string keyOf(const VtrSettingRow& row) {
  std::string key = row.key ? row.key : "";
  if (!key.empty() && key.back() == '=') key.pop_back();
  return key;
}

bool isBool(const VtrSettingRow& row) {
  return row.kind != VTR_SETTING_INTEGER && row.minimum == 0 && row.maximum == 1;
}

// The parameter value (0 to 1) that stands for setting value v, as the
// adapter reads it back: v / maximum.
double parameterOf(const VtrSettingRow& row, int32_t v) {
  if (isBool(row)) return v == 1 ? 1.0 : 0.0;
  return row.maximum > 0 ? double(v) / double(row.maximum) : 0.0;
}

// Whether a one-input effect's frame changes with position: rendered at 0,
// 0.5 and 1 over a small picture.
bool movesWithPosition(const VtrFrei0rAdapter& adapter, uint32_t index, int positionParam) {
  constexpr unsigned kSide = 8;
  f0r_instance_t instance = adapter.construct(index, kSide, kSide);
  if (!instance) return true;
  std::vector<uint32_t> in(kSide * kSide);
  for (size_t i = 0; i < in.size(); ++i) in[i] = uint32_t(i * 2654435761u) | 0xFF000000u;
  std::vector<std::vector<uint32_t>> frames;
  for (double p : {0.0, 0.5, 1.0}) {
    adapter.setParam(instance, &p, positionParam);
    std::vector<uint32_t> out(in.size());
    adapter.update(instance, 0.0, in.data(), nullptr, out.data());
    frames.push_back(out);
  }
  adapter.destruct(instance);
  return frames[0] != frames[1] || frames[0] != frames[2];
}

std::string describe(const VtrFrei0rAdapter& adapter, uint32_t index, const std::string& service,
                     const std::string& library) {
  f0r_plugin_info_t info{};
  adapter.pluginInfo(index, &info);
  const bool transition = info.plugin_type == F0R_PLUGIN_TYPE_MIXER2;
  const VtrSettingRow* rows = nullptr;
  const uint32_t count = adapter.settingRows(index, &rows);
  const char* element = transition ? "transition" : "effect";

  std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE kpartgui>\n";
  xml += std::string("<") + element + " tag=\"" + service + "\" id=\"" + service + "\">\n";
  xml += "    <name>" + escaped(info.name) + "</name>\n";
  xml += "    <description>" + escaped(info.explanation) + "</description>\n";
  xml += "    <author>" + escaped(library) + "</author>\n";

  int positionParam = -1;
  for (int p = 0; p < info.num_params; ++p) {
    f0r_param_info_t param{};
    adapter.paramInfo(index, &param, p);
    if (std::string(param.name) == "position") positionParam = p;
  }
  // Position runs from 0 at the item's start to 1 at its end, which Kdenlive
  // keeps when the item is resized.
  if (positionParam >= 0 && (transition || movesWithPosition(adapter, index, positionParam)))
    xml +=
        "    <parameter type=\"animated\" name=\"position\" default=\"0=0;%out=1\" min=\"0\" "
        "max=\"100\" factor=\"100\" suffix=\"%\">\n"
        "        <name>Position</name>\n"
        "    </parameter>\n";

  for (uint32_t line = 0; line < count; ++line) {
    const VtrSettingRow& row = rows[line];
    f0r_param_info_t param{};
    adapter.paramInfo(index, &param, int(line));
    const std::string name = param.name, title = keyOf(row), help = row.help ? row.help : "";
    const std::string comment = "        <comment>" + escaped(help) + "</comment>\n";
    const std::string preset = number(parameterOf(row, row.defaultValue));
    if (isBool(row)) {
      xml += "    <parameter type=\"bool\" name=\"" + name + "\" default=\"" + preset + "\">\n";
    } else if (row.choiceCount > 0) {
      std::string values, labels;
      for (uint32_t c = 0; c < row.choiceCount; ++c) {
        values += (c ? ";" : "") + number(parameterOf(row, row.choices[c].value));
        labels += (c ? "," : "") + escaped(row.choices[c].label);
      }
      xml += "    <parameter type=\"list\" name=\"" + name + "\" default=\"" + preset +
             "\" paramlist=\"" + values + "\">\n";
      xml += "        <paramlistdisplay>" + labels + "</paramlistdisplay>\n";
    } else {
      // Kdenlive shows the value times factor: the real value.
      xml += "    <parameter type=\"constant\" name=\"" + name + "\" default=\"" + preset +
             "\" min=\"" + std::to_string(row.minimum) + "\" max=\"" + std::to_string(row.maximum) +
             "\" factor=\"" + std::to_string(row.maximum) + "\">\n";
    }
    xml += "        <name>" + escaped(title) + "</name>\n" + comment + "    </parameter>\n";
  }
  // The settings string (and with it FRAMES=) is left out: Kdenlive sets the
  // values through the parameters above.
  xml += std::string("</") + element + ">\n";
  return xml;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kdenlivexml ADAPTER.so LIBRARY SHARE_DIR\n");
    return 2;
  }
  const std::string adapterPath = argv[1], library = argv[2];
  const fs::path share = argv[3];
  void* adapterLibrary = dlopen(adapterPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!adapterLibrary) {
    std::fprintf(stderr, "kdenlivexml: %s\n", dlerror());
    return 1;
  }
  using Table = const VtrFrei0rAdapter* (*)();
  const std::string symbol = "vtrFrei0r_" + library;
  auto table = reinterpret_cast<Table>(dlsym(adapterLibrary, symbol.c_str()));
  if (!table) {
    std::fprintf(stderr, "kdenlivexml: %s has no %s\n", adapterPath.c_str(), symbol.c_str());
    return 1;
  }
  const VtrFrei0rAdapter& adapter = *table();
  std::error_code error;
  fs::create_directories(share / "transitions", error);
  fs::create_directories(share / "effects", error);
  size_t written = 0;
  for (uint32_t index = 0; index < adapter.served; ++index) {
    const char* stem = adapter.stem(index);
    if (!stem || !adapter.init(index)) continue;
    f0r_plugin_info_t info{};
    adapter.pluginInfo(index, &info);
    const std::string service = std::string("frei0r.") + stem;
    const fs::path file = share /
                          (info.plugin_type == F0R_PLUGIN_TYPE_MIXER2 ? "transitions" : "effects") /
                          (service + ".xml");
    const std::string xml = describe(adapter, index, service, library);
    adapter.deinit(index);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << xml;
    if (!out) {
      std::fprintf(stderr, "kdenlivexml: cannot write %s\n", file.c_str());
      return 1;
    }
    ++written;
  }
  std::printf("kdenlive: %zu %s descriptions in %s\n", written, library.c_str(), share.c_str());
  return 0;
}
