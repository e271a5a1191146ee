// The crop dialog: the four margins typed as percentages, or set by moving
// and resizing a blue rectangle (pnCropped) inside a navy frame (pnFullSize)
// that stands for the whole picture.  Typing moves the rectangle; dragging
// rewrites the numbers.
//
// Inside the frame the picture runs from 1 to 160 across and 1 to 120 down:
// one pixel of the rectangle is 100/160 percent of the width and 100/120
// percent of the height.
#pragma once

#include "DialogProtocol.h"
#include "GroupBoxEx.h"
#include "piCrop.h"

namespace CropForm {

class TCropDlg : public ui::TForm {
 public:
  GroupBoxEx::TGroupBoxEx* GroupBoxEx1 = nullptr;
  ui::TPanel* pnFullSize = nullptr;
  ui::TPanel* pnCropped = nullptr;
  ui::TEdit* edTop = nullptr;
  ui::TEdit* edLeft = nullptr;
  ui::TEdit* edRight = nullptr;
  ui::TEdit* edBottom = nullptr;
  ui::TButton* btnOK = nullptr;
  ui::TButton* btnCancel = nullptr;
  ui::TButton* btnDefault = nullptr;

  TCropDlg();

  // Rectangle from the numbers; nothing while a drag (or Default) writes them.
  void edTopChange(ui::TObject* Sender);
  void edBottomChange(ui::TObject* Sender);
  void edLeftChange(ui::TObject* Sender);
  void edRightChange(ui::TObject* Sender);
  // Shared by the four edits: the numbers from the rectangle.
  void edTopExit(ui::TObject* Sender);
  void pnCroppedMouseDown(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift,
                          int32_t X, int32_t Y);
  void pnCroppedMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int32_t X, int32_t Y);
  void pnCroppedMouseUp(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift,
                        int32_t X, int32_t Y);
  void pnFullSizeMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int32_t X, int32_t Y);
  void btnDefaultClick(ui::TObject* Sender);

  // The edges a drag moves, as the last hover chose them.
  struct Edges {
    bool left = false, top = false, right = false, bottom = false;
  };
  const Edges& GrabbedEdges() const { return edges_; }
  bool Dragging() const { return dragging_; }

 private:
  // Writes the four margins the rectangle shows into the edits, in the
  // order left, right, top, bottom, each from the rectangle as it stands.
  void numbersFromRectangle();
  void hover(int32_t x, int32_t y);
  // One drag step with the mouse at `screen`.
  void dragTo(ui::TPoint screen);

  bool dragging_ = false;
  Edges edges_;
  // From the moment the mouse went down.
  int32_t downLeft_ = 0, downTop_ = 0, downWidth_ = 0, downHeight_ = 0;
  ui::TPoint downMouse_{0, 0};  // in screen coordinates
};

// The form while the dialog is shown; null otherwise.
extern TCropDlg* CropDlg;

// Shows the margins as they are (no reset) and, when the user presses OK,
// stores the four edits read strictly (an invalid text as 0).  Answers
// whether OK was pressed.  The edits are bound to the settings rows; the
// rectangle, the mouse and the Default button are the form's own handlers.
bool execute(piCrop::Margins& margins, HWND host);

// Holds the form file against the dialog: the handlers it names, the bound
// edits and the OK and Cancel buttons.  Throws EFormError on the first fault.
void checkDialog();

}  // namespace CropForm
