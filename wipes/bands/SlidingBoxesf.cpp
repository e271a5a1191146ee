// The Sliding Boxes dialog: the direction (four directions), slide in
// (RadioButton1) or out (RadioButton2), and the number of boxes in Edit1,
// checked when the focus leaves it.  Settings out of range are replaced by
// the defaults before the form appears; that repair accepts one box, the
// field does not.
#include "SlidingBoxes.h"

namespace SlidingBoxesf {

ui::TForm* SlidingBoxesDlg = nullptr;

namespace {

constexpr ui::IntegerField kBoxesField{2, 9999,
                                       "The number of boxes must be in the interval 2-9999"};

constexpr ui::Binding kBindings[] = {
    {"RadioButton1", "REVERSE=", ui::Converter::RadioPair, {.other = "RadioButton2"}},
    {"Edit1", "BANDS=", ui::Converter::StrictInteger, {.check = &kBoxesField}},
    {"Direction4Button1", "DEGREE=", ui::Converter::DirectionDegree},
};

}  // namespace
}  // namespace SlidingBoxesf

const ui::DeclaredDialog<SlidingBoxes::Settings> SlidingBoxes::Unit::kDialog{
    .form = "TSlidingBoxesDlg",
    .shown = &SlidingBoxesf::SlidingBoxesDlg,
    .reset = &SlidingBoxes::resetBeforeDialog,
    .bindings = SlidingBoxesf::kBindings};
