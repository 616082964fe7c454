#include "model/random_source.h"

namespace model {

void CRandomSource::Seed(std::int32_t seed) {
  // A multiple of the modulus would leave the generator stuck at 0, so it
  // starts like seed 0 does.
  state = (seed % kModulus == 0) ? 1 : seed;
  for (int j = kTableSize + kWarmUpSteps - 1; j >= 0; --j) {
    SeedStep();
    if (j < kTableSize) shuffleTable[j] = state;
  }
  lastOutput = shuffleTable[0];
  hasSpareGaussian = 0;
}

}  // namespace model
