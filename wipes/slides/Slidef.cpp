// The dialog of Slide In and Slide out: one direction selector offering the
// eight directions, under a caption that names which of the two it sets.  A
// degree other than 0, 45, ..., 315 is reset to 0 before the form appears.
#include "Slide.h"

namespace Slidef {

ui::TForm* SlidePlusDlg = nullptr;

namespace {

constexpr ui::Binding kBindings[] = {
    {"Direction4Button1", "DEGREE=", ui::Converter::DirectionDegree},
};

// The variant is the direction flag.
void captionFor(ui::TForm& form, const Slide::Settings&, int32_t slideOut) {
  form.SetCaption(slideOut ? "Slide out configuration" : "Slide in configuration");
}

}  // namespace
}  // namespace Slidef

const ui::DeclaredDialog<Slide::Settings> Slide::Unit::kDialog{.form = "TSlidePlusDlg",
                                                               .shown = &Slidef::SlidePlusDlg,
                                                               .reset = &Slide::resetOutOfRange,
                                                               .bindings = Slidef::kBindings,
                                                               .fill = &Slidef::captionFor};
