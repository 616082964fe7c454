/*
 * Computes every setting's parameter values once and later writes them into typed column blocks.
 * The constructor splits the table's indices into whole and real lists and stores each setting's
 * values as doubles in table order. Fill copies one setting's values into a range of rows of every
 * column.
 */
#include "python/parameter_columns.h"

#include <algorithm>

#include "python/zeroed_block.h"
#include "run_description/parameter_table.h"

namespace pymodule {

ParameterColumns::ParameterColumns(const std::vector<model::RunArguments>& settings) {
  const auto table = run::ParameterTable();
  for (std::size_t p = 0; p < table.size(); ++p)
    (table[p].type == run::ValueType::kReal ? real_ : whole_).push_back(p);
  // values_ holds settings.size() times table.size() doubles, one table-length stretch per
  // setting.
  values_.reserve(settings.size() * table.size());
  for (const model::RunArguments& setting : settings) {
    for (const run::ParameterRow& entry : table)
      values_.push_back(run::ParameterValue(entry, setting));
  }
}

void ParameterColumns::Fill(std::size_t setting, std::int32_t* whole, double* real,
                            std::size_t rows, std::size_t first, std::size_t count) const {
  // Every parameter went into exactly one list, so the two sizes add up to the table's size and
  // give the stride. For example, with 29 parameters, setting 2 starts at value 58.
  const double* values = values_.data() + setting * (whole_.size() + real_.size());
  for (std::size_t w = 0; w < whole_.size(); ++w)
    FillColumn(whole + w * rows + first, count, static_cast<std::int32_t>(values[whole_[w]]));
  for (std::size_t r = 0; r < real_.size(); ++r)
    FillColumn(real + r * rows + first, count, values[real_[r]]);
}

}  // namespace pymodule
