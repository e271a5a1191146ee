// A group box whose Enabled reaches its children: disabling it greys every
// control inside, not only its frame.
#pragma once

#include "StdCtrls.h"

namespace GroupBoxEx {

class TGroupBoxEx : public ui::TGroupBox {
 public:
  const char* ClassName() const override { return "TGroupBoxEx"; }
  // Sets Enabled of each child control, in child order, and then its own.
  void SetEnabled(bool value) override;
};

}  // namespace GroupBoxEx
