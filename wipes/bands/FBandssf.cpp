// The Falling Bands Slide dialog: the direction, slide in or out, which end starts and the
// number of bands.  Out-of-range settings are reset before the form appears.
#include "FBandsS.h"

namespace FBandssf {
ui::TForm* FallingBandsSlideDlg = nullptr;
}  // namespace FBandssf

const ui::DeclaredDialog<FallingBands::Settings> FBandsS::Unit::kDialog{
    .form = "TFallingBandsSlideDlg",
    .shown = &FBandssf::FallingBandsSlideDlg,
    .reset = &FallingBands::resetBeforeDialog,
    .bindings = FallingBands::kSlideBindings,
    .handlers = BandsEdit::kHandlers,
    .fill = &BandsEdit::fill<FallingBands::Settings>,
    .readBack = &BandsEdit::readBack<FallingBands::Settings>};
