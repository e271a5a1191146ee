// The twenty exports: check the index, look up the row, forward.  No C++
// exception crosses this boundary; a fault answers the nothing-result.
#include <cstddef>

#include "EffectOps.h"
#include "FpuMode.h"
#include "VtrExtensions.h"

namespace plugin {
namespace {

// A row counts only below `served` and only with ops set, so a stub row and an index past the
// table both give null and every caller treats them alike. With served 3, index 3 gives null
// without touching entries.
const EffectEntry* rowFor(uint32_t index) {
  if (index >= kLibrary.served) return nullptr;
  const EffectEntry& row = kLibrary.entries[index];
  return row.ops ? &row : nullptr;
}

// Forwards to the row's operation when both exist; 0 otherwise.
template <class Result, class Op, class... Args>
Result forward(uint32_t index, Op EffectOps::*op, Args... args) noexcept {
  // Declared before the try, so its scope covers both the operation and the catch.
  const vtrsys::FpuScope mode;
  try {
    const EffectEntry* row = rowFor(index);
    // A missing row and a null operation pointer both answer a value-initialised Result, the same
    // 0, false or null the catch answers, so the host cannot tell a stub from a thrown fault.
    if (!row || !(row->ops->*op)) return Result{};
    // The row's variant goes first, then the export's own arguments unchanged and in order.
    return (row->ops->*op)(row->variant, args...);
  } catch (...) {
    return Result{};
  }
}

}  // namespace
}  // namespace plugin

using plugin::EffectOps;
using plugin::forward;

extern "C" {

// Answers `announced` rather than `served`, so the host may be told of indices past the served
// rows; each of those reaches rowFor's null and gets the nothing-result.
PI_EXPORT uint32_t PI_CALL piCount(void) { return plugin::kLibrary.announced; }

PI_EXPORT Boolean PI_CALL piInit(uint32_t index) {
  return forward<Boolean>(index, &EffectOps::init);
}

PI_EXPORT Boolean PI_CALL piDone(uint32_t index) {
  return forward<Boolean>(index, &EffectOps::done);
}

PI_EXPORT const char* PI_CALL piName(uint32_t index) {
  return forward<const char*>(index, &EffectOps::name);
}

PI_EXPORT uint32_t PI_CALL piFlags(uint32_t index) {
  return forward<uint32_t>(index, &EffectOps::flags);
}

PI_EXPORT HICON PI_CALL piIcon(uint32_t index, int32_t frame) {
  return forward<HICON>(index, &EffectOps::icon, frame);
}

// An effect without the sound capability draws pictures only: a sound
// instance of it would be handed sample blocks to read as pictures, so none
// is made, whichever effect it is.
PI_EXPORT HGLOBAL PI_CALL piLocalInit(uint32_t index, uint32_t hostFlags) {
  // The capability check itself goes through forward, so a stub or unserved index reads flags 0
  // and a sound request is refused; with PI_SOUND asked and PI_CAP_SOUND absent, localInit is
  // never called.
  if ((hostFlags & PI_SOUND) && !(forward<uint32_t>(index, &EffectOps::flags) & PI_CAP_SOUND))
    return nullptr;
  return forward<HGLOBAL>(index, &EffectOps::localInit, hostFlags);
}

PI_EXPORT HGLOBAL PI_CALL piLocalDone(uint32_t index, HGLOBAL instance) {
  const plugin::EffectEntry* row = plugin::rowFor(index);
  // The row is looked up here directly because forward answers null both for a missing localDone
  // and for one that returned null; only a row with a real localDone leaves the block to the
  // effect.
  if (row && row->ops->localDone) return forward<HGLOBAL>(index, &EffectOps::localDone, instance);
  // A stub or an index beyond the table: the library decides whether the
  // block is released anyway.
  return plugin::kLibrary.doneReleasesUnserved ? GlobalFree(instance) : nullptr;
}

PI_EXPORT int32_t PI_CALL piLocalSetFormat(uint32_t index, HGLOBAL instance, const void* format) {
  // The operation's answer is dropped: the host always receives 0.
  forward<int32_t>(index, &EffectOps::setFormat, instance, format);
  return 0;  // whether or not the format was taken
}

PI_EXPORT LongBool PI_CALL piLocalLength(uint32_t index, HGLOBAL instance, int32_t length) {
  return forward<LongBool>(index, &EffectOps::length, instance, length);
}

PI_EXPORT LongBool PI_CALL piLocalDlg(uint32_t index, HGLOBAL instance, HWND hostWindow) {
  return forward<LongBool>(index, &EffectOps::dlg, instance, hostWindow);
}

PI_EXPORT uint32_t PI_CALL piLocalFlags(uint32_t index, HGLOBAL instance) {
  return forward<uint32_t>(index, &EffectOps::localFlags, instance);
}

PI_EXPORT LongBool PI_CALL piLocalSetData(uint32_t index, HGLOBAL instance, const void* a,
                                          int32_t countA, const void* b, int32_t countB) {
  return forward<LongBool>(index, &EffectOps::setData, instance, a, countA, b, countB);
}

PI_EXPORT LongBool PI_CALL piLocalProcessDataStart(uint32_t index, HGLOBAL instance) {
  return forward<LongBool>(index, &EffectOps::processDataStart, instance);
}

PI_EXPORT LongBool PI_CALL piLocalProcessData(uint32_t index, HGLOBAL instance) {
  return forward<LongBool>(index, &EffectOps::processData, instance);
}

PI_EXPORT LongBool PI_CALL piLocalProcessDataEnd(uint32_t index, HGLOBAL instance) {
  return forward<LongBool>(index, &EffectOps::processDataEnd, instance);
}

PI_EXPORT HGLOBAL PI_CALL piLocalGetData(uint32_t index, HGLOBAL instance) {
  return forward<HGLOBAL>(index, &EffectOps::getData, instance);
}

PI_EXPORT LongBool PI_CALL piLocalSaveData(uint32_t index, HGLOBAL instance, int32_t line,
                                           char* buffer) {
  return forward<LongBool>(index, &EffectOps::saveData, instance, line, buffer);
}

PI_EXPORT LongBool PI_CALL piLocalLoadData(uint32_t index, HGLOBAL instance, int32_t line,
                                           char* text) {
  return forward<LongBool>(index, &EffectOps::loadData, instance, line, text);
}

PI_EXPORT const char* PI_CALL piLocalName(uint32_t index, HGLOBAL instance) {
  return forward<const char*>(index, &EffectOps::localName, instance);
}

// The settings rows, as the public header lays them out.
static_assert(sizeof(VtrSettingRow) == sizeof(plugin::SettingDef));
// These checks pin the two layouts together, which is what lets vtrSettingRows hand out the
// table's own storage as public rows without copying.
static_assert(offsetof(VtrSettingRow, kind) == offsetof(plugin::SettingDef, kind));
static_assert(offsetof(VtrSettingRow, help) == offsetof(plugin::SettingDef, help));
static_assert(offsetof(VtrSettingRow, choices) == offsetof(plugin::SettingDef, choices));
static_assert(offsetof(VtrSettingRow, choiceCount) == offsetof(plugin::SettingDef, choiceCount));
static_assert(sizeof(VtrSettingChoice) == sizeof(plugin::SettingChoice));
static_assert(offsetof(VtrSettingChoice, label) == offsetof(plugin::SettingChoice, label));
static_assert(int(plugin::SettingKind::Flag) == VTR_SETTING_FLAG);

PI_EXPORT uint32_t PI_CALL vtrSettingRows(uint32_t index, const VtrSettingRow** rows) {
  // Cleared first so that every refusal below leaves the caller's pointer null: a null `rows`, a
  // stub or unserved index, or an effect with an empty settings table.
  if (rows) *rows = nullptr;
  const plugin::EffectEntry* row = plugin::rowFor(index);
  if (!rows || !row || row->ops->settings.empty()) return 0;
  *rows = reinterpret_cast<const VtrSettingRow*>(row->ops->settings.data());
  // The count is the table's own size, narrowed to 32 bits.
  return uint32_t(row->ops->settings.size());
}

}  // extern "C"
