// Turns a library's resource folder into the C++ table it registers when it
// loads: strings.txt (id TAB text), icons.txt (ids and id ranges) with
// icons/ID.bmp, bitmaps/ID.bmp and forms/NAME.form.  An icon without an
// image file gets a plain placeholder until the effect draws its own.
//
//   resgen RESOURCE_DIR OUTPUT.cpp
//
// For Windows it writes a resource script instead, which the resource
// compiler links into the library as its own string table, icons, bitmaps
// and raw form data; each icon is written as an .ico file into a folder
// beside the script (OUTPUT-icons/ID.ico):
//
//   resgen --rc RESOURCE_DIR OUTPUT.rc
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Thrown with a message naming the file and what went wrong.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string reason() { return errno ? std::strerror(errno) : "unknown error"; }

std::vector<unsigned char> readFile(const fs::path& path) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure("cannot read " + path.string() + ": " + reason());
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  if (in.bad()) throw Failure("cannot read " + path.string() + ": " + reason());
  return bytes;
}

// Writes the whole text or fails: into a temporary file beside the output
// (its folder made when missing), renamed over the output once it is
// complete, so that a failed write never leaves a file the build would take
// for up to date.
void writeOutput(const fs::path& output, const std::string& text) {
  std::error_code error;
  if (output.has_parent_path()) fs::create_directories(output.parent_path(), error);
  if (error)
    throw Failure("cannot make the folder " + output.parent_path().string() + ": " +
                  error.message());
  std::string temporary = output.string() + ".XXXXXX";
  int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) throw Failure("cannot write " + output.string() + ": " + reason());
  const char* at = text.data();
  size_t left = text.size();
  int failure = 0;
  while (left > 0 && !failure) {
    ssize_t written = write(descriptor, at, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failure = written < 0 ? errno : ENOSPC;
      break;
    }
    at += written;
    left -= size_t(written);
  }
  if (close(descriptor) != 0 && !failure) failure = errno;
  if (!failure) fchmodat(AT_FDCWD, temporary.c_str(), 0644, 0);
  if (!failure && std::rename(temporary.c_str(), output.c_str()) != 0) failure = errno;
  if (failure) {
    std::remove(temporary.c_str());
    throw Failure("cannot write " + output.string() + ": " + std::strerror(failure));
  }
}

void put16(std::vector<unsigned char>& b, uint32_t v) {
  b.push_back(v & 255);
  b.push_back((v >> 8) & 255);
}
void put32(std::vector<unsigned char>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A 32 x 32 grey square with a darker frame: "no picture yet".
std::vector<unsigned char> placeholderIcon() {
  const int size = 32;
  std::vector<unsigned char> b = {'B', 'M'};
  put32(b, 54 + size * size * 3);
  put32(b, 0);
  put32(b, 54);
  put32(b, 40);
  put32(b, size);
  put32(b, size);
  put16(b, 1);
  put16(b, 24);
  for (int i = 0; i < 6; ++i) put32(b, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      bool edge = x < 2 || y < 2 || x >= size - 2 || y >= size - 2;
      unsigned char v = edge ? 96 : 192;
      b.insert(b.end(), {v, v, v});
    }
  return b;
}

std::string cString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 32 || c >= 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

void writeBytes(std::ostream& out, const std::string& name, const std::vector<unsigned char>& bytes) {
  out << "const unsigned char " << name << "[] = {";
  for (size_t i = 0; i < bytes.size(); ++i) out << (i % 24 ? "" : "\n ") << int(bytes[i]) << ',';
  if (bytes.empty()) out << "0";
  out << "};\n";
}

struct Data {
  uint32_t id;
  std::string symbol;
  size_t size;
};

int generate(const fs::path& dir, const fs::path& output) {
  std::ostringstream out;
  out << "// Generated from " << dir.filename().string() << "/ by resgen; do not edit.\n"
      << "#include \"Module.h\"\n\nnamespace {\n\n";

  // strings
  std::vector<std::pair<uint32_t, std::string>> strings;
  std::ifstream stringsFile(dir / "strings.txt");
  if (!stringsFile) throw Failure("cannot read " + (dir / "strings.txt").string());
  for (std::string line; std::getline(stringsFile, line);) {
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      std::cerr << "resgen: strings.txt: line without a tab: " << line << "\n";
      return 1;
    }
    strings.emplace_back(std::stoul(line.substr(0, tab)), line.substr(tab + 1));
  }
  out << "const VtrStringResource kStrings[] = {\n";
  for (auto& [id, text] : strings) out << "  {" << id << ", " << cString(text) << "},\n";
  if (strings.empty()) out << "  {0, \"\"},\n";
  out << "};\n\n";

  // icons
  std::vector<uint32_t> iconIds;
  std::ifstream iconsFile(dir / "icons.txt");
  if (!iconsFile) throw Failure("cannot read " + (dir / "icons.txt").string());
  for (std::string line; std::getline(iconsFile, line);) {
    if (line.empty() || line[0] == '#') continue;
    size_t dash = line.find('-');
    uint32_t first = std::stoul(line.substr(0, dash));
    uint32_t last = dash == std::string::npos ? first : std::stoul(line.substr(dash + 1));
    for (uint32_t id = first; id <= last; ++id) iconIds.push_back(id);
  }
  std::vector<Data> icons;
  bool placeholderWritten = false;
  for (uint32_t id : iconIds) {
    fs::path file = dir / "icons" / (std::to_string(id) + ".bmp");
    if (fs::exists(file)) {
      auto bytes = readFile(file);
      std::string symbol = "kIcon" + std::to_string(id);
      writeBytes(out, symbol, bytes);
      icons.push_back({id, symbol, bytes.size()});
    } else {
      auto bytes = placeholderIcon();
      if (!placeholderWritten) writeBytes(out, "kPlaceholderIcon", bytes);
      placeholderWritten = true;
      icons.push_back({id, "kPlaceholderIcon", bytes.size()});
    }
  }

  // bitmaps and forms
  std::vector<Data> bitmaps, forms;
  std::vector<std::string> formNames;
  auto sortedFiles = [](const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
      for (auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  };
  for (auto& file : sortedFiles(dir / "bitmaps", ".bmp")) {
    uint32_t id = std::stoul(file.stem().string());
    auto bytes = readFile(file);
    std::string symbol = "kBitmap" + std::to_string(id);
    writeBytes(out, symbol, bytes);
    bitmaps.push_back({id, symbol, bytes.size()});
  }
  for (auto& file : sortedFiles(dir / "forms", ".form")) {
    auto bytes = readFile(file);
    std::string symbol = "kForm" + std::to_string(forms.size());
    bytes.push_back(0);  // forms are texts
    writeBytes(out, symbol, bytes);
    forms.push_back({uint32_t(forms.size()), symbol, bytes.size() - 1});
    formNames.push_back(file.stem().string());
  }

  auto table = [&out](const char* name, const std::vector<Data>& list) {
    out << "const VtrDataResource " << name << "[] = {\n";
    for (auto& d : list) out << "  {" << d.id << ", " << d.symbol << ", " << d.size << "},\n";
    if (list.empty()) out << "  {0, nullptr, 0},\n";
    out << "};\n";
  };
  table("kIcons", icons);
  table("kBitmaps", bitmaps);
  table("kForms", forms);
  out << "const char* const kFormNames[] = {";
  for (auto& n : formNames) out << cString(n) << ", ";
  if (formNames.empty()) out << "\"\"";
  out << "};\n\n}  // namespace\n\nnamespace plugin {\n\nconst VtrResourceTable kResources{\n"
      << "    kStrings, " << strings.size() << ", kIcons, " << icons.size() << ", kBitmaps, "
      << bitmaps.size() << ", kForms, kFormNames, " << forms.size() << "};\n\n}  // namespace plugin\n";

  // Rewrite only when the text changed, so that builds stay incremental.
  std::string text = out.str();
  if (fs::exists(output)) {
    auto old = readFile(output);
    if (std::string(old.begin(), old.end()) == text) return 0;
  }
  writeOutput(output, text);
  return 0;
}

// ---- the Windows resource script ----

uint32_t get32(const std::vector<unsigned char>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

// An icon file holding one image: the bitmap's header (its height doubled,
// as icon images count the mask), colour table and pixels, then an all-clear
// mask, so that the icon shows the bitmap's pixels unchanged.
std::vector<unsigned char> iconFromBitmap(const std::vector<unsigned char>& bmp,
                                          const std::string& name) {
  if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') throw Failure(name + ": not a BMP file");
  uint32_t pixelsAt = get32(bmp, 10), headerSize = get32(bmp, 14);
  int32_t width = int32_t(get32(bmp, 18)), height = int32_t(get32(bmp, 22));
  uint32_t bits = uint32_t(bmp[28]) | uint32_t(bmp[29]) << 8;
  if (headerSize != 40 || width <= 0 || height <= 0 || width > 256 || height > 256 ||
      get32(bmp, 30) != 0 || pixelsAt < 54 || pixelsAt > bmp.size())
    throw Failure(name + ": an icon needs an uncompressed bottom-up BMP of at most 256 x 256");
  size_t rowBytes = (size_t(width) * bits + 31) / 32 * 4;
  size_t pixelBytes = rowBytes * size_t(height);
  if (bmp.size() - pixelsAt < pixelBytes) throw Failure(name + ": the pixels are cut short");
  size_t maskRow = (size_t(width) + 31) / 32 * 4;

  std::vector<unsigned char> image(bmp.begin() + 14, bmp.begin() + pixelsAt);
  for (int i = 0; i < 4; ++i) image[8 + i] = uint8_t(uint32_t(2 * height) >> (8 * i));
  for (int i = 0; i < 4; ++i) image[20 + i] = 0;  // image size: the reader works it out
  image.insert(image.end(), bmp.begin() + pixelsAt, bmp.begin() + pixelsAt + pixelBytes);
  image.insert(image.end(), maskRow * size_t(height), 0);

  std::vector<unsigned char> ico;
  put16(ico, 0);
  put16(ico, 1);  // icons
  put16(ico, 1);  // one image
  ico.push_back(uint8_t(width == 256 ? 0 : width));
  ico.push_back(uint8_t(height == 256 ? 0 : height));
  ico.push_back(bits < 8 ? uint8_t(1u << bits) : 0);
  ico.push_back(0);
  put16(ico, 1);
  put16(ico, bits);
  put32(ico, uint32_t(image.size()));
  put32(ico, 6 + 16);
  ico.insert(ico.end(), image.begin(), image.end());
  return ico;
}

// A file name inside a quoted script string: forward slashes, quotes doubled.
std::string scriptPath(const fs::path& path) {
  std::string out = "\"";
  for (char c : fs::absolute(path).generic_string()) {
    if (c == '"') out += '"';
    if (c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string scriptString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"') {
      out += "\"\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c < 32 || c >= 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

int generateScript(const fs::path& dir, const fs::path& output) {
  std::ostringstream out;
  out << "// Generated from " << dir.filename().string() << "/ by resgen; do not edit.\n\n";

  std::ifstream stringsFile(dir / "strings.txt");
  if (!stringsFile) throw Failure("cannot read " + (dir / "strings.txt").string());
  out << "STRINGTABLE\nBEGIN\n";
  for (std::string line; std::getline(stringsFile, line);) {
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      std::cerr << "resgen: strings.txt: line without a tab: " << line << "\n";
      return 1;
    }
    out << "  " << std::stoul(line.substr(0, tab)) << ", " << scriptString(line.substr(tab + 1))
        << "\n";
  }
  out << "END\n\n";

  std::ifstream iconsFile(dir / "icons.txt");
  if (!iconsFile) throw Failure("cannot read " + (dir / "icons.txt").string());
  fs::path iconDir = output.parent_path() / (output.stem().string() + "-icons");
  for (std::string line; std::getline(iconsFile, line);) {
    if (line.empty() || line[0] == '#') continue;
    size_t dash = line.find('-');
    uint32_t first = std::stoul(line.substr(0, dash));
    uint32_t last = dash == std::string::npos ? first : std::stoul(line.substr(dash + 1));
    for (uint32_t id = first; id <= last; ++id) {
      fs::path file = dir / "icons" / (std::to_string(id) + ".bmp");
      auto bmp = fs::exists(file) ? readFile(file) : placeholderIcon();
      auto ico = iconFromBitmap(bmp, file.string());
      fs::path icoFile = iconDir / (std::to_string(id) + ".ico");
      if (!fs::exists(icoFile) || readFile(icoFile) != ico)
        writeOutput(icoFile, std::string(ico.begin(), ico.end()));
      out << id << " ICON " << scriptPath(icoFile) << "\n";
    }
  }
  out << "\n";

  auto sortedFiles = [](const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
      for (auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  };
  for (auto& file : sortedFiles(dir / "bitmaps", ".bmp"))
    out << std::stoul(file.stem().string()) << " BITMAP " << scriptPath(file) << "\n";
  for (auto& file : sortedFiles(dir / "forms", ".form"))
    out << upper(file.stem().string()) << " RCDATA " << scriptPath(file) << "\n";

  std::string text = out.str();
  if (fs::exists(output)) {
    auto old = readFile(output);
    if (std::string(old.begin(), old.end()) == text) return 0;
  }
  writeOutput(output, text);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool script = argc == 4 && std::string(argv[1]) == "--rc";
  if (argc != 3 && !script) {
    std::cerr << "usage: resgen RESOURCE_DIR OUTPUT.cpp\n"
                 "       resgen --rc RESOURCE_DIR OUTPUT.rc\n";
    return 2;
  }
  // A file size limit fails the write (and is reported) instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    if (script) return generateScript(argv[2], argv[3]);
    return generate(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::cerr << "resgen: " << error.what() << "\n";
    return 1;
  }
}
