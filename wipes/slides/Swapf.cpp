// The Swap dialog: one direction selector offering the four straight
// directions.  A degree other than 0, 90, 180 or 270 is reset to 0 before
// the form appears.
#include "Swap.h"

namespace Swapf {

ui::TForm* SwapDlg = nullptr;

namespace {
constexpr ui::Binding kBindings[] = {
    {"Direction4Button1", "DEGREE=", ui::Converter::DirectionDegree},
};
}  // namespace

}  // namespace Swapf

const ui::DeclaredDialog<Swap::Settings> Swap::Unit::kDialog{.form = "TSwapDlg",
                                                             .shown = &Swapf::SwapDlg,
                                                             .reset = &Swap::resetOutOfRange,
                                                             .bindings = Swapf::kBindings};
