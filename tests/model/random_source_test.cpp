/*
 * These tests pin CRandomSource to exact values. They cover the shuffle table seeded from 1, the
 * first uniforms and Gaussian deviates, the seeds that collapse to seed 1, and the behaviour of
 * negative seeds. A plain Schrage implementation must match the generator draw for draw over
 * 100000 draws per seed. Draws must stay inside the open interval, raw values above the threshold
 * must be capped, and Seed must throw away the spare Gaussian. Several tests read and write the
 * public fields shuffleTable, lastOutput and hasSpareGaussian directly, so the generator's
 * internal state is fixed as well as its output.
 */
#include "model/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace model {
namespace {

// A fresh source per call lets two calls with the same seed be compared stream against stream.
std::vector<double> Uniforms(std::int32_t seed, int count) {
  CRandomSource source(seed);
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(source.Uniform());
  return values;
}

TEST(RandomSource, SeedOneFillsTheShuffleTable) {
  CRandomSource source(1);
  EXPECT_EQ(source.shuffleTable[0], 784558821);
  EXPECT_EQ(source.shuffleTable[1], 2128236579);
  EXPECT_EQ(source.shuffleTable[2], 1624379149);
  EXPECT_EQ(source.shuffleTable[3], 1358580979);
  // After seeding, lastOutput equals shuffleTable[0].
  EXPECT_EQ(source.lastOutput, 784558821);
  EXPECT_EQ(source.hasSpareGaussian, 0);
}

TEST(RandomSource, FirstUniformsAfterSeedOne) {
  struct Expected {
    double value;
    std::int32_t lastOutput;
  };
  // The third draw returns 1624379149, which seed 1 placed in shuffleTable[2]. A draw hands out a
  // table entry chosen from the previous output.
  const Expected expected[] = {{0.41599935685098144, 893351816},
                               {0.09196489075755929, 197493099},
                               {0.7564104859514211, 1624379149}};
  CRandomSource source(1);
  for (const Expected& e : expected) {
    EXPECT_EQ(source.Uniform(), e.value);
    EXPECT_EQ(source.lastOutput, e.lastOutput);
  }
}

TEST(RandomSource, FirstGaussiansAfterSeedOne) {
  const double expected[] = {-0.836854, -0.172280, 0.187117, 1.615440};
  CRandomSource source(1);
  for (int i = 0; i < 4; ++i) {
    const double g = source.Gaussian();
    // The expected deviates have six decimals, so they are matched only to within 5e-7.
    EXPECT_NEAR(g, expected[i], 5e-7) << "deviate " << i;
    // The second of each pair is handed out from single-precision storage.
    const bool fromSpare = i % 2 == 1;
    // A double survives the round trip through float exactly only if it fits in float. The first
    // deviate of each pair is expected not to fit.
    EXPECT_EQ(static_cast<double>(static_cast<float>(g)) == g, fromSpare) << "deviate " << i;
  }
}

class SeedEquivalence : public ::testing::TestWithParam<std::int32_t> {};

// Seeds that would leave the generator at 0 start like seed 0, which starts like seed 1.
TEST_P(SeedEquivalence, StartsLikeSeedOne) {
  // The first 50 uniforms must match exactly.
  EXPECT_EQ(Uniforms(GetParam(), 50), Uniforms(1, 50));
}

// The test requires 2147483647 and -2147483647 to start exactly like seed 1, just as 0 does.
INSTANTIATE_TEST_SUITE_P(DegenerateSeeds, SeedEquivalence,
                         ::testing::Values(0, 1, 2147483647, -2147483647));

TEST(RandomSource, NegativeSeedsFollowTheGenerator) {
  // -5 steps to 16807 * -5 + 2147483647, a different stream from 5 or 1.
  CRandomSource source(-5);
  CRandomSource reference(1);
  EXPECT_NE(source.shuffleTable[0], reference.shuffleTable[0]);
  for (int i = 0; i < 1000; ++i) {
    const double u = source.Uniform();
    ASSERT_GT(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
  // INT32_MIN has no positive counterpart in int32, and its draws must still stay above 0.
  CRandomSource lowest(INT32_MIN);
  for (int i = 0; i < 1000; ++i) ASSERT_GT(lowest.Uniform(), 0.0);
}

// The generator written out plainly: Schrage's step at every draw, the slot
// taken by signed division.
std::vector<double> SchrageUniforms(std::int32_t seed, int count) {
  // Schrage's step computes multiplier × state modulo kModulus without 32-bit overflow: multiplier
  // × (s mod q) − remainder × (s / q), with kModulus added when the result is negative.
  const auto step = [](std::int32_t s) {
    const std::int32_t k = s / CRandomSource::kSchrageQuotient;
    s = CRandomSource::kMultiplier * (s - k * CRandomSource::kSchrageQuotient) -
        CRandomSource::kSchrageRemainder * k;
    return s < 0 ? s + CRandomSource::kModulus : s;
  };
  // Seeds that are multiples of the modulus start at 1, matching the DegenerateSeeds cases.
  std::int32_t state = seed % CRandomSource::kModulus == 0 ? 1 : seed;
  std::int32_t table[CRandomSource::kTableSize];
  // The loop takes kTableSize + kWarmUpSteps steps and keeps only the last kTableSize states. The
  // table fills from its top index down, so table[0] holds the final state, which is also the
  // first value of last.
  for (int j = CRandomSource::kTableSize + CRandomSource::kWarmUpSteps - 1; j >= 0; --j) {
    state = step(state);
    if (j < CRandomSource::kTableSize) table[j] = state;
  }
  std::int32_t last = table[0];
  std::vector<double> values;
  for (int i = 0; i < count; ++i) {
    state = step(state);
    // The previous output picks the slot. That slot's old entry is handed out, and the new state
    // takes its place.
    const int slot = last / CRandomSource::kSlotDivisor;
    last = table[slot];
    table[slot] = state;
    const double u = last * CRandomSource::kScale;
    // Values above kUpperThreshold are replaced by kCappedValue, so no draw reaches 1.
    values.push_back(u > CRandomSource::kUpperThreshold ? CRandomSource::kCappedValue : u);
  }
  return values;
}

class StepEquivalence : public ::testing::TestWithParam<std::int32_t> {};

// The draws reduce the product by its high bits, not by Schrage's divisions:
// the same numbers from every kind of seed.
TEST_P(StepEquivalence, DrawsAsSchragesStepDoes) {
  constexpr int kDraws = 100000;
  // Doubles are compared with exact equality over 100000 draws, so even one differing bit fails
  // the test.
  EXPECT_EQ(Uniforms(GetParam(), kDraws), SchrageUniforms(GetParam(), kDraws));
}

INSTANTIATE_TEST_SUITE_P(Seeds, StepEquivalence,
                         ::testing::Values(1, 2, 42, 127773, 2147483646, 2147483647, -1, -5,
                                           -127773, -2147483647, INT32_MIN));

TEST(RandomSource, UniformStaysInsideTheOpenInterval) {
  CRandomSource source(12345);
  double largest = 0.0;
  for (int i = 0; i < 200000; ++i) {
    const double u = source.Uniform();
    ASSERT_GT(u, 0.0);
    ASSERT_LT(u, 1.0);
    largest = std::max(largest, u);
  }
  // Across 200000 draws the largest value never exceeds the cap.
  EXPECT_LE(largest, CRandomSource::kCappedValue);
}

TEST(RandomSource, RawValuesAboveTheThresholdAreCapped) {
  CRandomSource source(1);
  // Force the slot that Uniform will read to hold the largest raw value.
  const int slot = source.lastOutput / CRandomSource::kSlotDivisor;
  // The slot the next draw reads now holds the largest raw value, which is above the threshold.
  // The draw must return the capped value instead of the scaled one.
  source.shuffleTable[slot] = CRandomSource::kModulus - 1;
  EXPECT_EQ(source.Uniform(), 0.99999988079071044921875);
}

TEST(RandomSource, ReseedingDiscardsTheSpareDeviate) {
  CRandomSource source(7);
  source.Gaussian();
  // One Gaussian call produces a pair and keeps the second as a spare.
  ASSERT_EQ(source.hasSpareGaussian, 1);
  source.Seed(1);
  CRandomSource fresh(1);
  // Seed must clear the spare. Otherwise this call would return the deviate left over from seed 7.
  EXPECT_EQ(source.Gaussian(), fresh.Gaussian());
}

}  // namespace
}  // namespace model
