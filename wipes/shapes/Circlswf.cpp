// The Circles Wipe dialog: the number of circles from a drop-down list
// (item i stands for i + 1 cells a side) and wipe in or out on the radio
// buttons.  A count outside 1 to 10 is reset to 4, with wipe out, before
// the form appears.
#include "CirclesW.h"

namespace Circlswf {

ui::TForm* CirclesWipeDlg = nullptr;

namespace {
constexpr ui::Binding kBindings[] = {
    {"RadioButton1", "REVERSE=", ui::Converter::RadioPair, {.other = "RadioButton2"}},
    {"ComboBox1", "CIRCLES=", ui::Converter::ItemIndex, {.first = 1}},
};
}  // namespace

}  // namespace Circlswf

const ui::DeclaredDialog<CirclesW::Settings> CirclesW::Unit::kDialog{
    .form = "TCirclesWipeDlg",
    .shown = &Circlswf::CirclesWipeDlg,
    .reset = &CirclesW::resetOutOfRange,
    .bindings = Circlswf::kBindings};
