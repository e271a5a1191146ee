// System services on Windows.  The Windows build finds this header before
// include/vtrsys.h: the system declares and serves the Windows names
// (global memory, strings, icons, CharLowerA, windows, message boxes), and
// this header adds only our extras, which each plug-in library carries in
// its own copy (platform/windows/), exporting none of them.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#undef near  // the empty legacy macros of windef.h would hide names
#include <stddef.h>
#include <stdint.h>
#undef far
// 64-bit headers name the owner index only in its pointer-sized form.
#ifndef GWL_HWNDPARENT
#define GWL_HWNDPARENT (-8)
#endif

#define VTR_API

#ifdef __cplusplus
extern "C" {
#endif

// Resource tables are for systems without module resources; here a library
// registers none.
typedef struct VtrStringResource {
  uint32_t id;
  const char* text;
} VtrStringResource;

// An icon, bitmap or form resource: the bytes of the data file it was built
// from (a BMP for icons and bitmaps, a form text for forms).
typedef struct VtrDataResource {
  uint32_t id;
  const unsigned char* bytes;
  size_t size;
} VtrDataResource;

typedef struct VtrResourceTable {
  const VtrStringResource* strings;
  size_t stringCount;
  const VtrDataResource* icons;
  size_t iconCount;
  const VtrDataResource* bitmaps;
  size_t bitmapCount;
  const VtrDataResource* forms;  // id = index in this list, name in formNames
  const char* const* formNames;
  size_t formCount;
} VtrResourceTable;

VTR_API void WINAPI vtrRegisterModule(HMODULE module, const VtrResourceTable* table);
VTR_API void WINAPI vtrUnregisterModule(HMODULE module);

// The resource id a live icon was loaded from, 0 for anything else.
VTR_API UINT WINAPI vtrIconId(HICON icon);

// Bitmap and form resources of a module: the data bytes (a BMP file, a form
// text), or null.
VTR_API const unsigned char* WINAPI vtrFindBitmap(HMODULE module, UINT id, size_t* size);
VTR_API const char* WINAPI vtrFindForm(HMODULE module, const char* name, size_t* size);

// The frame metrics forms are laid out with.
enum {
  VTR_SCREEN_WIDTH = 1024,
  VTR_SCREEN_HEIGHT = 768,
  VTR_CAPTION_HEIGHT = 19,
  VTR_DIALOG_FRAME = 3,
};

// ---- forms ----
//
// A form gets a window handle; its modal run asks vtrDriveModal for one user
// action after another and ends as Cancel when there is none.

// One user action on a form.  `control` names a control of the form; x and
// y are client coordinates of that control.
enum {
  VTR_ACTION_CLICK = 1,   // control
  VTR_ACTION_TYPE,        // control, text: replaces the text, one key at a time
  VTR_ACTION_FOCUS,       // control
  VTR_ACTION_KEY,         // control, key, shift
  VTR_ACTION_MOUSE_DOWN,  // control, x, y
  VTR_ACTION_MOUSE_MOVE,  // control, x, y
  VTR_ACTION_MOUSE_UP,    // control, x, y
  VTR_ACTION_OK,          // clicks the default button
  VTR_ACTION_CANCEL,      // clicks the cancel button (the close box when there is none)
  VTR_ACTION_CLOSE,       // the close box
  VTR_ACTION_RELEASE,     // a posted release request: the form frees itself
  // Actions addressed by form client coordinates rather than by control:
  // the form finds the control under the point (a pressed control keeps
  // the mouse until the release) and handles the focus as a click would.
  VTR_ACTION_POINTER_DOWN,  // x, y
  VTR_ACTION_POINTER_MOVE,  // x, y (with or without the button held)
  VTR_ACTION_POINTER_UP,    // x, y
  VTR_ACTION_FOCUSED_KEY,   // key, shift: a key for the control that has the focus
  VTR_ACTION_FOCUSED_CHAR,  // text: characters typed into the control that has the focus
  VTR_ACTION_PAINT,         // picture: the form paints its whole window into it
};

enum {
  VTR_SHIFT = 1,
  VTR_CONTROL = 2,
  VTR_ALT = 4,
};

// A picture in a caller's memory: colour values (red bits 0-7, green 8-15,
// blue 16-23), top row first, `width` values a row.
typedef struct VtrPicture {
  uint32_t* pixels;
  int32_t width;
  int32_t height;
} VtrPicture;

typedef struct VtrAction {
  int32_t kind;
  const char* control;
  const char* text;
  UINT key;
  UINT shift;
  int32_t x;
  int32_t y;
  VtrPicture* picture;  // VTR_ACTION_PAINT
} VtrAction;

// A form's action procedure: performs the action and answers 1, or answers
// 0 with the reason in `error` (for example a control the form does not
// have).  An action the user could make but which changes nothing (a click
// on a disabled button) answers 1.
typedef BOOL(WINAPI* VtrFormProc)(void* context, const VtrAction* action, char* error,
                                  int32_t errorSize);

// A form window: enabled, without owner, at (0, 0) with no size until moved.
VTR_API HWND WINAPI vtrCreateFormWindow(VtrFormProc proc, void* context);
VTR_API BOOL WINAPI vtrDestroyWindow(HWND window);
VTR_API BOOL WINAPI vtrBeginModal(HWND form);
VTR_API BOOL WINAPI vtrEndModal(HWND form);
VTR_API BOOL WINAPI vtrDriveModal(HWND form);
// Posts a release request: the form frees itself when it arrives.
VTR_API BOOL WINAPI vtrPostRelease(HWND form);

// ---- painting ----

VTR_API BOOL WINAPI vtrTextOut(const VtrPicture* picture, const RECT* clip, int32_t x, int32_t y,
                               const char* text, uint32_t color);
VTR_API BOOL WINAPI vtrTextExtent(const char* text, int32_t* width, int32_t* height);
VTR_API int32_t WINAPI vtrTextAscent(void);
VTR_API BOOL WINAPI vtrPaintWindowFrame(const VtrPicture* picture, const char* caption);

#ifdef __cplusplus
}
#endif
