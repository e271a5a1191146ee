// The Square Wipe dialog: in (RadioButton6) or out (RadioButton7), and the
// origin from a drop-down list in the system's order.  An origin outside
// 101 to 105 is reset before the form appears.
#include "SquareW.h"

namespace Squarewf {

ui::TForm* SquareWipeDlg = nullptr;

namespace {
constexpr ui::Binding kBindings[] = {
    {"RadioButton6", "REVERSE=", ui::Converter::RadioPair, {.other = "RadioButton7"}},
    {"cbCenter", "ORIGIN=", ui::Converter::ItemTable},
};
}  // namespace

}  // namespace Squarewf

const ui::DeclaredDialog<SquareW::Settings> SquareW::Unit::kDialog{
    .form = "TSquareWipeDlg",
    .shown = &Squarewf::SquareWipeDlg,
    .reset = &SquareW::resetOutOfRange,
    .bindings = Squarewf::kBindings};
