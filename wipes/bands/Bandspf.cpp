/*
 * Defines the Bands Push dialog's form pointer, starting null, and ties the form name, reset and
 * axis bindings together.
 */
#include "BandsDialog.h"
#include "BandsP.h"

namespace Bandspf {
ui::TForm* BandsPushDlg = nullptr;
}  // namespace Bandspf

const ui::DeclaredDialog<BandsP::Settings> BandsP::Unit::kDialog{
    .form = "TBandsPushDlg",
    .shown = &Bandspf::BandsPushDlg,
    .reset = &BandsP::resetBeforeDialog,
    .bindings = BandsDialog::kAxisBindings};
