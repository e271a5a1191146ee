// The Snake Wipe+ dialog: the controls of the Chessboard+ dialog, the
// number fields accepting 1..9999.  Leaving a field with a value outside
// shows the message and abandons the focus change, without moving the
// focus back into the field itself.  The same reset before the form
// appears.
#include "DialogProtocol.h"
#include "SnakeW.h"

namespace Snakewf {

ui::TForm* SnakeWipeDlg = nullptr;

namespace {

// The number field's check, the focus staying where the refused move left it.
void checkSquares(ui::TEdit& field, const ui::IntegerField& rule) {
  const int32_t value = ui::strictIntOrZero(field.Text());
  if (value >= rule.low && value <= rule.high) return;
  ui::Application().MessageBox(rule.message, ui::kInputErrorCaption, ui::kInputErrorFlags);
  ui::Abort();
}

constexpr ui::IntegerField kWidthField{1, 9999, "The width must be in the interval 1-9999"};
constexpr ui::IntegerField kHeightField{1, 9999, "The height must be in the interval 1-9999"};

void Edit1Exit(ui::TForm& form, ui::TObject*) {
  checkSquares(*form.FindComponentAs<ui::TEdit>("Edit1"), kWidthField);
}
void Edit2Exit(ui::TForm& form, ui::TObject*) {
  checkSquares(*form.FindComponentAs<ui::TEdit>("Edit2"), kHeightField);
}

constexpr ui::Handler kHandlers[] = {{"Edit1Exit", &Edit1Exit}, {"Edit2Exit", &Edit2Exit}};

constexpr ui::Binding kBindings[] = {
    {"Edit1", "WIDTH=", ui::Converter::StrictInteger},
    {"Edit2", "HEIGHT=", ui::Converter::StrictInteger},
    {"Direction4Button1", "DEGREE=", ui::Converter::DirectionDegree},
};

}  // namespace
}  // namespace Snakewf

const ui::DeclaredDialog<SnakeW::Settings> SnakeW::Unit::kDialog{
    .form = "TSnakeWipeDlg",
    .shown = &Snakewf::SnakeWipeDlg,
    .reset = &ChessGrid::resetOutOfRange,
    .bindings = Snakewf::kBindings,
    .handlers = Snakewf::kHandlers};
