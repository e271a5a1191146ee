/*
 * Drives declared dialogs from their binding lists. Each binding's key is looked up in the
 * effect's settings table, and its converter picks the control class and how a value maps onto the
 * control and back. TBoundForm publishes the exit checks and the effect's handlers before it reads
 * the form file. checkDeclaredForm builds the form and checks every bound control's class, the
 * drop-down items against the row's choices, and the OK and Cancel buttons. fillBindings shows the
 * stored values, and readBindings reads every control before writing any value, so a failed read
 * leaves the values untouched.
 */
#include "DeclaredDialog.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace ui {
namespace {

const plugin::SettingDef& settingOf(plugin::SettingsTable table, const Binding& binding) {
  // Linear search comparing keys as the row writes them, such as "DEGREE="; a missing key throws
  // with both the key and the control named.
  for (const plugin::SettingDef& def : table)
    if (std::strcmp(def.key, binding.key) == 0) return def;
  throw EFormError(std::string("no setting ") + binding.key + " for control " + binding.control);
}

template <class T>
T& control(const TForm& form, const char* name) {
  return *form.FindComponentAs<T>(name);
}

// The values a drop-down list's items stand for: the binding's own table,
// else the row's choices in their order.
std::vector<int32_t> itemValues(const Binding& b, const plugin::SettingDef& def) {
  // A binding's own table wins even when the row declares choices.
  if (!b.detail.table.empty()) return {b.detail.table.begin(), b.detail.table.end()};
  std::vector<int32_t> values;
  for (const plugin::SettingChoice& choice : def.choiceList()) values.push_back(choice.value);
  return values;
}

// The value item 0 of an ItemIndex list stands for: the binding's, else the
// row's first choice.
int32_t firstItemValue(const Binding& b, const plugin::SettingDef& def) {
  // A first of 0 counts as "none given" when the row has choices: with choices starting at value
  // 2, item 0 stands for 2, and value 5 shows item 3.
  return def.choiceCount && b.detail.first == 0 ? def.choices[0].value : b.detail.first;
}

// Where an item table holds the value; -1 (no item) when it does not.
int32_t itemOf(const std::vector<int32_t>& table, int32_t value) {
  auto found = std::find(table.begin(), table.end(), value);
  return found == table.end() ? -1 : int32_t(found - table.begin());
}

void show(TForm& form, const Binding& b, const plugin::SettingDef& def, int32_t value) {
  switch (b.converter) {
    case Converter::DirectionDegree:
      return setDirectionDegree(control<TDirection4Button>(form, b.control), value);
    case Converter::AxisDegree:
      return setAxisDegree(control<TDirection4Button>(form, b.control), value);
    case Converter::ItemIndex:
      return control<TComboBox>(form, b.control).SetItemIndex(value - firstItemValue(b, def));
    case Converter::ItemTable:
      // A value missing from the table gives item -1, which selects no item.
      return control<TComboBox>(form, b.control).SetItemIndex(itemOf(itemValues(b, def), value));
    case Converter::StrictInteger:
      return control<TEdit>(form, b.control).SetText(std::to_string(value));
    case Converter::RadioPair:
      // Any non-zero value checks `control`; zero checks `other`; only the one chosen button is
      // set.
      return (value ? control<TRadioButton>(form, b.control)
                    : control<TRadioButton>(form, b.detail.other))
          .SetChecked(true);
    case Converter::CheckBox: return control<TCheckBox>(form, b.control).SetChecked(value != 0);
    case Converter::Clockwise:
      return control<TClockDirection>(form, b.control).SetClockwise(value != 0);
  }
}

std::optional<int32_t> read(const TForm& form, const Binding& b, const plugin::SettingDef& def) {
  switch (b.converter) {
    case Converter::DirectionDegree:
      return directionDegree(control<TDirection4Button>(form, b.control));
    case Converter::AxisDegree: return axisDegree(control<TDirection4Button>(form, b.control));
    case Converter::ItemIndex:
      return control<TComboBox>(form, b.control).ItemIndex() + firstItemValue(b, def);
    case Converter::ItemTable: {
      const int32_t item = control<TComboBox>(form, b.control).ItemIndex();
      const std::vector<int32_t> table = itemValues(b, def);
      if (table.empty()) return std::nullopt;
      // A table {10,20} with no item selected (-1) or an out-of-range item reads 10; an empty
      // table fails the read.
      return item >= 0 && size_t(item) < table.size() ? table[size_t(item)] : table.front();
    }
    // This is the converter whose read can fail, when strictInt rejects the edit's text.
    case Converter::StrictInteger: return strictInt(control<TEdit>(form, b.control).Text());
    // Only `control` is consulted; `other` is not read.
    case Converter::RadioPair: return control<TRadioButton>(form, b.control).Checked() ? 1 : 0;
    case Converter::CheckBox: return control<TCheckBox>(form, b.control).Checked() ? 1 : 0;
    case Converter::Clockwise: return control<TClockDirection>(form, b.control).Clockwise() ? 1 : 0;
  }
  return std::nullopt;
}

// The edit's exit check, as the form file's "<control>Exit" handler.
TEventHandler exitCheck(TForm& form, const Binding& b) {
  TForm* self = &form;
  // The binding is captured by reference, so the binding list must stay alive as long as the form
  // can raise this handler.
  return TNotifyEvent([self, &b](TObject*) {
    checkIntegerField(control<TEdit>(*self, b.control), *b.detail.check);
  });
}

}  // namespace

TBoundForm::TBoundForm(const char* formClass, std::span<const Binding> bindings,
                       std::span<const Handler> handlers) {
  // Publishing happens before ReadForm because the reader resolves the handler names the form file
  // gives as it reads; exit checks are published as "<control>Exit".
  for (const Binding& b : bindings)
    if (b.converter == Converter::StrictInteger && b.detail.check)
      Publish(std::string(b.control) + "Exit", exitCheck(*this, b));
  for (const Handler& h : handlers) {
    TForm* self = this;
    // The function pointer is copied so the handler does not depend on the handlers span
    // afterwards.
    auto run = h.run;
    Publish(h.name, TNotifyEvent([self, run](TObject* sender) { run(*self, sender); }));
  }
  ReadForm(formClass);
}

// A drop-down list bound to a row with choices lists exactly their labels,
// item i standing for choice i.
void checkItems(const TComboBox& list, const Binding& b, const plugin::SettingDef& def) {
  const std::span<const plugin::SettingChoice> choices = def.choiceList();
  if (choices.empty()) {
    if (b.converter == Converter::ItemTable && b.detail.table.empty())
      throw EFormError(std::string(b.control) + " has no item table and " + def.key +
                       " declares no choices");
    return;
  }
  const std::vector<std::string>& items = list.Items();
  const std::vector<int32_t> values = itemValues(b, def);
  const int32_t first = firstItemValue(b, def);
  // Looping to the longer length makes a surplus or a missing item fail at the first index past
  // the shorter list; ItemIndex needs each choice value equal to first plus its index, ItemTable
  // needs each table value equal to its choice's value.
  for (size_t i = 0; i < std::max(items.size(), choices.size()); ++i) {
    const bool same =
        i < items.size() && i < choices.size() && items[i] == choices[i].label &&
        (b.converter == Converter::ItemIndex ? choices[i].value == first + int32_t(i)
                                             : i < values.size() && values[i] == choices[i].value);
    if (!same)
      throw EFormError(std::string(b.control) + " item " + std::to_string(i) +
                       " is not choice " + std::to_string(i) + " of " + def.key);
  }
}

void checkBindings(const TForm& form, std::span<const Binding> bindings,
                   plugin::SettingsTable settings) {
  for (const Binding& b : bindings) {
    // Looking the setting up first makes a binding with an unknown key fail even for converters
    // that check no items.
    const plugin::SettingDef& def = settingOf(settings, b);
    switch (b.converter) {
      case Converter::DirectionDegree:
      case Converter::AxisDegree: control<TDirection4Button>(form, b.control); break;
      case Converter::ItemIndex:
      case Converter::ItemTable: checkItems(control<TComboBox>(form, b.control), b, def); break;
      case Converter::StrictInteger: control<TEdit>(form, b.control); break;
      case Converter::RadioPair:
        control<TRadioButton>(form, b.control);
        control<TRadioButton>(form, b.detail.other);
        break;
      case Converter::CheckBox: control<TCheckBox>(form, b.control); break;
      case Converter::Clockwise: control<TClockDirection>(form, b.control); break;
    }
  }
}

namespace {

// Whether some button of the control tree has the flag and the result.
bool hasButton(const TControl& control, bool (TButton::*flag)() const, TModalResult result) {
  // The member pointer selects which flag, Default or Cancel, is tested; children are searched
  // depth first and the search stops at the first match.
  if (auto* button = dynamic_cast<const TButton*>(&control))
    if ((button->*flag)() && button->ModalResult() == result) return true;
  if (auto* parent = dynamic_cast<const TWinControl*>(&control))
    for (int32_t i = 0; i < parent->ControlCount(); ++i)
      if (hasButton(*parent->Controls(i), flag, result)) return true;
  return false;
}

}  // namespace

void checkDeclaredForm(const char* formClass, std::span<const Binding> bindings,
                       std::span<const Handler> handlers, plugin::SettingsTable settings) {
  // Building the form reads the form file, so a handler the file names that was not published
  // fails here, before any binding is checked.
  TBoundForm form(formClass, bindings, handlers);
  checkBindings(form, bindings, settings);
  if (!hasButton(form, &TButton::Default, mrOk))
    throw EFormError(std::string(formClass) + " has no default OK button");
  if (!hasButton(form, &TButton::Cancel, mrCancel))
    throw EFormError(std::string(formClass) + " has no Cancel button");
}

void fillBindings(TForm& form, std::span<const Binding> bindings, plugin::SettingsTable settings,
                  const void* values) {
  for (const Binding& b : bindings)
    show(form, b, settingOf(settings, b), plugin::readSetting(values, settingOf(settings, b)));
}

bool readBindings(const TForm& form, std::span<const Binding> bindings,
                  plugin::SettingsTable settings, void* values) {
  std::vector<int32_t> read_;
  for (const Binding& b : bindings) {
    std::optional<int32_t> value = read(form, b, settingOf(settings, b));
    // The first failed read returns before any value is written.
    if (!value) return false;
    read_.push_back(*value);
  }
  for (size_t i = 0; i < bindings.size(); ++i) {
    const plugin::SettingDef& def = settingOf(settings, bindings[i]);
    // A dialog stores the value itself, whatever the row's loading rule.
    plugin::SettingDef asStored = def;
    if (asStored.kind == plugin::SettingKind::Flag) asStored.kind = plugin::SettingKind::Boolean;
    // read_[i] lines up with bindings[i] because the first loop pushes exactly one value per
    // binding.
    plugin::writeSetting(values, asStored, read_[i]);
  }
  return true;
}

}  // namespace ui
