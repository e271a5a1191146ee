// What the four band dialogs share.  Their forms hold the same controls (a
// direction selector and the number of bands in Edit1, checked when the
// focus leaves it) and differ in caption, size and how the selector stands
// for the degree: an axis (Bands Wipe, Bands Push) or one of four
// directions (the 2 Phase forms).  Each dialog unit names its form and
// applies its effect's reset; OK stores the values only when Edit1 holds an
// integer (its text is checked only when the focus leaves it).
#pragma once

#include "DeclaredDialog.h"

namespace BandsDialog {

inline constexpr ui::IntegerField kBandsField{2, 9999,
                                              "The number of bands must be in the interval 2-9999"};

inline constexpr ui::Binding kAxisBindings[] = {
    {"Edit1", "BANDS=", ui::Converter::StrictInteger, {.check = &kBandsField}},
    {"Direction4Button1", "DEGREE=", ui::Converter::AxisDegree},
};

inline constexpr ui::Binding kDirectionBindings[] = {
    {"Edit1", "BANDS=", ui::Converter::StrictInteger, {.check = &kBandsField}},
    {"Direction4Button1", "DEGREE=", ui::Converter::DirectionDegree},
};

}  // namespace BandsDialog
