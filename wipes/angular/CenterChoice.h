// What the Kitchen Zink and Open Book Wipe dialogs share: a drop-down list
// cbCenter whose item i is origin i, on its first item when the form is
// created.
#pragma once

#include "DeclaredDialog.h"

namespace CenterChoice {

inline void FormCreate(ui::TForm& form, ui::TObject*) {
  form.FindComponentAs<ui::TComboBox>("cbCenter")->SetItemIndex(0);
}

inline constexpr ui::Handler kHandlers[] = {{"FormCreate", &FormCreate}};

}  // namespace CenterChoice
