// The Windshield Wipe dialog: the wiper's turning direction and its pivot
// (item i of cbCenter stands for the pivot 101 + i, as the row's choices list them).  An origin outside 101
// to 108 is reset before the form appears.
#include "WindshW.h"

namespace Windshwf {

ui::TForm* WindshieldWipeDlg = nullptr;

namespace {
constexpr ui::Binding kBindings[] = {
    {"ClockDirection1", "REVERSE=", ui::Converter::Clockwise},
    {"cbCenter", "ORIGIN=", ui::Converter::ItemIndex},
};
}  // namespace

}  // namespace Windshwf

const ui::DeclaredDialog<WindshW::Settings> WindshW::Unit::kDialog{
    .form = "TWindshieldWipeDlg",
    .shown = &Windshwf::WindshieldWipeDlg,
    .reset = &WindshW::resetOutOfRange,
    .bindings = Windshwf::kBindings};
