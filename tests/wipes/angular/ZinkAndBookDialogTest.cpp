// The dialogs, settings lines and names of Kitchen Zink (rotation sense and
// drain point) and Open Book Wipe (viewpoint and wipe in or out).
#include <gtest/gtest.h>

#include "DialogRun.h"
#include "angular/KitchenZink.h"
#include "angular/OpenBookW.h"

namespace {

using testsupport::control;
using testsupport::DialogOutcome;
using testsupport::loadLines;
using testsupport::savedLines;
using testsupport::showDialog;
using testsupport::WipeInstance;
using namespace uitest;
using Lines = std::vector<std::string>;

// These are the export indices of the two wipes, passed to WipeInstance.
constexpr uint32_t kKitchenZink = 38, kOpenBookWipe = 8;

// These are the dialogs' forms, looked up from inside the check steps that showDialog runs.
ui::TForm* zinkForm() { return KitchenZinkf::KitchenZinkDlg; }
ui::TForm* bookForm() { return OpenBookwf::OpenBookWipeDlg; }

// Builds the ORIGIN line that load and save use, so origin(3) gives "ORIGIN=3".
std::string origin(int value) { return "ORIGIN=" + std::to_string(value); }

TEST(KitchenZinkSettings, LinesAndName) {
  WipeInstance zink(kKitchenZink);
  // A fresh instance is counterclockwise about the centre and saves ORIGIN=0 and REVERSE=0.
  // Loading index 2 is refused.
  EXPECT_EQ(zink.name(), "Kitchen Zink counterclockwise (Center)");
  EXPECT_EQ(savedLines(zink), (Lines{"ORIGIN=0", "REVERSE=0"}));
  EXPECT_FALSE(zink.load(2, "ORIGIN=1"));
  // words[o] ends the name for origin o. Setting REVERSE=1 first makes every name say clockwise.
  const char* words[] = {"Center)",        "Top left)",     "Top center)",
                         "Top right)",     "Right center)", "Bottom right)",
                         "Bottom center)", "Bottom Left)",  "Left)"};
  ASSERT_TRUE(zink.load(1, "REVERSE=1"));
  for (int o = 0; o <= 8; ++o) {
    ASSERT_TRUE(zink.load(0, origin(o).c_str()));
    EXPECT_EQ(zink.name(), std::string("Kitchen Zink clockwise (") + words[o]);
  }
}

// An origin outside 0 to 8 renders as the centre; asking for the name says
// so and writes 0 into the record, which the saved line then shows.
TEST(KitchenZinkSettings, NamingResetsAnOriginOutsideTheList) {
  for (int stored : {11, 9, -1}) {
    WipeInstance zink(kKitchenZink);
    ASSERT_TRUE(zink.load(0, origin(stored).c_str()));
    // ORIGIN=11 saves back as 11 until name() is called, and as 0 afterwards.
    EXPECT_EQ(zink.save(0), origin(stored));
    EXPECT_EQ(zink.name(), "Kitchen Zink counterclockwise (Center)");
    EXPECT_EQ(zink.save(0), "ORIGIN=0");
  }
  EXPECT_STREQ(piLocalName(kKitchenZink, nullptr), "Kitchen Zink");
}

TEST(KitchenZinkDialog, TheFormAsDesigned) {
  WipeInstance zink(kKitchenZink);
  // The form is inspected and then cancelled, so showDialog reports no OK.
  EXPECT_FALSE(
      showDialog(
          zink,
          {check([] {
             ui::TForm* form = zinkForm();
             EXPECT_EQ(form->Caption(), "Kitchen Zink configuation");
             EXPECT_EQ(form->ClientWidth(), 288);
             EXPECT_EQ(form->ClientHeight(), 159);
             // control finds a child of the form by name and type. The direction picker sits in
             // GroupBox1 and the drain-point list in GroupBox2.
             auto& turn = control<ui::TClockDirection>(form, "cdDirection");
             EXPECT_EQ(
                 turn.Hint(),
                 "Select clockwise or counterclockwise (use mouse or 4 and 6 on numeric keyboard)");
             EXPECT_EQ(turn.Parent()->Name(), "GroupBox1");
             auto& list = control<ui::TComboBox>(form, "cbCenter");
             // The list order matches origins 0 to 8, so an item's position is the origin that
             // gets stored.
             EXPECT_EQ(list.Items(),
                       (Lines{"Image Center", "Top left", "Top center", "Top right", "Right center",
                              "Bottom right", "Bottom center", "Bottom Left", "Left center"}));
             EXPECT_EQ(list.Parent()->Name(), "GroupBox2");
           }),
           cancel()})
          .ok);
}

// The stored values are shown unchecked; OK stores the picker's sense and
// the item's position, Cancel nothing.  No item (an origin outside the
// list) stores -1.
TEST(KitchenZinkDialog, OkStoresTheSenseAndTheDrainPoint) {
  WipeInstance zink(kKitchenZink);
  // Origin 3 selects item 3, and REVERSE=1 shows the picker as clockwise.
  loadLines(zink, {"ORIGIN=3", "REVERSE=1"});
  EXPECT_FALSE(
      showDialog(
          zink, {check([] {
                   EXPECT_EQ(control<ui::TComboBox>(zinkForm(), "cbCenter").ItemIndex(), 3);
                   EXPECT_TRUE(control<ui::TClockDirection>(zinkForm(), "cdDirection").Clockwise());
                 }),
                 type("cbCenter", "Left center"), key("cdDirection", VK_NUMPAD0 + 4), cancel()})
          .ok);
  // Choosing Left center and pressing numpad 4, then cancelling, leaves both lines as they were
  // loaded.
  EXPECT_EQ(savedLines(zink), (Lines{"ORIGIN=3", "REVERSE=1"}));

  // With OK, Left center stores its position 8, and numpad 4 stores counterclockwise as REVERSE=0.
  EXPECT_TRUE(
      showDialog(zink, {type("cbCenter", "Left center"), key("cdDirection", VK_NUMPAD0 + 4), ok()})
          .ok);
  EXPECT_EQ(savedLines(zink), (Lines{"ORIGIN=8", "REVERSE=0"}));

  WipeInstance outside(kKitchenZink);
  // Origin 11 matches no item, so the list shows index -1. Numpad 6 sets clockwise, and OK saves
  // ORIGIN=-1 and REVERSE=1.
  loadLines(outside, {"ORIGIN=11", "REVERSE=0"});
  EXPECT_TRUE(
      showDialog(
          outside,
          {check([] { EXPECT_EQ(control<ui::TComboBox>(zinkForm(), "cbCenter").ItemIndex(), -1); }),
           key("cdDirection", VK_NUMPAD0 + 6), ok()})
          .ok);
  EXPECT_EQ(savedLines(outside), (Lines{"ORIGIN=-1", "REVERSE=1"}));
}

TEST(KitchenZinkExports, RendersARunThroughIndexThirtyEight) {
  auto a = testsupport::provenancePicture('A', 7, 5);
  auto b = testsupport::provenancePicture('B', 7, 5);
  WipeInstance zink(kKitchenZink);
  testsupport::GlobalHandle viaExports(zink.render(a->data(), b->data(), 5, 2));  // p = 0.5
  // The same half-way frame, rendered directly with the default settings (origin 0,
  // counterclockwise), must equal the exported one.
  testsupport::GlobalHandle direct(
      KitchenZink::render({a->data(), b->data(), 0.5, 0, 0, 0}, {0, 0}));
  ASSERT_NE(viaExports.get(), nullptr);
  EXPECT_TRUE(testsupport::sameDib(viaExports.get(), direct.get()));
}

TEST(OpenBookWipeSettings, LinesAndName) {
  WipeInstance book(kOpenBookWipe);
  // A fresh Open Book instance wipes out from the bottom centre, origin 6.
  EXPECT_EQ(book.name(), "Open Book Wipe Out (Bottom center)");
  EXPECT_EQ(savedLines(book), (Lines{"ORIGIN=6", "REVERSE=0"}));
  const char* words[] = {"Image center)",  "Top left)",     "Top center)",
                         "Top right)",     "Right center)", "Bottom right)",
                         "Bottom center)", "Bottom left)",  "Left center)"};
  // REVERSE=1 turns Out in the name into In, and words[o] follows for origins 0 to 8.
  ASSERT_TRUE(book.load(1, "REVERSE=1"));
  for (int o = 0; o <= 8; ++o) {
    ASSERT_TRUE(book.load(0, origin(o).c_str()));
    EXPECT_EQ(book.name(), std::string("Open Book Wipe In (") + words[o]);
  }
  // The origin is held in 8 bits; above 8 no word is added.
  ASSERT_TRUE(book.load(0, "ORIGIN=262"));
  // 262 kept in 8 bits is 262 - 256 = 6.
  EXPECT_EQ(book.save(0), "ORIGIN=6");
  ASSERT_TRUE(book.load(0, "ORIGIN=9"));
  // Origin 9 fits in 8 bits but lies beyond the list, so the name ends at the parenthesis.
  EXPECT_EQ(book.name(), "Open Book Wipe In (");
  ASSERT_TRUE(book.load(0, "ORIGIN=-1"));
  // -1 kept in 8 bits saves as 255.
  EXPECT_EQ(book.save(0), "ORIGIN=255");
  EXPECT_FALSE(book.load(2, "ORIGIN=1"));
}

TEST(OpenBookWipeDialog, TheFormAsDesigned) {
  WipeInstance book(kOpenBookWipe);
  EXPECT_FALSE(showDialog(book, {check([] {
                                   ui::TForm* form = bookForm();
                                   EXPECT_EQ(form->Caption(), "Open Book Wipe  configuration");
                                   EXPECT_EQ(form->ClientWidth(), 287);
                                   EXPECT_EQ(form->ClientHeight(), 105);
                                   EXPECT_EQ(
                                       control<ui::TComboBox>(form, "cbCenter").Items().back(),
                                       "Left Center");
                                   EXPECT_EQ(control<ui::TRadioButton>(form, "rbWipeIn").Caption(),
                                             "Wipe &in");
                                 }),
                                 cancel()})
                   .ok);
}

// Here rbWipeIn stands for REVERSE; no item stores -1 in 8 bits.
TEST(OpenBookWipeDialog, OkStoresTheViewpointAndTheForm) {
  WipeInstance book(kOpenBookWipe);
  EXPECT_FALSE(
      showDialog(book, {check([] {
                          // The default origin 6 selects item 6, and REVERSE=0 checks rbWipeOut.
                          EXPECT_EQ(control<ui::TComboBox>(bookForm(), "cbCenter").ItemIndex(), 6);
                          EXPECT_TRUE(control<ui::TRadioButton>(bookForm(), "rbWipeOut").Checked());
                        }),
                        type("cbCenter", "Top left"), click("rbWipeIn"), cancel()})
          .ok);
  // Cancel keeps the loaded lines.
  EXPECT_EQ(savedLines(book), (Lines{"ORIGIN=6", "REVERSE=0"}));

  EXPECT_TRUE(showDialog(book, {type("cbCenter", "Top left"), click("rbWipeIn"), ok()}).ok);
  // OK stores Top left as item 1, and rbWipeIn as REVERSE=1.
  EXPECT_EQ(savedLines(book), (Lines{"ORIGIN=1", "REVERSE=1"}));

  loadLines(book, {"ORIGIN=9", "REVERSE=1"});
  EXPECT_TRUE(
      showDialog(book, {check([] {
                          // Origin 9 shows no item. OK then stores -1, which 8 bits hold as 255.
                          EXPECT_EQ(control<ui::TComboBox>(bookForm(), "cbCenter").ItemIndex(), -1);
                          EXPECT_TRUE(control<ui::TRadioButton>(bookForm(), "rbWipeIn").Checked());
                        }),
                        ok()})
          .ok);
  EXPECT_EQ(savedLines(book), (Lines{"ORIGIN=255", "REVERSE=1"}));
}

}  // namespace
