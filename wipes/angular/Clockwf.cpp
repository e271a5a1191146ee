// The Clock Wipe dialog: the needles' turning direction and their number
// (item i of ComboBox1 stands for i + 1 needles).  A needles value outside
// 1 to 10 is reset before the form appears.
#include "ClockW.h"

namespace Clockwf {

ui::TForm* ClockWipeDlg = nullptr;

namespace {
constexpr ui::Binding kBindings[] = {
    {"ClockDirection1", "REVERSE=", ui::Converter::Clockwise},
    {"ComboBox1", "NEEDLES=", ui::Converter::ItemIndex, {.first = 1}},
};
}  // namespace

}  // namespace Clockwf

const ui::DeclaredDialog<ClockW::Settings> ClockW::Unit::kDialog{.form = "TClockWipeDlg",
                                                                 .shown = &Clockwf::ClockWipeDlg,
                                                                 .reset = &ClockW::resetOutOfRange,
                                                                 .bindings = Clockwf::kBindings};
