// The Hourglass Wipe dialog: the number of needles (item i of ComboBox1
// stands for i + 1) and whether the wipe is inverted.  A needles value
// outside 1 to 10 is reset before the form appears.
#include "HourglassW.h"

namespace Hourglasswf {

ui::TForm* HourglassWipeDlg = nullptr;

namespace {
constexpr ui::Binding kBindings[] = {
    {"ComboBox1", "NEEDLES=", ui::Converter::ItemIndex, {.first = 1}},
    {"CheckBox1", "REVERSE=", ui::Converter::CheckBox},
};
}  // namespace

}  // namespace Hourglasswf

const ui::DeclaredDialog<HourglassW::Settings> HourglassW::Unit::kDialog{
    .form = "THourglassWipeDlg",
    .shown = &Hourglasswf::HourglassWipeDlg,
    .reset = &HourglassW::resetOutOfRange,
    .bindings = Hourglasswf::kBindings};
