// The Falling Bands Push dialog: the direction, which end starts and the
// number of bands.  Out-of-range settings are reset before the form appears.
#include "FBandsP.h"

namespace FBandspf {
ui::TForm* FallingBandsPushDlg = nullptr;
}  // namespace FBandspf

const ui::DeclaredDialog<FallingBands::Settings> FBandsP::Unit::kDialog{
    .form = "TFallingBandsPushDlg",
    .shown = &FBandspf::FallingBandsPushDlg,
    .reset = &FallingBands::resetBeforeDialog,
    .bindings = FallingBands::kBindings,
    .handlers = BandsEdit::kHandlers,
    .fill = &BandsEdit::fill<FallingBands::Settings>,
    .readBack = &BandsEdit::readBack<FallingBands::Settings>};
