// The Multiple rectangle Wipe dialog: the size of the grid (item i of
// ComboBox1 stands for i + 1 cells per row and per column) and the wipe
// direction inside each cell.  A degree or a squares value the form cannot
// show is reset before it appears.
#include "SquaresW.h"

namespace Squarswf {

ui::TForm* SquaresWipeDlg = nullptr;

namespace {
constexpr ui::Binding kBindings[] = {
    {"ComboBox1", "SQUARES=", ui::Converter::ItemIndex, {.first = 1}},
    {"Direction4Button1", "DEGREE=", ui::Converter::DirectionDegree},
};
}  // namespace

}  // namespace Squarswf

const ui::DeclaredDialog<SquaresW::Settings> SquaresW::Unit::kDialog{
    .form = "TSquaresWipeDlg",
    .shown = &Squarswf::SquaresWipeDlg,
    .reset = &SquaresW::resetOutOfRange,
    .bindings = Squarswf::kBindings};
