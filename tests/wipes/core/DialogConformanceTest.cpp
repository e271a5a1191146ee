// Every declared dialog of the library against its form file, and every
// effect's settings rows: derived from the declarations themselves, so a new
// effect is checked the moment its registry row exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "DeclaredDialog.h"
#include "EffectOps.h"
#include "angular/WindshW.h"

namespace {

const plugin::LibraryTable& library() { return plugin::kLibrary; }

TEST(DialogConformance, EveryDeclaredDialogMatchesItsForm) {
  int dialogs = 0;
  for (uint32_t i = 0; i < library().served; ++i) {
    const plugin::EffectOps* ops = library().entries[i].ops;
    if (!ops || !ops->checkDialog) continue;
    ++dialogs;
    try {
      ops->checkDialog();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "index " << i << ": " << e.what();
    }
    // A dialog is what makes an effect configurable.
    EXPECT_NE(ops->flags(library().entries[i].variant) & 0x10000, 0u) << "index " << i;
  }
  EXPECT_GE(dialogs, 10);
}

TEST(SettingsRows, KeysAreUniqueAndDefaultsLieInTheirRange) {
  for (uint32_t i = 0; i < library().served; ++i) {
    const plugin::EffectOps* ops = library().entries[i].ops;
    if (!ops) continue;
    std::set<std::string> keys;
    for (const plugin::SettingDef& row : ops->settings) {
      SCOPED_TRACE(std::to_string(i) + " " + row.key);
      const size_t length = std::strlen(row.key);
      ASSERT_GT(length, 1u);
      EXPECT_EQ(row.key[length - 1], '=');
      EXPECT_TRUE(keys.insert(row.key).second) << "key declared twice";
      EXPECT_LE(row.minimum, row.defaultValue);
      EXPECT_LE(row.defaultValue, row.maximum);
      EXPECT_TRUE(row.help && *row.help);
      if (row.kind != plugin::SettingKind::Integer) {
        EXPECT_GE(row.minimum, 0);
        EXPECT_LE(row.maximum, 255);
      }
      // Named values lie in the range, once each, and name the default.
      std::set<int32_t> values;
      for (const plugin::SettingChoice& choice : row.choiceList()) {
        EXPECT_GE(choice.value, row.minimum);
        EXPECT_LE(choice.value, row.maximum);
        EXPECT_TRUE(values.insert(choice.value).second) << choice.value << " listed twice";
        EXPECT_TRUE(choice.label && *choice.label);
      }
      if (row.choiceCount) {
        EXPECT_TRUE(values.count(row.defaultValue));
      }
    }
  }
}

// A drop-down list bound to a row with choices lists exactly those, in
// order: the Windshield Wipe form against rows whose first two pivots are
// swapped is refused at the first item.
TEST(DialogConformance, ADropDownListListsItsRowsChoices) {
  const auto& dialog = WindshW::Unit::kDialog;
  EXPECT_NO_THROW(ui::checkDeclaredForm(dialog.form, dialog.bindings, dialog.handlers,
                                        WindshW::Unit::kSettings));
  plugin::SettingChoice swapped[std::size(WindshW::kOrigins)];
  std::copy(std::begin(WindshW::kOrigins), std::end(WindshW::kOrigins), swapped);
  std::swap(swapped[0].label, swapped[1].label);
  plugin::SettingDef rows[2] = {WindshW::Unit::kSettings[0], WindshW::Unit::kSettings[1]};
  rows[0].choices = swapped;
  try {
    ui::checkDeclaredForm(dialog.form, dialog.bindings, dialog.handlers, rows);
    ADD_FAILURE() << "the form was taken";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("cbCenter item 0"), std::string::npos) << e.what();
  }
}

}  // namespace
