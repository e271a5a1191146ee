// The Kitchen Zink dialog: the rotation sense (cdDirection, clockwise or
// counterclockwise) and the drain point from a drop-down list (item i is
// origin i).  Nothing is checked before the form appears: an origin outside
// 0 to 8 selects no item, and OK then stores -1.
#include "CenterChoice.h"
#include "KitchenZink.h"

namespace KitchenZinkf {

ui::TForm* KitchenZinkDlg = nullptr;

namespace {
constexpr ui::Binding kBindings[] = {
    {"cdDirection", "REVERSE=", ui::Converter::Clockwise},
    {"cbCenter", "ORIGIN=", ui::Converter::ItemIndex},
};
}  // namespace

}  // namespace KitchenZinkf

const ui::DeclaredDialog<KitchenZink::Settings> KitchenZink::Unit::kDialog{
    .form = "TKitchenZinkDlg",
    .shown = &KitchenZinkf::KitchenZinkDlg,
    .bindings = KitchenZinkf::kBindings,
    .handlers = CenterChoice::kHandlers};
