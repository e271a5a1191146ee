/*
 * Makes pictures of an effect's dialog and writes them as PNG files. dialogPicture installs a
 * ScriptDriver and then a PaintingDriver over it, so the form is painted through paintForm before
 * each scripted action. The last of those pictures becomes an RgbPicture through toRgb.
 * withMessageBox places a painted form and a message box centred on one canvas. writeRgbPng
 * encodes with libpng's simplified API into memory and then writes the bytes through
 * writeOutputFile.
 */
#include "DialogPicture.h"

#include <png.h>

#include <algorithm>

#include "DialogRun.h"
#include "Effects.h"
#include "OutputFile.h"

namespace host {
namespace {

// Round a message box larger than the dialog: the desktop.
constexpr uint32_t kDesktop = 0x808000;

// Copies row by row. The caller must make sure the source fits inside the target at (left, top);
// withMessageBox does this by sizing the target to the larger of the two.
void copyInto(WindowPicture& target, const WindowPicture& source, int32_t left, int32_t top) {
  for (int32_t y = 0; y < source.height; ++y)
    std::copy_n(&source.pixels[size_t(y) * size_t(source.width)], source.width,
                &target.pixels[size_t(top + y) * size_t(target.width) + size_t(left)]);
}

}  // namespace

RgbPicture WindowPicture::toRgb() const {
  RgbPicture out;
  out.width = width;
  out.height = height;
  out.rgb.resize(pixels.size() * 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Red sits in the low byte, so the three bytes come out as red, green, blue, and the top byte
    // is dropped.
    out.rgb[3 * i] = uint8_t(pixels[i]);
    out.rgb[3 * i + 1] = uint8_t(pixels[i] >> 8);
    out.rgb[3 * i + 2] = uint8_t(pixels[i] >> 16);
  }
  return out;
}

WindowPicture paintForm(HWND form) {
  WindowPicture picture;
  RECT rect{};
  if (!GetWindowRect(form, &rect)) return picture;
  int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
  // Any failure, or a size outside 1..8192, yields an empty picture, which callers read as "no
  // form".
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return picture;
  std::vector<uint32_t> pixels(size_t(width) * size_t(height));
  VtrPicture target{pixels.data(), width, height};
  if (!vtrFormPaint(form, &target)) return picture;
  picture.width = width;
  picture.height = height;
  picture.pixels = std::move(pixels);
  return picture;
}

WindowPicture withMessageBox(const WindowPicture& under, const char* text, const char* caption,
                             UINT type) {
  int32_t boxWidth = 0, boxHeight = 0;
  vtrMessageBoxSize(text, caption, type, &boxWidth, &boxHeight);
  WindowPicture out;
  // For example, a 400x300 form and a 500x150 box give a 500x300 canvas, with the form at (50, 0)
  // and the box at (0, 75).
  out.width = std::max(under.width, boxWidth);
  out.height = std::max(under.height, boxHeight);
  out.pixels.assign(size_t(out.width) * size_t(out.height), kDesktop);
  // When there is no form picture, the box is drawn alone on the desktop colour.
  if (!under.empty()) copyInto(out, under, (out.width - under.width) / 2, (out.height - under.height) / 2);
  VtrPicture target{out.pixels.data(), out.width, out.height};
  vtrPaintMessageBox(&target, (out.width - boxWidth) / 2, (out.height - boxHeight) / 2, text,
                     caption, type);
  return out;
}

bool dialogPicture(const PluginLibrary& library, uint32_t index,
                   const std::vector<std::string>& settingsLines, const std::string& script,
                   RgbPicture& out, std::string& error) {
  try {
    // The script driver must be installed first, because PaintingDriver wraps whichever driver is
    // installed when it is made.
    ScriptDriver driver(script);
    uint32_t flags = library.api().piFlags(index);
    // A sound-only effect is hosted as PI_SOUND; every other effect is hosted as PI_PICTURE.
    uint32_t hostFlags =
        (flags & PI_CAP_SOUND) && !(flags & PI_CAP_PICTURE) ? PI_SOUND : PI_PICTURE;
    Instance instance(library, index, hostFlags);
    for (const std::string& line : settingsLines) instance.set(line);
    HostWindow window;
    WindowPicture last;
    {
      // The scope removes the painter as soon as the dialog returns, before messages are
      // processed, and before the script driver it wraps is destroyed.
      PaintingDriver painter;
      library.api().piLocalDlg(index, instance.handle(), window.get());
      last = painter.last();
    }
    vtrProcessMessages();  // the host's message loop frees the released form
    // A script failure is reported ahead of a missing dialog.
    if (const char* failure = vtrScriptFailure(driver.get())) {
      error = std::string("--script: ") + failure;
      return false;
    }
    if (last.empty()) {
      error = "the effect \"" + effectName(library, index) + "\" shows no dialog";
      return false;
    }
    out = last.toRgb();
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

void writeRgbPng(const std::string& path, const RgbPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = uint32_t(picture.width);
  image.height = uint32_t(picture.height);
  image.format = PNG_FORMAT_RGB;
  // This is an upper bound for the buffer; the write replaces `size` with the real length, and
  // only that many bytes are written.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::vector<unsigned char> encoded(size);
  if (picture.empty() ||
      !png_image_write_to_memory(&image, encoded.data(), &size, 0, picture.rgb.data(),
                                 picture.width * 3, nullptr)) {
    std::string why = picture.empty() ? "an empty picture" : image.message;
    png_image_free(&image);
    throw HostError(path + ": cannot encode the picture: " + why);
  }
  writeOutputFile(path, encoded.data(), size);
}

}  // namespace host
