/*
 * Defines the Bands Wipe 2 Phase dialog's form pointer, starting null, and ties the form name,
 * reset and direction bindings together.
 */
#include "BandsDialog.h"
#include "BandsW2.h"

namespace Bandsw2f {
ui::TForm* BandsWipe2Dlg = nullptr;
}  // namespace Bandsw2f

const ui::DeclaredDialog<BandsW2::Settings> BandsW2::Unit::kDialog{
    .form = "TBandsWipe2Dlg",
    .shown = &Bandsw2f::BandsWipe2Dlg,
    .reset = &BandsW2::resetBeforeDialog,
    .bindings = BandsDialog::kDirectionBindings};
