// The Bands Slide 2 Phase dialog: slide in or out, the axis, the number of
// bands.  Text in Edit1 that is no integer when OK is taken stores 10
// bands, as the Bands Slide dialog does.
#include "BandsS2.h"

namespace Bandss2f {
ui::TForm* BandsSlide2Dlg = nullptr;
}  // namespace Bandss2f

const ui::DeclaredDialog<BandsS2::Settings> BandsS2::Unit::kDialog{
    .form = "TBandsSlide2Dlg",
    .shown = &Bandss2f::BandsSlide2Dlg,
    .reset = &BandsS2::resetBeforeDialog,
    .bindings = BandsSlide::kBindings,
    .handlers = BandsEdit::kHandlers,
    .fill = &BandsEdit::fill<BandsS2::Settings>,
    .readBack = &BandsEdit::readBack<BandsS2::Settings>};
