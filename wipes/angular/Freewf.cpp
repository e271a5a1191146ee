// The Free Wipe dialog: eight preset directions as radio buttons laid out in
// a circle (RadioButton1 .. RadioButton8 stand for 0, 45, ..., 315 degrees),
// or a custom angle typed into Edit1 (RadioButton9).  A degree outside
// 0..359 is reset to 0 before the form appears.  On OK the chosen preset's
// angle is stored, else the custom angle (0 when it is not a number; it is
// not range-checked).
#include <string>

#include "FreeWipe.h"

namespace Freewf {

ui::TForm* FreeWipeDlg = nullptr;

namespace {

constexpr int32_t kPresetStep = 45;
constexpr int kPresets = 8;

ui::TRadioButton& preset(const ui::TForm& form, int i) {
  return *form.FindComponentAs<ui::TRadioButton>("RadioButton" + std::to_string(i + 1));
}
ui::TRadioButton& custom(const ui::TForm& form) {
  return *form.FindComponentAs<ui::TRadioButton>("RadioButton9");
}
ui::TEdit& angle(const ui::TForm& form) { return *form.FindComponentAs<ui::TEdit>("Edit1"); }

void showDegree(ui::TForm& form, const FreeWipe::Settings& settings, int32_t) {
  const int32_t degree = settings.degree;
  if (degree >= 0 && degree < 360 && degree % kPresetStep == 0) {
    preset(form, degree / kPresetStep).SetChecked(true);
    return;
  }
  // Edit1 keeps the angle it was designed with unless a custom one is shown.
  custom(form).SetChecked(true);
  angle(form).SetText(std::to_string(degree));
}

bool chosenDegree(const ui::TForm& form, FreeWipe::Settings& settings) {
  for (int i = 0; i < kPresets; ++i)
    if (preset(form, i).Checked()) {
      settings.degree = i * kPresetStep;
      return true;
    }
  settings.degree = ui::strictIntOrZero(angle(form).Text());
  return true;
}

// Entering the custom angle chooses it.
void Edit1Enter(ui::TForm& form, ui::TObject*) {
  if (!custom(form).Checked()) custom(form).SetChecked(true);
}

constexpr ui::Handler kHandlers[] = {{"Edit1Enter", &Edit1Enter}};

}  // namespace
}  // namespace Freewf

const ui::DeclaredDialog<FreeWipe::Settings> FreeWipe::Unit::kDialog{
    .form = "TFreeWipeDlg",
    .shown = &Freewf::FreeWipeDlg,
    .reset = &FreeWipe::resetBeforeDialog,
    .handlers = Freewf::kHandlers,
    .fill = &Freewf::showDegree,
    .readBack = &Freewf::chosenDegree};
