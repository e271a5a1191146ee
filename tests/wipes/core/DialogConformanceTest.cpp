// Every declared dialog of the library against its form file, and every
// effect's settings rows: derived from the declarations themselves, so a new
// effect is checked the moment its registry row exists.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "EffectOps.h"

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
    }
  }
}

}  // namespace
