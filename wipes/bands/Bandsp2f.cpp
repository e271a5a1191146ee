/*
 * Defines the Bands Push 2 Phase dialog: its form class, shown-form pointer, reset and
 * four-direction bindings.
 */
#include "BandsDialog.h"
#include "BandsP2.h"

namespace Bandsp2f {
ui::TForm* BandsPush2Dlg = nullptr;
}  // namespace Bandsp2f

const ui::DeclaredDialog<BandsP2::Settings> BandsP2::Unit::kDialog{
    .form = "TBandsPush2Dlg",
    .shown = &Bandsp2f::BandsPush2Dlg,
    .reset = &BandsP2::resetBeforeDialog,
    .bindings = BandsDialog::kDirectionBindings};
