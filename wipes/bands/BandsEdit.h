// The number of bands in Edit1 of the Bands Slide and Falling Bands dialogs:
// shown in decimal, checked (2..9999) when the focus leaves the field, and
// read back strictly on OK, where text that is no integer (the field never
// lost the focus) stores the default of 10 bands.
#pragma once

#include <cstdint>

#include "DeclaredDialog.h"

namespace BandsEdit {

inline constexpr int32_t kDefaultBands = 10;

void Edit1Exit(ui::TForm& form, ui::TObject* sender);
inline constexpr ui::Handler kHandlers[] = {{"Edit1Exit", &Edit1Exit}};

void show(ui::TForm& form, int32_t bands);
int32_t read(const ui::TForm& form);

// A dialog's fill and read-back hooks for a settings record with `bands`.
template <class Settings>
void fill(ui::TForm& form, const Settings& settings, int32_t) {
  show(form, settings.bands);
}
template <class Settings>
bool readBack(const ui::TForm& form, Settings& settings) {
  settings.bands = read(form);
  return true;
}

}  // namespace BandsEdit
