/*
 * Maps each record of a list of settings, each run several times, to its arguments and run seed.
 * In the summary layout a record is one setting and its runs are the replicates; otherwise a
 * record is one setting-replicate pair.
 */
#include "batch/settings_design.h"

#include <utility>

#include "batch/seed_derivation.h"

namespace batch {

SettingsDesign::SettingsDesign(std::vector<model::RunArguments> settings, std::uint64_t replicates,
                               std::int32_t baseSeed, SweepLayout layout, SeedScheme seeds)
    : settings_(std::move(settings)),
      replicates_(replicates),
      baseSeed_(baseSeed),
      layout_(layout),
      seeds_(seeds) {}

std::uint64_t SettingsDesign::RecordCount() const {
  // Example: 3 settings with 4 replicates give 3 records of 4 runs in the summary layout, or 12
  // records of 1 run otherwise.
  return layout_ == SweepLayout::kSummary ? settings_.size() : settings_.size() * replicates_;
}

std::uint64_t SettingsDesign::RunsPerRecord() const {
  return layout_ == SweepLayout::kSummary ? replicates_ : 1;
}

std::uint64_t SettingsDesign::SettingOf(std::uint64_t record) const {
  // Records are ordered setting by setting: with 4 replicates, record 7 is setting 1 (7 / 4),
  // replicate 3 (7 % 4).
  return layout_ == SweepLayout::kSummary ? record : record / replicates_;
}

std::uint64_t SettingsDesign::ReplicateOf(std::uint64_t record, std::uint64_t run) const {
  // In the runs layout a record is one run: run is always 0.
  return layout_ == SweepLayout::kSummary ? run : record % replicates_;
}

model::RunArguments SettingsDesign::Arguments(std::uint64_t record) const {
  return settings_[SettingOf(record)];
}

std::int32_t SettingsDesign::Seed(std::uint64_t record, std::uint64_t run) const {
  const std::uint64_t replicate = ReplicateOf(record, run);
  // The same-populations scheme leaves the setting out, so replicate r draws one seed across all
  // settings; the other scheme mixes in the setting index.
  if (seeds_ == SeedScheme::kSamePopulations) return DeriveSharedRunSeed(baseSeed_, replicate);
  return DeriveRunSeed(baseSeed_, SettingOf(record), replicate);
}

}  // namespace batch
