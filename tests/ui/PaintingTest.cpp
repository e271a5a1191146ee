// How forms and their controls paint, where the look is fixed: the black
// frame of the button Enter presses, greyed disabled controls, the caret of
// the focused edit; and the form-level mouse and key actions a window
// driver sends.
#include <gtest/gtest.h>

#include <vector>

#include "Forms.h"
#include "UiTestSupport.h"

namespace {

using namespace ui;
using namespace uitest;

const char kPaintForm[] = R"(
object Paint: TPaintDlg
  Caption = 'Paint test'
  BorderStyle = bsDialog
  ClientWidth = 200
  ClientHeight = 120
  object GroupBox1: TGroupBox
    Left = 8
    Top = 8
    Width = 100
    Height = 60
    Caption = '&Group'
    object Edit1: TEdit
      Left = 8
      Top = 20
      Width = 80
      Height = 21
      TabOrder = 0
    end
    object CheckBox1: TCheckBox
      Left = 8
      Top = 44
      Width = 80
      Height = 13
      Caption = 'Disabled'
      Checked = True
      Enabled = False
    end
  end
  object Edit2: TEdit
    Left = 8
    Top = 80
    Width = 80
    Height = 21
    TabOrder = 1
  end
  object Button1: TButton
    Left = 120
    Top = 8
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 2
  end
  object Button2: TButton
    Left = 120
    Top = 40
    Width = 75
    Height = 25
    Caption = 'Cancel'
    Cancel = True
    ModalResult = 2
    TabOrder = 3
  end
end
)";

class TPaintDlg : public TForm {
 public:
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;

  TPaintDlg() {
    ReadFormText(kPaintForm, "TPaintDlg.form");
    Bind(Edit1, "Edit1");
    Bind(Edit2, "Edit2");
    Bind(CheckBox1, "CheckBox1");
    Bind(Button1, "Button1");
    Bind(Button2, "Button2");
  }
  // The client area as it is painted now.
  uint32_t at(int32_t x, int32_t y) {
    TBitmap client;
    PaintClient(client);
    return client.Pixel(x, y);
  }
};

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kFace = 0xC0C0C0, kGrey = 0x808080;

StepDriver::Step pointer(int32_t kind, int32_t x, int32_t y) {
  VtrAction a = kindOf(kind);
  a.x = x;
  a.y = y;
  return action(a);
}

TEST(Painting, TheButtonEnterPressesHasTheBlackFrame) {
  TPaintDlg form;
  // The top-left pixel of each button: black inside the default frame,
  // white where the raised edge starts; and one pixel of the focus rectangle.
  auto frameOf = [&](TButton* b) { return form.at(b->Left(), b->Top()); };
  auto focusPixelOf = [&](TButton* b) { return form.at(b->Left() + 4, b->Top() + 4); };
  StepDriver driver({
      check([&] {  // the focus is on an edit: the default button is framed
        EXPECT_TRUE(form.Button1->ShowsDefaultFrame());
        EXPECT_EQ(frameOf(form.Button1), kBlack);
        EXPECT_EQ(frameOf(form.Button2), kWhite);
        EXPECT_EQ(focusPixelOf(form.Button1), kFace);
      }),
      focus("Button2"),
      check([&] {  // a focused button takes the frame from the default one
        EXPECT_FALSE(form.Button1->ShowsDefaultFrame());
        EXPECT_EQ(frameOf(form.Button1), kWhite);
        EXPECT_EQ(frameOf(form.Button2), kBlack);
        EXPECT_EQ(focusPixelOf(form.Button2), kFace ^ 0xFFFFFFu);  // the dotted focus rectangle
      }),
  });
  form.ShowModal();
  EXPECT_EQ(driver.stepsRun(), 3u);
}

TEST(Painting, DisabledControlsAreGreyed) {
  TPaintDlg form;
  // CheckBox1 lies at (16, 52) of the client area; its check mark's top
  // right pixel is 9 pixels in and 3 down, its caption from 17 pixels in.
  const struct {
    bool enabled;
    uint32_t mark;
    bool blackText, whiteShadow;
  } cases[] = {
      {false, kGrey, false, true},
      {true, kBlack, true, false},
  };
  for (auto& c : cases) {
    form.CheckBox1->SetEnabled(c.enabled);
    TBitmap client;
    form.PaintClient(client);
    EXPECT_EQ(client.Pixel(16 + 9, 52 + 3), c.mark) << c.enabled;
    bool black = false, white = false;
    for (int32_t y = 52; y < 52 + 14; ++y)
      for (int32_t x = 16 + 17; x < 16 + 80; ++x) {
        black |= client.Pixel(x, y) == kBlack;
        white |= client.Pixel(x, y) == kWhite;
      }
    EXPECT_EQ(black, c.blackText) << c.enabled;
    EXPECT_EQ(white, c.whiteShadow) << c.enabled;
  }
}

TEST(Painting, TheFocusedEditShowsTheCaretAfterItsText) {
  TPaintDlg form;
  // Edit2 lies at (8, 80) of the client area.
  auto caretColumn = [&](const TEdit& edit) {
    TBitmap client;
    form.PaintClient(client);
    TRect caret = edit.CaretRect();
    std::vector<uint32_t> column;
    for (int32_t y = caret.Top; y < caret.Bottom; ++y)
      column.push_back(client.Pixel(8 + caret.Left, 80 + y));
    return column;
  };
  int32_t emptyCaret = 0, oneCaret = 0, twoCaret = 0;
  StepDriver driver({
      focus("Edit2"),
      check([&] { emptyCaret = form.Edit2->CaretRect().Left; }),
      type("Edit2", "1"),
      check([&] { oneCaret = form.Edit2->CaretRect().Left; }),
      type("Edit2", "12"),
      check([&] {
        twoCaret = form.Edit2->CaretRect().Left;
        auto column = caretColumn(*form.Edit2);
        EXPECT_EQ(column.size(), size_t(form.Edit2->CaretRect().Height()));
        for (uint32_t pixel : column) EXPECT_EQ(pixel, kBlack);
      }),
      focus("Edit1"),
      check([&] {  // the edit that lost the focus shows no caret
        auto column = caretColumn(*form.Edit2);
        EXPECT_EQ(column.front(), kWhite);
        EXPECT_EQ(column.back(), kWhite);
      }),
  });
  form.ShowModal();
  EXPECT_EQ(driver.stepsRun(), 8u);
  // The caret follows the text: each digit moves it on by the digit's width.
  EXPECT_EQ(emptyCaret, form.Edit2->TextOrigin().X);
  EXPECT_GT(oneCaret, emptyCaret);
  TBitmap scratch(1, 1);
  EXPECT_EQ(twoCaret - emptyCaret, scratch.Canvas().TextWidth("12"));
}

TEST(FormPointer, PressesAndKeysReachTheControlUnderThePointAndTheFocus) {
  TPaintDlg form;
  StepDriver driver({
      // Inside Edit2, then typed into: characters and keys reach the focus.
      pointer(VTR_ACTION_POINTER_DOWN, 20, 90),
      pointer(VTR_ACTION_POINTER_UP, 20, 90),
      [](HWND f) {
        VtrAction a = kindOf(VTR_ACTION_FOCUSED_CHAR);
        a.text = "-75";
        vtrFormAction(f, &a, nullptr, 0);
      },
      [](HWND f) {
        VtrAction a = kindOf(VTR_ACTION_FOCUSED_KEY);
        a.key = VK_BACK;
        vtrFormAction(f, &a, nullptr, 0);
      },
      check([&] {
        EXPECT_EQ(form.ActiveControl(), form.Edit2);
        EXPECT_EQ(form.Edit2->Text(), "-7");
        // Inside the group box, the edit nested in it is found.
        EXPECT_EQ(form.ControlAt(TPoint{20, 35}), form.Edit1);
        EXPECT_EQ(form.ControlAt(TPoint{10, 10}), form.FindComponent("GroupBox1"));
        EXPECT_EQ(form.ControlAt(TPoint{199, 119}), &form);
      }),
      // Pressed on OK and released beside it: no click.
      pointer(VTR_ACTION_POINTER_DOWN, 130, 20),
      check([&] { EXPECT_EQ(form.PressedControl(), form.Button1); }),
      pointer(VTR_ACTION_POINTER_MOVE, 110, 20),
      pointer(VTR_ACTION_POINTER_UP, 110, 20),
      check([&] {
        EXPECT_EQ(form.ModalResult(), mrNone);
        EXPECT_EQ(form.ActiveControl(), form.Button1);
      }),
      // Pressed and released on Cancel: clicked.
      pointer(VTR_ACTION_POINTER_DOWN, 130, 50),
      pointer(VTR_ACTION_POINTER_UP, 131, 51),
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(driver.stepsRun(), 12u);
}

TEST(FormWindow, PaintsFrameCaptionAndClientAtTheWindowsSize) {
  TPaintDlg form;
  const int32_t width = 200 + 2 * VTR_DIALOG_FRAME;
  const int32_t height = 120 + 2 * VTR_DIALOG_FRAME + VTR_CAPTION_HEIGHT;
  std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0x123456);
  VtrPicture wrong{pixels.data(), width - 1, height};
  EXPECT_FALSE(vtrFormPaint(form.Handle(), &wrong));
  EXPECT_EQ(pixels[0], 0x123456u);
  VtrPicture picture{pixels.data(), width, height};
  ASSERT_TRUE(vtrFormPaint(form.Handle(), &picture));
  auto at = [&](int32_t x, int32_t y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; };
  EXPECT_EQ(at(1, 1), kWhite);  // the raised frame
  EXPECT_EQ(at(width - 1, height - 1), 0x404040u);
  EXPECT_EQ(at(VTR_DIALOG_FRAME, VTR_DIALOG_FRAME), 0x800000u);  // the caption bar, navy
  // The client area starts below the caption: OK's default frame at (120, 8).
  EXPECT_EQ(at(VTR_DIALOG_FRAME + 120, VTR_DIALOG_FRAME + VTR_CAPTION_HEIGHT + 8), kBlack);
  EXPECT_EQ(at(VTR_DIALOG_FRAME + 119, VTR_DIALOG_FRAME + VTR_CAPTION_HEIGHT + 8), kFace);
}

}  // namespace
