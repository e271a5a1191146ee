/*
 * Defines the Bands Wipe dialog's form pointer, starting null, and ties the form name, reset and
 * axis bindings together.
 */
#include "BandsDialog.h"
#include "BandsW.h"

namespace Bandswf {
ui::TForm* BandsWipeDlg = nullptr;
}  // namespace Bandswf

const ui::DeclaredDialog<BandsW::Settings> BandsW::Unit::kDialog{
    .form = "TBandsWipeDlg",
    .shown = &Bandswf::BandsWipeDlg,
    .reset = &BandsW::resetBeforeDialog,
    .bindings = BandsDialog::kAxisBindings};
