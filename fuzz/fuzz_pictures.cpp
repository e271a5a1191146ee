// The host's picture readers (BMP, PNG and JPEG, told apart by content)
// over any bytes: a picture whole and of the size it says, or an error.
#include <cstdint>
#include <cstring>

#include "FuzzPictures.h"
#include "Images.h"
#include "PluginLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    host::Picture picture = host::decodePicture(data, size, "input");
    DibLib::DibHeader h = picture.header();
    fuzz::require(h.biSize == DibLib::kHeaderSize && h.biWidth > 0 && h.biHeight > 0);
    fuzz::require(picture.size() == DibLib::kHeaderSize + DibLib::colorTableBytes(h) +
                                        DibLib::imageByteSize(h));
    // A library reads it as it stands: the copy must take it.
    DibLib::DibHandle copy(DibLib::copy24(picture.dib()));
    fuzz::require(bool(copy));
  } catch (const host::HostError& error) {
    fuzz::require(std::strncmp(error.what(), "input: ", 7) == 0);
  }
  return 0;
}
