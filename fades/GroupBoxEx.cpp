/*
 * Passes an enabled or disabled state down to the group box's children, then applies it to the
 * box.
 */
#include "GroupBoxEx.h"

namespace GroupBoxEx {

void TGroupBoxEx::SetEnabled(bool value) {
  for (int32_t i = 0; i < ControlCount(); ++i) Controls(i)->SetEnabled(value);
  ui::TGroupBox::SetEnabled(value);
}

}  // namespace GroupBoxEx
