// A configuration dialog declared as data: its form file, the reset it makes
// before the form appears, and a list of bindings, each joining a control of
// the form to a setting of the effect through a named converter.  Filling
// the form, reading it back after OK and finding the bound controls all
// derive from the list; an effect adds code only for what its dialog does
// beyond that (its own event handlers, a caption that depends on the
// variant).
//
//   constexpr ui::Binding kBindings[] = {
//       {"Edit1", "BANDS=", ui::Converter::StrictInteger, {.check = &kBandsField}},
//       {"Direction4Button1", "DEGREE=", ui::Converter::AxisDegree},
//   };
//   const ui::DeclaredDialog<Settings> BandsW::Unit::kDialog{
//       .form = "TBandsWipeDlg", .shown = &BandsWipeDlg, .reset = &resetBeforeDialog,
//       .bindings = kBindings};
//
// A binding with an integer check publishes the handler "<control>Exit"
// that the form file names for the edit's OnExit.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "DialogProtocol.h"
#include "Settings.h"

namespace ui {

enum class Converter : uint8_t {
  DirectionDegree,  // TDirection4Button: one of the eight directions, in degrees
  AxisDegree,       // TDirection4Button: [tdLeft, tdRight] 0, [tdUp, tdDown] 90
  ItemIndex,        // TComboBox: item i stands for the value first + i (first:
                    // the row's first choice when the binding gives none)
  ItemTable,        // TComboBox: item i stands for table[i] (the row's choice i
                    // when the binding gives no table); a value not in the
                    // table selects no item, no item reads as table[0].
                    // A row with choices must list their labels as its items.
  StrictInteger,    // TEdit: the value in decimal; read back strictly
  RadioPair,        // TRadioButton `control` checked for a non-zero value, `other` for 0
  CheckBox,         // TCheckBox checked for a non-zero value
  Clockwise,        // TClockDirection: clockwise for a non-zero value
};

struct BindingDetail {
  int32_t first = 0;                    // ItemIndex
  std::span<const int32_t> table = {};  // ItemTable
  const IntegerField* check = nullptr;  // StrictInteger: the exit check, if any
  const char* other = nullptr;          // RadioPair
};

struct Binding {
  const char* control;  // the control's name in the form file
  const char* key;      // the setting's key, as its row writes it: "DEGREE="
  Converter converter;
  BindingDetail detail = {};
};

// An event handler of the effect's own, published under the form file's name.
struct Handler {
  const char* name;  // "Edit1Enter"
  void (*run)(TForm& form, TObject* sender);
};

// The form of a declared dialog: reads its form file with the declared
// handlers and the bindings' exit checks published.
class TBoundForm : public TForm {
 public:
  TBoundForm(const char* formClass, std::span<const Binding> bindings,
             std::span<const Handler> handlers);
};

template <class Settings>
struct DeclaredDialog {
  const char* form;                    // the form file: "TPushDlg"
  TForm** shown = nullptr;             // the dialog unit's form variable
  void (*reset)(Settings&) = nullptr;  // before the form appears; stays on Cancel
  std::span<const Binding> bindings = {};
  std::span<const Handler> handlers = {};
  // What the bindings cannot say, after them; readBack false stores nothing.
  void (*fill)(TForm&, const Settings&, int32_t variant) = nullptr;
  bool (*readBack)(const TForm&, Settings&) = nullptr;
};

// Each control of the list, checked to be of the converter's class; throws
// EFormError naming the first that is missing or of another class.
void checkBindings(const TForm& form, std::span<const Binding> bindings,
                   plugin::SettingsTable settings);
// Shows each setting on its control, in the list's order.
void fillBindings(TForm& form, std::span<const Binding> bindings, plugin::SettingsTable settings,
                  const void* values);
// Reads every control first and stores the values only when all of them
// read (a strict integer edit may not); answers whether they were stored.
bool readBindings(const TForm& form, std::span<const Binding> bindings,
                  plugin::SettingsTable settings, void* values);

// Builds the declared form and holds it against its declaration: every
// handler the form file names is published (the form reader refuses the
// file otherwise), every binding's control exists with its converter's class
// and names a setting of the table, and the form has a default OK button
// and a Cancel button.  Throws EFormError naming the first fault.
void checkDeclaredForm(const char* formClass, std::span<const Binding> bindings,
                       std::span<const Handler> handlers, plugin::SettingsTable settings);

template <class Settings>
void checkDialog(const DeclaredDialog<Settings>& dialog, plugin::SettingsTable settings) {
  checkDeclaredForm(dialog.form, dialog.bindings, dialog.handlers, settings);
}

// The whole dialog over `host` (see DialogProtocol.h): reset, form, fill,
// modal run, read-back on OK.  Answers true only when OK was pressed and
// the values were stored.
template <class Settings>
bool runDialog(const DeclaredDialog<Settings>& dialog, plugin::SettingsTable table, int32_t variant,
               Settings& settings, HWND host) {
  if (dialog.reset) dialog.reset(settings);
  TForm* unused = nullptr;
  TForm*& shown = dialog.shown ? *dialog.shown : unused;
  bool stored = false;
  const bool ok = runDialog<TBoundForm>(
      shown, host,
      [&](TForm& form) {
        fillBindings(form, dialog.bindings, table, &settings);
        if (dialog.fill) dialog.fill(form, settings, variant);
      },
      [&](TForm& form) {
        Settings read = settings;
        if (!readBindings(form, dialog.bindings, table, &read)) return;
        if (dialog.readBack && !dialog.readBack(form, read)) return;
        settings = read;
        stored = true;
      },
      dialog.form, dialog.bindings, dialog.handlers);
  return ok && stored;
}

}  // namespace ui
