// The Curtain Slide+ dialog: the axis on the direction selector, slide in
// or out on the radio buttons and the flap on the check box.  A degree
// other than 0 and 90 is reset to 0 before the form appears.
#include "CurtainS.h"

namespace Curtaisf {

ui::TForm* CurtainSlideDlg = nullptr;

namespace {
constexpr ui::Binding kBindings[] = {
    {"RadioButton1", "REVERSE=", ui::Converter::RadioPair, {.other = "RadioButton2"}},
    {"CheckBox1", "FLAP=", ui::Converter::CheckBox},
    {"Direction4Button1", "DEGREE=", ui::Converter::AxisDegree},
};
}  // namespace

}  // namespace Curtaisf

const ui::DeclaredDialog<CurtainS::Settings> CurtainS::Unit::kDialog{
    .form = "TCurtainSlideDlg",
    .shown = &Curtaisf::CurtainSlideDlg,
    .reset = &CurtainS::resetOutOfRange,
    .bindings = Curtaisf::kBindings};
