/*
 * Binds a turn form's direction picker and its named drop-down list, then copies a Choice into the
 * form and back, the list position being the value minus the choice's first number.
 */
#include "TurnDialog.h"

namespace TurnDialog {

TTurnDlg::TTurnDlg(const char* formClass, const char* listName) {
  ReadForm(formClass);
  Bind(ClockDirection1, "ClockDirection1");
  Bind(list_, listName);
}

void fill(TTurnDlg& form, const Choice& choice) {
  form.ClockDirection1->SetClockwise(choice.clockwise != 0);
  // With first 101, the value 107 selects item 6, and readBack turns item 6 back into 107.
  form.List().SetItemIndex(choice.value - choice.first);
}

void readBack(const TTurnDlg& form, Choice& choice) {
  choice.clockwise = form.ClockDirection1->Clockwise() ? 1 : 0;
  choice.value = form.List().ItemIndex() + choice.first;
}

}  // namespace TurnDialog
