/*
 * Edit1 of the Bands Slide and Falling Bands forms is found by name on each call.
 */
#include "BandsEdit.h"

#include <string>

#include "BandsDialog.h"

namespace BandsEdit {
namespace {
// The found component is dereferenced, so the form must hold an edit named Edit1.
ui::TEdit& edit1(const ui::TForm& form) { return *form.FindComponentAs<ui::TEdit>("Edit1"); }
}  // namespace

void Edit1Exit(ui::TForm& form, ui::TObject*) {
  ui::checkIntegerField(edit1(form), BandsDialog::kBandsField);
}

void show(ui::TForm& form, int32_t bands) { edit1(form).SetText(std::to_string(bands)); }

int32_t read(const ui::TForm& form) {
  return ui::strictInt(edit1(form).Text()).value_or(kDefaultBands);
}

}  // namespace BandsEdit
