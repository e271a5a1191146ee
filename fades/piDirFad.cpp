// Direct cross fade: unlike the linear cross fade, which adds two darkened
// pictures, each output channel lies between the two input channels.
#include "piDirFad.h"

#include <cstring>
#include <optional>

#include "DibLib.h"
#include "FadeRows.h"
#include "CommonOps.h"
#include "Instance.h"
#include "Numeric.h"
#include "Presentation.h"

namespace piDirFad {
namespace {

using numeric::Extended;

constexpr uint32_t kEffectFlags = 0x10022A01;
constexpr uint32_t kInstanceFlags = 0x10022A00;
constexpr uint32_t kNameId = 9;
constexpr uint32_t kFirstIconId = 90;

struct Record {
  uint32_t flags;
  int32_t length;
  plugin::RunBlock run;
};
using Lock = plugin::InstanceLock<Record>;
using Common = plugin::CommonInstanceOps<Record>;

plugin::PresentationState state;

// Icons are loaded once while the effect stays initialised, so handles a
// host holds stay valid until effect Done.
Boolean init(int32_t) {
  if (!state.initialised) plugin::loadIcons(state, kFirstIconId);
  return 1;
}
Boolean done(int32_t) {
  plugin::destroyIcons(state);
  return 1;
}
const char* name(int32_t) { return plugin::loadName(state, kNameId); }
uint32_t flags(int32_t) { return kEffectFlags; }
HICON icon(int32_t, int32_t frame) { return plugin::effectIcon(state, frame, /*animated=*/false); }

HGLOBAL localInit(int32_t, uint32_t hostFlags) {
  return plugin::allocInstance<Record>(hostFlags | kInstanceFlags);
}
// Every instance renders pictures (the export layer makes no sound
// instance of an effect without the sound capability).  A refused frame
// leaves no output.
LongBool processData(int32_t, HGLOBAL instance) {
  Lock record(instance);
  if (!record) return PI_FALSE;
  plugin::RunBlock& run = record->run;
  run.output = nullptr;
  std::optional<double> p = plugin::fadeProgress(run.counter, record->length);
  if (!p) return PI_FALSE;
  run.counter = numeric::advanceCounter(run.counter);
  run.output = render(run.inputA, run.inputB, *p);
  return run.output ? PI_TRUE : PI_FALSE;
}

const char* localName(int32_t, HGLOBAL) { return state.name; }

// Frame `counter` of a run of `length`, the run block untouched.
HGLOBAL renderAt(int32_t, HGLOBAL instance, const void* a, const void* b, int32_t counter,
                 int32_t length) {
  Lock record(instance);
  if (!record) return nullptr;
  std::optional<double> p = plugin::fadeProgress(counter, length);
  return p ? render(a, b, *p) : nullptr;
}

// The picture at progress p itself.
HGLOBAL renderAtProgress(int32_t, HGLOBAL instance, const void* a, const void* b, double p,
                         int32_t) {
  Lock record(instance);
  if (!record || !(p >= 0.0 && p <= 1.0)) return nullptr;
  return render(a, b, p);
}

}  // namespace

HGLOBAL render(const void* a, const void* b, double p, DibLib::RowPath path) {
  if (!DibLib::isSupportedDib(a)) return nullptr;
  const DibLib::DibHeader h = DibLib::readHeader(a);
  if (h.biBitCount != 24 || !DibLib::isReadable24(b, h.biWidth, h.biHeight)) return nullptr;
  // Every row is written whole below, its padding too.
  DibLib::DibHandle out(DibLib::allocDib24Unfilled(h.biWidth, h.biHeight));
  if (!out) return nullptr;
  {
    DibLib::GlobalLockGuard lock(out.get());
    if (!lock) return nullptr;
    const DibLib::Dib24View to(lock.get()), fromA(a), fromB(b);
    const FadeRows::Blend blend(p);
    // Row by row: each pixel depends only on A and B at its own place.
    const size_t bytes = 3 * size_t(to.width());
    for (int32_t y = 0; y < to.height(); ++y) {
      unsigned char* o = to.row(y);
      FadeRows::blend(o, fromA.row(y), fromB.row(y), bytes, blend, path);
      std::memset(o + bytes, 0, to.stride() - bytes);
    }
  }
  return out.release();
}

const plugin::EffectOps kOps{
    .init = &init,
    .done = &done,
    .name = &name,
    .flags = &flags,
    .icon = &icon,
    .localInit = &localInit,
    .localDone = &Common::done,
    .setFormat = nullptr,
    .length = &Common::length,
    .dlg = nullptr,  // no dialog
    .localFlags = &Common::flags,
    .setData = &Common::setInputs,
    .processDataStart = &Common::restart,
    .processData = &processData,
    .processDataEnd = &Common::restart,
    .getData = &Common::getData,
    .saveData = nullptr,  // no settings
    .loadData = nullptr,
    .localName = &localName,
    .renderAt = &renderAt,
    .renderAtProgress = &renderAtProgress,
    .settings = {},
    .checkDialog = nullptr,
};

}  // namespace piDirFad
