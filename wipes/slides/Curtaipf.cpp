// The Curtain Push dialog: the axis on the direction selector and the in
// or out form on the radio buttons.  A degree other than 0 and 90 is reset
// to 0, with the out form, before the form appears.
#include "CurtainP.h"

namespace Curtaipf {
ui::TForm* CurtainPushDlg = nullptr;
}  // namespace Curtaipf

const ui::DeclaredDialog<CurtainP::Settings> CurtainP::Unit::kDialog{
    .form = "TCurtainPushDlg",
    .shown = &Curtaipf::CurtainPushDlg,
    .reset = &Curtains::resetOutOfRange,
    .bindings = Curtains::kDialogBindings};
