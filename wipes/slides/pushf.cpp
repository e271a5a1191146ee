// The Push+ dialog: one direction selector offering the eight directions.
// Nothing is checked before the form appears: a degree outside the eight
// shows as rightward and is kept unless the user presses OK.
#include "Push.h"

namespace pushf {

ui::TForm* PushDlg = nullptr;

namespace {
constexpr ui::Binding kBindings[] = {
    {"Direction4Button1", "DEGREE=", ui::Converter::DirectionDegree},
};
}  // namespace

}  // namespace pushf

const ui::DeclaredDialog<Push::Settings> Push::Unit::kDialog{
    .form = "TPushDlg", .shown = &pushf::PushDlg, .bindings = pushf::kBindings};
