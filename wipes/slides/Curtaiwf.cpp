// The Curtain Wipe dialog: the axis on the direction selector and the in
// or out form on the radio buttons.  A degree other than 0 and 90 is reset
// to 0, with the out form, before the form appears.
#include "CurtainW.h"

namespace Curtaiwf {
ui::TForm* CurtainWipeDlg = nullptr;
}  // namespace Curtaiwf

const ui::DeclaredDialog<CurtainW::Settings> CurtainW::Unit::kDialog{
    .form = "TCurtainWipeDlg",
    .shown = &Curtaiwf::CurtainWipeDlg,
    .reset = &Curtains::resetOutOfRange,
    .bindings = Curtains::kDialogBindings};
