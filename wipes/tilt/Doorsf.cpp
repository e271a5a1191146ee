// The Tilt-slide dialog: a four-direction selector and the choice between
// sliding picture B in and sliding picture A out.  A degree that is not a
// multiple of 90 is reset to left, out, before the form appears.
#include "TiltSlide.h"

namespace Doorsf {

ui::TForm* DoorsDlg = nullptr;

namespace {

constexpr ui::Binding kBindings[] = {
    {"Direction4Button1", "DEGREE=", ui::Converter::DirectionDegree},
    {"RadioButton1", "REVERSE=", ui::Converter::RadioPair, {.other = "RadioButton2"}},
};

// The selector has no diagonals: a degree other than right, up or down
// (180 and any other multiple of 90) shows as left.
void showFourDirections(ui::TForm& form, const TiltSlide::Settings& settings, int32_t) {
  const int32_t degree = settings.degree;
  if (degree != 0 && degree != 90 && degree != 270)
    form.FindComponentAs<ui::TDirection4Button>("Direction4Button1")
        ->SetChecked(ui::TDir4CheckSet{ui::tdLeft});
}

}  // namespace
}  // namespace Doorsf

const ui::DeclaredDialog<TiltSlide::Settings> TiltSlide::Unit::kDialog{
    .form = "TDoorsDlg",
    .shown = &Doorsf::DoorsDlg,
    .reset = &TiltSlide::resetOutOfRange,
    .bindings = Doorsf::kBindings,
    .fill = &Doorsf::showFourDirections};
