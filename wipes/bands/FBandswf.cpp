// The Falling Bands Wipe dialog: the direction, which end starts and the
// number of bands.  Out-of-range settings are reset before the form appears.
#include "FBandsW.h"

namespace FBandswf {
ui::TForm* FallingBandsWipeDlg = nullptr;
}  // namespace FBandswf

const ui::DeclaredDialog<FallingBands::Settings> FBandsW::Unit::kDialog{
    .form = "TFallingBandsWipeDlg",
    .shown = &FBandswf::FallingBandsWipeDlg,
    .reset = &FallingBands::resetBeforeDialog,
    .bindings = FallingBands::kBindings,
    .handlers = BandsEdit::kHandlers,
    .fill = &BandsEdit::fill<FallingBands::Settings>,
    .readBack = &BandsEdit::readBack<FallingBands::Settings>};
