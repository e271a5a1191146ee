/*
 * Builds the output picture of one frame from picture A in one of three ways and keeps it locked
 * while the renderer draws. finish() copies any rows of A still pending, unlocks the picture and
 * hands its handle to the caller.
 */
#include "WipeFrame.h"

#include <cstring>

namespace wipes {

WipeCanvas::WipeCanvas(const Frame& frame, Start start) : frame_(frame) {
  if (!DibLib::isSupportedDib(frame.a)) return;
  DibLib::DibHeader header = DibLib::readHeader(frame.a);
  width_ = header.biWidth;
  height_ = header.biHeight;
  // A below 24 bits takes the next branch even under CopyOfAByRows, so only 24-bit A has its rows
  // copied as asked.
  if (start == Start::CopyOfAByRows && header.biBitCount == 24) {
    output_ = DibLib::DibHandle(DibLib::copy24Unfilled(frame.a));
    a_ = DibLib::Dib24View(frame.a);
    rowsOfA_ = true;
  } else if (start != Start::Black) {
    output_ = DibLib::DibHandle(DibLib::copy24(frame.a));
  } else {
    // Black reads A pixel by pixel, so any other depth leaves the canvas empty (false).
    if (header.biBitCount != 24) return;
    a_ = DibLib::Dib24View(frame.a);
    output_ = DibLib::DibHandle(DibLib::allocDib24(width_, height_));
  }
  if (!output_) return;
  locked_ = GlobalLock(output_.get());
  if (locked_) out_ = DibLib::Dib24View(locked_);
}

WipeCanvas::~WipeCanvas() {
  if (locked_) GlobalUnlock(output_.get());
}

bool WipeCanvas::attachB() {
  if (!DibLib::isReadable24(frame_.b, width_, height_)) return false;
  b_ = DibLib::Dib24View(frame_.b);
  return true;
}

// Whole stored rows, padding included, as the copy of A has them.
void WipeCanvas::copyRowsOfA(int32_t end) {
  // rowsCopied_ only grows, so each row is copied once however often rowOfA asks.
  for (; rowsCopied_ < end && rowsCopied_ < height_; ++rowsCopied_)
    std::memcpy(out_.row(rowsCopied_), a_.row(rowsCopied_), out_.stride());
}

HGLOBAL WipeCanvas::finish() {
  if (locked_ && rowsOfA_) copyRowsOfA(height_);
  if (locked_) GlobalUnlock(output_.get());
  // Clearing locked_ keeps the destructor from unlocking a second time.
  locked_ = nullptr;
  return output_.release();
}

}  // namespace wipes
