/*
 * Checks the slope preview from three sides: the curve numbers computed from a slope, how field
 * text becomes a slope, and the paint operations the preview records. The painting tests hand a
 * RecordingPaintContext to ui::SlopePreview and then sort the recorded lines by pen colour, so
 * grid, frame and curve are each checked on their own. The preview box runs from 10 to 210 on both
 * axes, with y growing downward. The curve is sampled at t = 0.005 i for i from 1 to 199. Pen
 * failures are injected through the context to check that nothing is drawn after one.
 */
#include "ui/slope_preview.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/ui/paint_test_helpers.h"

namespace {

using platform::Colour;
using platform::CreatePenOp;
using platform::DeleteObjectOp;
using platform::LineToOp;
using platform::MoveToOp;
using platform::PaintPoint;
using platform::PenStyle;
using platform::RecordingPaintContext;
using platform::Rgb;
using platform::SystemColour;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ui_test::LinesIn;
using ui_test::PenColours;

// The three pen colours also act as keys: LinesIn picks out the lines drawn with a pen of one
// colour, so grid, frame and curve lines are told apart only by these colours.
const Colour kPreviewGrid = SystemColour::kAppWorkspace;
const Colour kPreviewFrame = SystemColour::kButtonShadow;
const Colour kCurve = Rgb{222, 0, 0};
// One sample per pixel column strictly inside the 200-pixel box: i from 1 to 199 gives x from 11
// to 209.
constexpr int kCurvePoints = 199;  // t = 0.005 to 0.995
// Half a unit in the tenth decimal place, so a value written to ten places matches when it rounds
// to them.
constexpr double kTenPlaces = 5e-11;
constexpr double kPreviewInfinity = std::numeric_limits<double>::infinity();

// Paints the preview for the given field text into context, then returns only the lines whose pen
// has the curve colour, in the order drawn.
std::vector<LineToOp> CurveOf(std::string_view field, RecordingPaintContext& context) {
  ui::SlopePreview(context, field);
  return LinesIn(context, kCurve);
}

struct CurveCase {
  const char* name;
  double slope;
  double low;
  double high;
  std::optional<double> stretch;  // none: not finite
  // A tolerance of 0.0 asks for exact equality, which the saturating and zero cases use.
  double tolerance;
};

class SlopeCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(SlopeCurve, HasItsEndsAndStretch) {
  const CurveCase& c = GetParam();
  const ui::SlopeCurve curve = ui::ComputeSlopeCurve(c.slope);
  EXPECT_NEAR(curve.low, c.low, c.tolerance);
  EXPECT_NEAR(curve.high, c.high, c.tolerance);
  if (c.stretch) {
    EXPECT_NEAR(curve.stretch, *c.stretch, c.tolerance);
  } else {
    // The expected stretch is none when low equals high; streaming the value shows which
    // non-finite result came back.
    EXPECT_FALSE(std::isfinite(curve.stretch)) << curve.stretch;
  }
}

// In the default case, low and high sum to 1, and the stretch equals 1 / (high - low) = 1 /
// 0.9866142982 ≈ 1.0135673098. With slope 0, both ends are 0.5, the difference is 0 and the
// stretch is not finite.
INSTANTIATE_TEST_SUITE_P(Slopes, SlopeCurve,
                         ::testing::Values(CurveCase{"WorkedValuesForTheDefault", 10.0,
                                                     0.0066928509, 0.9933071491, 1.0135673098,
                                                     kTenPlaces},
                                           // A huge slope saturates instead of failing.
                                           CurveCase{"Huge", 1.0e6, 0.0, 1.0, 1.0, 0.0},
                                           CurveCase{"Zero", 0.0, 0.5, 0.5, std::nullopt, 0.0}),
                         test_support::CaseName());

// --- Field text -----------------------------------------------------------

struct FieldCase {
  const char* name;
  std::string_view text;
  double expected;
  // PrintTo prints only the case name, so a failing case is reported by name instead of as the raw
  // bytes of the struct.
  friend void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }
};

class SlopeField : public ::testing::TestWithParam<FieldCase> {};

// Only the first nine characters are read. They are parsed as atof would parse them: leading
// blanks and a sign are accepted, parsing stops at the first character that cannot continue the
// number, and text with no number gives 0.
TEST_P(SlopeField, ReadsLikeAtofFromTheFirstNineCharacters) {
  EXPECT_EQ(ui::SlopeFromFieldText(GetParam().text), GetParam().expected);
}

// The cut cases trace the nine-character limit: "0000000019" keeps "000000001", which reads as 1,
// and "1234567890123" keeps "123456789". "0x1A" reads as hexadecimal 26, and "1e999" overflows to
// infinity.
const FieldCase kFields[] = {
    {"Default", "10", 10.0},
    {"BlanksSignExponentAndTrailingText", "  -2.5e1x", -25.0},
    {"PlusSign", "+7", 7.0},
    {"Fraction", "0.5", 0.5},
    {"Empty", "", 0.0},
    {"NoNumber", "garbage", 0.0},
    {"CommaEndsTheNumber", "1,5", 1.0},
    {"NinthCharacterCounts", "000000012", 12.0},
    {"TenthCharacterIsCut", "0000000019", 1.0},
    {"LongNumberIsCut", "1234567890123", 123456789.0},
    {"Hexadecimal", "0x1A", 26.0},
    {"OverflowIsInfinite", "1e999", kPreviewInfinity},
    {"InfinityWord", "-inf", -kPreviewInfinity},
};

INSTANTIATE_TEST_SUITE_P(Texts, SlopeField, ::testing::ValuesIn(kFields), test_support::CaseName());

// NaN is tested apart from the table because NaN never compares equal to itself, so EXPECT_EQ
// could not pass.
TEST(SlopeField, NotANumberWordGivesNaN) {
  EXPECT_TRUE(std::isnan(ui::SlopeFromFieldText("nan")));
}

// --- The default preview --------------------------------------------------

struct PointCase {
  int step;  // i of t = 0.005 i
  PaintPoint expected;
  friend void PrintTo(const PointCase& c, std::ostream* out) { *out << "step " << c.step; }
};

class SlopeCurvePoint : public ::testing::TestWithParam<PointCase> {};

// Steps count from 1 while the curve vector counts from 0, hence the step - 1 index. Step i ends
// at x = 10 + i.
TEST_P(SlopeCurvePoint, LiesWhereTheWorkedExampleSays) {
  RecordingPaintContext context;
  const auto curve = CurveOf("10", context);
  ASSERT_THAT(curve, SizeIs(kCurvePoints));
  EXPECT_EQ(curve[static_cast<std::size_t>(GetParam().step - 1)].to, GetParam().expected);
}

// Pairs of steps equally far from step 100 have y values that sum to 221 (210 + 11, 196 + 25, 157
// + 64), so the expected curve is point-symmetric about the middle of the box.
const PointCase kPreviewPoints[] = {
    {1, {11, 210}},   {50, {60, 196}},  {80, {90, 157}},
    {120, {130, 64}}, {150, {160, 25}}, {199, {209, 11}},
};

INSTANTIATE_TEST_SUITE_P(Worked, SlopeCurvePoint, ::testing::ValuesIn(kPreviewPoints),
                         [](const auto& test) { return "Step" + std::to_string(test.param.step); });

TEST(SlopePreview, CurveStartsInTheBottomLeftCornerAndStepsOnePixel) {
  RecordingPaintContext context;
  const auto curve = CurveOf("10", context);
  ASSERT_THAT(curve, SizeIs(kCurvePoints));
  // The first line starts at the bottom-left corner of the box, and each line ends one pixel right
  // of the one before.
  EXPECT_EQ(curve.front().from, (PaintPoint{10, 210}));
  for (std::size_t k = 0; k < curve.size(); ++k) {
    EXPECT_EQ(curve[k].to.x, 11 + static_cast<int>(k));
  }
}

TEST(SlopePreview, GridIsDottedEveryTwentyPixels) {
  RecordingPaintContext context;
  ui::SlopePreview(context, "10");
  std::vector<LineToOp> expected;
  // Nine dotted verticals at x = 30 to 190 and ten horizontals at y = 10 to 190 make 19 grid
  // lines. The horizontal at y = 10 also lies along the top edge, which the frame leaves out.
  for (int x = 30; x <= 190; x += 20) expected.push_back({{x, 210}, {x, 10}, 0});
  for (int y = 10; y <= 190; y += 20) expected.push_back({{10, y}, {210, y}, 0});
  auto grid = LinesIn(context, kPreviewGrid);
  ASSERT_THAT(grid, SizeIs(19));
  EXPECT_EQ(context.PenOf(grid[0].pen)->style, PenStyle::kDot);
  // Pen handles are zeroed before comparing because the expected lines carry none. The dot style
  // is checked once, on the first line.
  for (LineToOp& line : grid) line.pen = 0;
  EXPECT_THAT(grid, ElementsAreArray(expected));
}

TEST(SlopePreview, FrameHasThreeSolidSides) {
  RecordingPaintContext context;
  ui::SlopePreview(context, "10");
  const auto frame = LinesIn(context, kPreviewFrame);
  ASSERT_THAT(frame, SizeIs(3));
  const platform::DrawingObject pen = frame[0].pen;
  EXPECT_EQ(context.PenOf(pen)->style, PenStyle::kSolid);
  // The frame is one path with one pen: down the left side, along the bottom, then back up the
  // right side.
  EXPECT_THAT(frame,
              ElementsAre(LineToOp{{10, 10}, {10, 210}, pen}, LineToOp{{10, 210}, {210, 210}, pen},
                          LineToOp{{210, 210}, {210, 10}, pen}));
}

TEST(SlopePreview, ReleasesItsThreePensAtTheEndWithTheOriginalPenBack) {
  RecordingPaintContext context;
  ui::SlopePreview(context, "10");
  // Pens are created in the order grid, frame, curve. The last three recorded operations delete
  // them in that same order, and the test relies on Problems to report anything else amiss in the
  // sequence.
  EXPECT_THAT(PenColours(context), ElementsAre(kPreviewGrid, kPreviewFrame, kCurve));
  std::vector<platform::DrawingObject> made;
  for (const CreatePenOp& pen : context.OpsOf<CreatePenOp>()) made.push_back(pen.result);
  const auto& ops = context.Ops();
  ASSERT_GE(ops.size(), 3u);
  EXPECT_THAT(std::vector(ops.end() - 3, ops.end()),
              ElementsAre(platform::PaintOp(DeleteObjectOp{made[0]}),
                          platform::PaintOp(DeleteObjectOp{made[1]}),
                          platform::PaintOp(DeleteObjectOp{made[2]})));
  EXPECT_THAT(context.Problems(), IsEmpty());
}

// --- Slopes without a shape -----------------------------------------------

class SlopeWithoutShape : public ::testing::TestWithParam<std::string_view> {};

TEST_P(SlopeWithoutShape, DrawsGridFrameAndAFlatLineThroughTheMiddle) {
  RecordingPaintContext context;
  const auto curve = CurveOf(GetParam(), context);
  // A slope with no shape gives a single line instead of 199 samples.
  ASSERT_THAT(curve, SizeIs(1));
  EXPECT_EQ(curve[0].from, (PaintPoint{10, 110}));
  EXPECT_EQ(curve[0].to, (PaintPoint{209, 110}));
  EXPECT_THAT(LinesIn(context, kPreviewGrid), SizeIs(19));
  EXPECT_THAT(LinesIn(context, kPreviewFrame), SizeIs(3));
  EXPECT_THAT(context.Problems(), IsEmpty());
}

// These texts read as 0 or -0, as NaN, or as a value too small to bend the curve: 1e-400
// underflows to 0, and 1e-17 is tested too. Each gives a line across the middle at y = 110.
INSTANTIATE_TEST_SUITE_P(Texts, SlopeWithoutShape,
                         ::testing::Values("0", "", "garbage", "-0", "nan", "1e-400", "1e-17"));

// --- Steep slopes ---------------------------------------------------------

TEST(SlopePreview, LargeSlopeDrawsAStep) {
  RecordingPaintContext context;
  const auto curve = CurveOf("1000000", context);
  ASSERT_THAT(curve, SizeIs(kCurvePoints));
  for (const LineToOp& line : curve) {
    const int i = line.to.x - 10;
    // With slope 1e6, the curve saturates. Samples with i < 100 sit on the bottom edge, i = 100 (t
    // = 0.5) lands at mid-height 110, and the rest sit on the top edge.
    const int expected = i < 100 ? 210 : (i == 100 ? 110 : 10);
    EXPECT_EQ(line.to.y, expected) << line;
  }
}

// An infinite slope makes the middle sample 0 x infinity: that point is left
// out and the curve resumes one pixel later with a move.
TEST(SlopePreview, InfiniteSlopeLeavesOutTheUndefinedMiddlePoint) {
  RecordingPaintContext context;
  const auto curve = CurveOf("1e999", context);
  // The sample at x = 110 is dropped, and x = 111 is reached by a move instead of a line, which
  // leaves two lines fewer than 199.
  EXPECT_THAT(curve, SizeIs(kCurvePoints - 2));
  for (const LineToOp& line : curve) {
    EXPECT_NE(line.to.x, 110) << line;
    EXPECT_NE(line.to.x, 111) << line;
  }
  EXPECT_EQ(context.OpsOf<MoveToOp>().back().to, (PaintPoint{111, 10}));
  EXPECT_THAT(context.Problems(), IsEmpty());
}

// --- Failures -------------------------------------------------------------

class SlopePenFailure : public ::testing::TestWithParam<int> {};

// Pens are made in this order: grid, frame, curve.
TEST_P(SlopePenFailure, EndsThePaintCleanly) {
  RecordingPaintContext context;
  // Range(1, 4) makes the first, second or third pen creation fail.
  context.FailCreatePenAt(GetParam());
  ui::SlopePreview(context, "10");
  EXPECT_THAT(context.Problems(), IsEmpty());
  // Creation stops at the failing pen, so exactly GetParam() creations are recorded, the last of
  // them being the failure.
  EXPECT_THAT(context.OpsOf<CreatePenOp>(), SizeIs(GetParam()));
  const auto& ops = context.Ops();
  const std::size_t failed = ui_test::LastIndexOf<CreatePenOp>(context);
  // Everything recorded after the failed creation must be a select or a delete, which restore or
  // release what was made before it.
  for (std::size_t i = failed + 1; i < ops.size(); ++i) {
    const bool cleanUp = std::holds_alternative<platform::SelectObjectOp>(ops[i]) ||
                         std::holds_alternative<DeleteObjectOp>(ops[i]);
    EXPECT_TRUE(cleanUp) << "drew after the failure: " << ops[i];
  }
}

INSTANTIATE_TEST_SUITE_P(EachPen, SlopePenFailure, ::testing::Range(1, 4));

}  // namespace
