// The Circle Wipe dialog: the circle's centre from a drop-down list (item i
// is origin i) and wipe in (rbWipeIn) or out (rbWipeOut).  Nothing is checked
// before the form appears: an origin outside 0 to 8 selects no item, and OK
// then stores -1.
#include "CircleW.h"

namespace Circlewf {

ui::TForm* CircleWipeDlg = nullptr;

namespace {

// The list starts on its first item.
void FormCreate(ui::TForm& form, ui::TObject*) {
  form.FindComponentAs<ui::TComboBox>("cbCenter")->SetItemIndex(0);
}

constexpr ui::Handler kHandlers[] = {{"FormCreate", &FormCreate}};

constexpr ui::Binding kBindings[] = {
    {"rbWipeOut", "REVERSE=", ui::Converter::RadioPair, {.other = "rbWipeIn"}},
    {"cbCenter", "ORIGIN=", ui::Converter::ItemIndex},
};

}  // namespace
}  // namespace Circlewf

const ui::DeclaredDialog<CircleW::Settings> CircleW::Unit::kDialog{
    .form = "TCircleWipeDlg",
    .shown = &Circlewf::CircleWipeDlg,
    .bindings = Circlewf::kBindings,
    .handlers = Circlewf::kHandlers};
