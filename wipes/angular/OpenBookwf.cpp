// The Open Book Wipe dialog: the viewpoint from a drop-down list (item i is
// origin i) and wipe in (rbWipeIn) or out (rbWipeOut).  Nothing is checked
// before the form appears: a viewpoint above 8 selects no item, and OK then
// stores -1 in the 8-bit field, 255.
#include "CenterChoice.h"
#include "OpenBookW.h"

namespace OpenBookwf {

ui::TForm* OpenBookWipeDlg = nullptr;

namespace {
constexpr ui::Binding kBindings[] = {
    {"rbWipeIn", "REVERSE=", ui::Converter::RadioPair, {.other = "rbWipeOut"}},
    {"cbCenter", "ORIGIN=", ui::Converter::ItemIndex},
};
}  // namespace

}  // namespace OpenBookwf

const ui::DeclaredDialog<OpenBookW::Settings> OpenBookW::Unit::kDialog{
    .form = "TOpenBookWipeDlg",
    .shown = &OpenBookwf::OpenBookWipeDlg,
    .bindings = OpenBookwf::kBindings,
    .handlers = CenterChoice::kHandlers};
