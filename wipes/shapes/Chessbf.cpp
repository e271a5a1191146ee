// The Chessboard+ dialog: a selector of the eight directions, and the
// number of squares across (Edit1) and down (Edit2), each checked to lie
// in 2..9999 when the focus leaves it, the focus then put back into the
// field.  A degree outside the eight, or a WIDTH or HEIGHT outside 1..9999,
// puts all three settings back to their defaults before the form appears.
#include "Chessb.h"

namespace Chessbf {

ui::TForm* CheckerboardDlg = nullptr;

namespace {

constexpr ui::IntegerField kWidthField{2, 9999, "The width must be in the interval 2-9999"};
constexpr ui::IntegerField kHeightField{2, 9999, "The height must be in the interval 2-9999"};

constexpr ui::Binding kBindings[] = {
    {"Edit1", "WIDTH=", ui::Converter::StrictInteger, {.check = &kWidthField}},
    {"Edit2", "HEIGHT=", ui::Converter::StrictInteger, {.check = &kHeightField}},
    {"Direction4Button1", "DEGREE=", ui::Converter::DirectionDegree},
};

}  // namespace
}  // namespace Chessbf

const ui::DeclaredDialog<Chessb::Settings> Chessb::Unit::kDialog{
    .form = "TCheckerboardDlg",
    .shown = &Chessbf::CheckerboardDlg,
    .reset = &ChessGrid::resetOutOfRange,
    .bindings = Chessbf::kBindings};
