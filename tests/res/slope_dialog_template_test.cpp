/*
 * Checks the slope dialog's constant template: its header fields, the kind, caption, style and
 * rectangle of each of its four controls, and that every control sits to the right of the preview
 * box. The per-control checks form a parameterized suite with one row per control. Each row names
 * its control by its place in the template.
 */
#include "res/slope_dialog_template.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using res::kSlopeDialogTemplate;

TEST(SlopeDialogTemplate, HeaderDescribesTheSlopeDialog) {
  EXPECT_EQ(kSlopeDialogTemplate.id, 135);
  EXPECT_EQ(kSlopeDialogTemplate.caption, "Dialog");
  EXPECT_EQ(kSlopeDialogTemplate.width, 209);
  EXPECT_EQ(kSlopeDialogTemplate.height, 138);
  EXPECT_EQ(kSlopeDialogTemplate.fontFace, "MS Shell Dlg");
  EXPECT_EQ(kSlopeDialogTemplate.fontPoints, 8);
  EXPECT_EQ(kSlopeDialogTemplate.controls.size(), 4u);
}

// The preview owns client pixels 10..210; the controls stay to its right.
TEST(SlopeDialogTemplate, ControlsLieRightOfThePreviewBox) {
  // Template coordinates are dialog units, so each x is converted to pixels before it is compared
  // with this pixel edge.
  constexpr int kPreviewRightPixels = 210;
  for (const ControlTemplate& control : kSlopeDialogTemplate.controls) {
    // Streaming the id names the control that failed, since the loop gives no other label.
    EXPECT_GT(platform::DialogUnitsToPixelsX(control.x), kPreviewRightPixels) << control.id;
  }
}

// The expected values for one control, matched field by field against the template entry at index.
struct SlopeRowCase {
  std::size_t index;  // template order is also the tab order
  int id;
  ControlKind kind;
  std::string_view caption;
  std::uint32_t style;
  int x, y, width, height;
  // Without this, gtest prints the whole struct as raw bytes in failure messages; here a case is
  // shown only by its row.
  friend void PrintTo(const SlopeRowCase& c, std::ostream* out) { *out << "row " << c.index; }
};

class SlopeDialogRow : public ::testing::TestWithParam<SlopeRowCase> {};

TEST_P(SlopeDialogRow, HasItsPlaceKindCaptionStyleAndRectangle) {
  const SlopeRowCase& expected = GetParam();
  // Indexing assumes the template holds at least four controls, which the header test checks with
  // its size of 4.
  const ControlTemplate& control = kSlopeDialogTemplate.controls[expected.index];
  EXPECT_EQ(control.id, expected.id);
  EXPECT_EQ(control.kind, expected.kind);
  EXPECT_EQ(control.caption, expected.caption);
  EXPECT_EQ(control.style, expected.style);
  EXPECT_EQ(control.x, expected.x);
  EXPECT_EQ(control.y, expected.y);
  EXPECT_EQ(control.width, expected.width);
  EXPECT_EQ(control.height, expected.height);
}

// The edit control's style, built from the same flag constants the template uses, so the check
// holds whatever values those flags have.
constexpr std::uint32_t kEditStyle = platform::kStyleCenter | platform::kStyleAutoHScroll |
                                     platform::kStyleReadOnly | platform::kStyleNumber |
                                     platform::kStyleBorder | platform::kStyleTabStop;

// Rows are listed in template order; the static label uses -1 as its id.
const SlopeRowCase kSlopeRows[] = {
    {0, 1, ControlKind::kDefPushButton, "OK", platform::kStyleTabStop, 152, 105, 50, 14},
    {1, 2, ControlKind::kPushButton, "Cancel", platform::kStyleTabStop, 152, 83, 50, 14},
    {2, 1002, ControlKind::kEdit, "", kEditStyle, 156, 51, 40, 14},
    {3, -1, ControlKind::kLabel, "Slope parameter (M)",
     platform::kStyleCenter | platform::kStyleGroup, 155, 22, 42, 26},
};

// Names the cases Row0 to Row3 after their index, so a failure points straight at one control.
INSTANTIATE_TEST_SUITE_P(All, SlopeDialogRow, ::testing::ValuesIn(kSlopeRows),
                         [](const auto& test) { return "Row" + std::to_string(test.param.index); });

}  // namespace
