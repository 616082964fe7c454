#pragma once

#include <cstdint>

#include "model/math_calls.h"

namespace model {

// Minimal-standard congruential generator (multiplier 16807, modulus 2^31 - 1,
// Schrage's factorisation) behind a 32-entry Bays-Durham shuffle, with polar
// Box-Muller normal deviates. Some intermediates are single precision on purpose:
// the sequences must match the published ones bit for bit.
class CRandomSource {
 public:
  static constexpr std::int32_t kMultiplier = 16807;
  static constexpr std::int32_t kModulus = 2147483647;
  static constexpr std::int32_t kSchrageQuotient = 127773;  // kModulus / kMultiplier
  static constexpr std::int32_t kSchrageRemainder = 2836;   // kModulus % kMultiplier
  static constexpr int kTableSize = 32;
  static constexpr int kWarmUpSteps = 8;
  static constexpr std::int32_t kSlotDivisor = 67108864;  // 1 + (kModulus - 1) / kTableSize
  static constexpr double kScale = 1.0 / 2147483647.0;
  static constexpr double kUpperThreshold = 0.99999988;
  static constexpr double kCappedValue = 0.99999988079071044921875;  // 1 - 2^-23

  explicit CRandomSource(std::int32_t seed) { Seed(seed); }

  void Seed(std::int32_t seed);
  // Defined here, not in the source: every normal deviate takes two or more,
  // and a call each would cost about as much as the arithmetic.
  double Uniform() {
    Step();
    // Every value drawn lies in [1, kModulus - 1], so the slot is a shift.
    const auto slot = static_cast<std::uint32_t>(lastOutput) / kSlotDivisor;
    lastOutput = shuffleTable[slot];
    shuffleTable[slot] = state;
    const double u = lastOutput * kScale;
    return u > kUpperThreshold ? kCappedValue : u;
  }
  template <class Math = StandardMath>
  double Gaussian();

  std::int32_t state;
  std::int32_t lastOutput;
  std::int32_t shuffleTable[kTableSize];
  std::int32_t hasSpareGaussian;
  float spareGaussian;

 private:
  // (kMultiplier * state) mod kModulus without overflowing 32 bits, for any
  // seed, negative ones too; the result lies in [0, kModulus - 1].
  void SeedStep() {
    const std::int32_t k = state / kSchrageQuotient;
    state = kMultiplier * (state - k * kSchrageQuotient) - kSchrageRemainder * k;
    if (state < 0) state += kModulus;
  }
  // The same residue for a seeded state, which lies in [1, kModulus - 1]: the
  // product fits 46 bits, and as 2^31 leaves 1 modulo kModulus, its high bits
  // add to its low 31. One multiply where Schrage's step takes a division and
  // three, and every uniform waits on the one before it.
  void Step() {
    const std::uint64_t product = std::uint64_t{kMultiplier} * static_cast<std::uint32_t>(state);
    std::uint64_t residue = (product & std::uint64_t{kModulus}) + (product >> 31);
    if (residue >= std::uint64_t{kModulus}) residue -= kModulus;
    state = static_cast<std::int32_t>(residue);
  }
};

template <class Math>
double CRandomSource::Gaussian() {
  if (hasSpareGaussian == 1) {
    hasSpareGaussian = 0;
    return spareGaussian;
  }
  float x;
  float y;
  float sf;
  for (;;) {
    x = static_cast<float>(2.0 * Uniform() - 1.0);
    const double yd = 2.0 * Uniform() - 1.0;
    y = static_cast<float>(yd);
    const double s = yd * y + static_cast<double>(x) * x;
    sf = static_cast<float>(s);
    if (s < 1.0 && sf != 0.0f) break;
  }
  const double f = Math::Sqrt(-2.0 * Math::Log(static_cast<double>(sf)) / sf);
  spareGaussian = static_cast<float>(x * f);
  hasSpareGaussian = 1;
  return y * f;
}

}  // namespace model
