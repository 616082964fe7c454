/*
 * Paints small pictures through PaintContext with PaintPicture and reads the QImage back to check
 * what lines put on it. A line paints exactly LinePixels from its start and leaves its end point
 * unpainted, and LineTo carries on from where the last line ended. A one-pixel dotted pen
 * alternates three painted and three white pixels, counted from each line's start. Wider dotted
 * pens paint solid, and later lines paint over earlier ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/line_raster.h"
#include "drawing/paint_context.h"
#include "paint_image.h"
#include "tests/support/case_name.h"

namespace platform_test {
namespace {

using platform::Colour;
using platform::DrawingObject;
using platform::PaintContext;
using platform::PenStyle;
using platform::PixelPoint;
using platform::Rgb;

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRedColour(255, 0, 0);
// The same red as kRedColour, in the type pens take; the QColor constants are for reading pixels
// back.
constexpr Rgb kRedRgb = {255, 0, 0};
constexpr Rgb kBlue = {0, 0, 255};
constexpr Rgb kGreen = {0, 255, 0};

// ASSERT_NE here returns only from this helper, not from the calling test.
void SelectPen(PaintContext& context, PenStyle style, int width, Colour colour) {
  const DrawingObject pen = context.CreatePen(style, width, colour);
  ASSERT_NE(pen, platform::kNoObject);
  context.SelectObject(pen);
}

struct QtLineCase {
  std::string name;
  PixelPoint to;
};

class LinesInPixels : public testing::TestWithParam<QtLineCase> {};

constexpr PixelPoint kCentre = {32, 32};

// The picture holds the line's pixels in the default black pen and nothing
// else: its end point stays unpainted.
TEST_P(LinesInPixels, PaintTheirPixelsButNotTheEndPoint) {
  // No pen is selected, so the line uses the context's default pen, which the checks expect to be
  // black.
  const QImage image = PaintPicture([](PaintContext& context) {
    context.MoveTo(kCentre.x, kCentre.y);
    context.LineTo(GetParam().to.x, GetParam().to.y);
  });
  const std::vector<PixelPoint> pixels = platform::LinePixels(kCentre, GetParam().to);
  for (const PixelPoint& pixel : pixels) {
    EXPECT_EQ(image.pixelColor(pixel.x, pixel.y), kBlack) << pixel.x << ", " << pixel.y;
  }
  EXPECT_EQ(image.pixelColor(GetParam().to.x, GetParam().to.y), kMarker);
  // With every walk pixel already checked as black, an equal count means no other pixel was
  // painted.
  EXPECT_EQ(PaintedPixelCount(image), static_cast<int>(pixels.size()));
}

// Each end lies 20 pixels from the centre along the major axis and 0 or 7 along the minor one, or
// 12 on both for the diagonal.
INSTANTIATE_TEST_SUITE_P(
    Octants, LinesInPixels,
    testing::Values(QtLineCase{"East", {52, 32}}, QtLineCase{"Octant1", {52, 39}},
                    QtLineCase{"Octant2", {39, 52}}, QtLineCase{"South", {32, 52}},
                    QtLineCase{"Octant3", {25, 52}}, QtLineCase{"Octant4", {12, 39}},
                    QtLineCase{"West", {12, 32}}, QtLineCase{"Octant5", {12, 25}},
                    QtLineCase{"Octant6", {25, 12}}, QtLineCase{"North", {32, 12}},
                    QtLineCase{"Octant7", {39, 12}}, QtLineCase{"Octant8", {52, 25}},
                    QtLineCase{"Diagonal", {44, 44}}),
    test_support::CaseName());

// Repeating the zero-length line checks that neither call paints its point.
TEST(LineTo, OfZeroLengthDrawsNothing) {
  const QImage image = PaintPicture([](PaintContext& context) {
    context.MoveTo(5, 5);
    context.LineTo(5, 5);
    context.LineTo(5, 5);
  });
  EXPECT_EQ(PaintedPixelCount(image), 0);
}

TEST(LineTo, ContinuesFromItsEndPoint) {
  const QImage image = PaintPicture([](PaintContext& context) {
    context.MoveTo(5, 5);
    context.LineTo(10, 5);
    context.LineTo(10, 10);
  });
  for (int x = 5; x <= 10; ++x) {
    EXPECT_EQ(image.pixelColor(x, 5), kBlack) << x;
  }
  for (int y = 6; y < 10; ++y) {
    EXPECT_EQ(image.pixelColor(10, y), kBlack) << y;
  }
  EXPECT_EQ(image.pixelColor(10, 10), kMarker);
  // Five pixels come from each line: x 5 to 9 on row 5, then y 5 to 9 on column 10.
  EXPECT_EQ(PaintedPixelCount(image), 10);
}

// Dots and gaps of three pixels, the gaps white, counted afresh on every line.
TEST(DottedPen, DrawsThreeOnThreeOffRestartingAtEachLine) {
  // With x % 6 < 3, pixels 0 to 2 are red and 3 to 5 white; the second line starts its count again
  // at (20,2). That gives 20 + 12 = 32 painted pixels, white gaps included.
  const QImage image = PaintPicture([](PaintContext& context) {
    SelectPen(context, PenStyle::kDot, 1, kRedRgb);
    context.MoveTo(0, 2);
    context.LineTo(20, 2);
    context.LineTo(20, 14);
  });
  for (int x = 0; x < 20; ++x) {
    EXPECT_EQ(image.pixelColor(x, 2), x % 6 < 3 ? kRedColour : kWhite) << x;
  }
  for (int step = 0; step < 12; ++step) {
    EXPECT_EQ(image.pixelColor(20, 2 + step), step % 6 < 3 ? kRedColour : kWhite) << step;
  }
  EXPECT_EQ(image.pixelColor(20, 14), kMarker);
  EXPECT_EQ(PaintedPixelCount(image), 32);
}

TEST(DottedPen, AShortLineIsOneDot) {
  const QImage image = PaintPicture([](PaintContext& context) {
    SelectPen(context, PenStyle::kDot, 1, kRedRgb);
    context.MoveTo(4, 4);
    // Two pixels, x 4 and 3, both fall within the first three-pixel dot.
    context.LineTo(2, 4);
  });
  EXPECT_EQ(image.pixelColor(4, 4), kRedColour);
  EXPECT_EQ(image.pixelColor(3, 4), kRedColour);
  EXPECT_EQ(PaintedPixelCount(image), 2);
}

TEST(DottedPen, WiderThanOnePixelDrawsSolid) {
  const QImage image = PaintPicture([](PaintContext& context) {
    SelectPen(context, PenStyle::kDot, 3, kRedRgb);
    context.MoveTo(10, 10);
    context.LineTo(30, 10);
  });
  for (int x = 10; x < 30; ++x) {
    // Row 9 is one above the line and is reached only because the pen is 3 wide.
    EXPECT_EQ(image.pixelColor(x, 10), kRedColour) << x;
    EXPECT_EQ(image.pixelColor(x, 9), kRedColour) << x;
  }
}

struct SystemColourCase {
  platform::SystemColour colour;
  QColor value;
};

class SystemColours : public testing::TestWithParam<SystemColourCase> {};

TEST_P(SystemColours, DrawFixedGreys) {
  const QImage image = PaintPicture([](PaintContext& context) {
    SelectPen(context, PenStyle::kSolid, 1, GetParam().colour);
    context.MoveTo(1, 1);
    context.LineTo(4, 1);
  });
  EXPECT_EQ(image.pixelColor(1, 1), GetParam().value);
  EXPECT_EQ(image.pixelColor(3, 1), GetParam().value);
}

// The grey each system colour must draw.
INSTANTIATE_TEST_SUITE_P(Colours, SystemColours,
                         testing::Values(SystemColourCase{platform::SystemColour::kAppWorkspace,
                                                          QColor(171, 171, 171)},
                                         SystemColourCase{platform::SystemColour::kButtonShadow,
                                                          QColor(160, 160, 160)}));

// Blue paints over red at (10,5), and the dotted gap leaves white over red at (12,5), so gaps are
// painted rather than skipped, while (11,5) keeps its red.
TEST(Lines, LaterLinesCoverEarlierOnes) {
  const QImage image = PaintPicture([](PaintContext& context) {
    SelectPen(context, PenStyle::kSolid, 1, kRedRgb);
    context.MoveTo(0, 5);
    context.LineTo(20, 5);
    SelectPen(context, PenStyle::kSolid, 1, kBlue);
    context.MoveTo(10, 0);
    context.LineTo(10, 10);
    // Step 3 of this dotted line, a gap, lands on the red line.
    SelectPen(context, PenStyle::kDot, 1, kGreen);
    context.MoveTo(12, 2);
    context.LineTo(12, 10);
  });
  EXPECT_EQ(image.pixelColor(10, 5), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(12, 5), kWhite);
  EXPECT_EQ(image.pixelColor(12, 2), QColor(0, 255, 0));
  EXPECT_EQ(image.pixelColor(11, 5), kRedColour);
}

}  // namespace
}  // namespace platform_test
