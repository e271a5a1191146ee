// The Bands Slide dialog: slide in or out, the axis, the number of bands.
#include "BandsS.h"

namespace Bandssf {
ui::TForm* BandsSlideDlg = nullptr;
}  // namespace Bandssf

const ui::DeclaredDialog<BandsS::Settings> BandsS::Unit::kDialog{
    .form = "TBandsSlideDlg",
    .shown = &Bandssf::BandsSlideDlg,
    .reset = &BandsSlide::resetBeforeDialog<BandsS::Settings>,
    .bindings = BandsSlide::kBindings,
    .handlers = BandsEdit::kHandlers,
    .fill = &BandsEdit::fill<BandsS::Settings>,
    .readBack = &BandsEdit::readBack<BandsS::Settings>};
