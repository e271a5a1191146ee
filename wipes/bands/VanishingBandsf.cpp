// The Vanishing Bands dialog: the direction the stripes travel, one of four.
// A degree other than 0, 90, 180 or 270 becomes 0 before the form appears.
#include "VanishingBands.h"

namespace VanishingBandsf {

ui::TForm* SlidingBandsDlg = nullptr;

namespace {
constexpr ui::Binding kBindings[] = {
    {"Direction4Button1", "DEGREE=", ui::Converter::DirectionDegree},
};
}  // namespace

}  // namespace VanishingBandsf

const ui::DeclaredDialog<VanishingBands::Settings> VanishingBands::Unit::kDialog{
    .form = "TSlidingBandsDlg",
    .shown = &VanishingBandsf::SlidingBandsDlg,
    .reset = &VanishingBands::resetBeforeDialog,
    .bindings = VanishingBandsf::kBindings};
