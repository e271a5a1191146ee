/* What the libraries of this pack answer beside the twenty exports.  A host
 * looks these up by name (dlsym) and does without them when a library has
 * none: they are not part of the plug-in interface. */
#ifndef VTR_EXTENSIONS_H
#define VTR_EXTENSIONS_H

#include <stddef.h>
#include <stdint.h>

#include "PlugHdr.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The kinds of a setting's field. */
enum {
  VTR_SETTING_INTEGER = 0, /* 32-bit signed */
  VTR_SETTING_BOOLEAN = 1, /* 8 bits; a loaded value keeps its low byte */
  VTR_SETTING_FLAG = 2     /* 8 bits; set exactly when the loaded value is 1 */
};

/* One named value of a setting and what a user reads for it. */
typedef struct VtrSettingChoice {
  int32_t value;
  const char* label;
} VtrSettingChoice;

/* One setting of an effect, in settings-line order. */
typedef struct VtrSettingRow {
  const char* key; /* with its "=": "DEGREE=" */
  size_t offset;   /* within the effect's settings (of no use to a host) */
  uint8_t kind;
  int32_t defaultValue;
  int32_t minimum; /* the range the effect offers; values outside it are */
  int32_t maximum; /* still passed on, the effect defines what they do */
  const char* help;
  /* The named values the setting takes (directions, origins), in the order
   * the effect's dialog lists them; null and 0 for a plain number. */
  const VtrSettingChoice* choices;
  uint32_t choiceCount;
} VtrSettingRow;

/* Points *rows at the settings rows of effect `index` and answers their
 * number; 0 (and a null *rows) for an effect without settings or an index
 * the library does not serve. */
PI_EXPORT uint32_t PI_CALL vtrSettingRows(uint32_t index, const VtrSettingRow** rows);

#ifdef __cplusplus
}
#endif

#endif
