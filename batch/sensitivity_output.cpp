/*
 * Formats sensitivity results and design runs as CSV or JSON text. One template, Table, writes
 * both Sobol and Morris result tables: each column pairs a name with a pointer to a member of the
 * row, so each row type needs only its column list. ResultTable chooses the estimator from
 * plan.method and casts the design to match. DesignCsv writes the command line and header, then
 * one line per run for each record of the shard.
 */
#include "batch/sensitivity_output.h"

#include "batch/unit_shard_design.h"
#include "run_description/number_text.h"
#include "run_description/output_text.h"
#include "run_description/parameter_table.h"

namespace batch {
namespace {

void AppendNumber(std::string& text, double value, TableFormat format) {
  if (format == TableFormat::kJson) {
    // JSON and CSV differ only in number text; see the header for each format's digits.
    run::AppendJsonNumber(text, value);
  } else {
    run::AppendRoundTrip(text, value);
  }
}

// The rows of a results table, each a name, a range (none for the draw) and
// its statistics.
template <typename Row, std::size_t N>
std::string Table(const SensitivityPlan& plan, std::span<const Row> rows,
                  const ResultColumn<Row> (&columns)[N], TableFormat format) {
  const std::vector<Factor>& factors = plan.context.factors;
  const std::string command = SensitivityCommand(plan);
  std::string text;
  if (format == TableFormat::kCsv) {
    text.append("# ").append(command).append("\nfactor,lower,upper");
    for (const ResultColumn<Row>& column : columns) text.append(",").append(column.name);
    text += '\n';
  } else {
    // The command holds no quote or backslash: option names and numbers.
    text.append("{\"command\":\"").append(command).append("\",\"factors\":[");
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Rows beyond the factors are the draw's row, which only Sobol results have. It has a name but
    // no range.
    const bool draw = r >= factors.size();
    const std::string name =
        draw ? std::string(kDrawFactorName) : std::string(FactorName(factors[r]));
    if (format == TableFormat::kCsv) {
      text.append(name).append(",");
      if (!draw) {
        run::AppendRoundTrip(text, factors[r].lower);
        text += ',';
        run::AppendRoundTrip(text, factors[r].upper);
      } else {
        // The draw row leaves lower and upper empty, so its line starts "seed,," and keeps the
        // header's column count.
        text += ',';
      }
      for (const ResultColumn<Row>& column : columns) {
        text += ',';
        AppendNumber(text, rows[r].*column.member, format);
      }
      text += '\n';
      continue;
    }
    // In JSON a comma goes before every object except the first, which avoids a trailing comma
    // before the closing "]}".
    if (r > 0) text += ',';
    text.append("{\"factor\":\"").append(name).append("\"");
    if (!draw) {
      text.append(",\"lower\":");
      run::AppendJsonNumber(text, factors[r].lower);
      text.append(",\"upper\":");
      run::AppendJsonNumber(text, factors[r].upper);
    }
    for (const ResultColumn<Row>& column : columns) {
      text.append(",\"").append(column.name).append("\":");
      AppendNumber(text, rows[r].*column.member, format);
    }
    text += '}';
  }
  if (format == TableFormat::kJson) text += "]}\n";
  return text;
}

}  // namespace

std::string SobolTable(const SensitivityPlan& plan, std::span<const SobolIndex> indices,
                       TableFormat format) {
  return Table(plan, indices, kSobolColumns, format);
}

std::string MorrisTable(const SensitivityPlan& plan, std::span<const MorrisEffect> effects,
                        TableFormat format) {
  return Table(plan, effects, kMorrisColumns, format);
}

std::string ResultTable(const SensitivityPlan& plan, const SensitivityDesign& design,
                        std::span<const double> records, TableFormat format) {
  if (plan.method == SensitivityMethod::kSobol) {
    // This cast holds only while the design was built from the same plan's method, as
    // MakeSensitivityDesign does.
    const auto& sobol = static_cast<const SobolModelDesign&>(design);
    return SobolTable(plan, SobolIndicesOf(sobol, records, plan.resamples, plan.level), format);
  }
  const auto& morris = static_cast<const MorrisModelDesign&>(design);
  return MorrisTable(plan, EstimateMorrisEffects(morris.Trajectories(), records), format);
}

std::string DesignTableHead(const SensitivityPlan& plan, const SensitivityDesign& design) {
  std::string text = "# " + SensitivityCommand(plan) + '\n';
  text.append(design.PlaceColumns()).append(",replicate");
  for (const Factor& factor : design.Context().factors) {
    text.append(",").append(FactorName(factor));
  }
  text.append(",seed,measure\n");
  return text;
}

void AppendDesignRunStart(std::string& text, const SensitivityDesign& design,
                          const model::RunArguments& arguments, std::uint64_t record,
                          std::uint64_t run) {
  design.AppendPlace(text, record);
  text += ',';
  run::AppendInteger(text, run);
  for (const Factor& factor : design.Context().factors) {
    text += ',';
    // A factor's value is read back from the record's arguments through its parameter table row,
    // so it is the value the run actually used.
    run::AppendRoundTrip(text,
                         run::ParameterValue(run::ParameterTable()[factor.parameter], arguments));
  }
  text += ',';
  run::AppendInteger(text, design.Seed(record, run));
  text += ',';
}

std::string DesignCsv(const SensitivityPlan& plan, const SensitivityDesign& design,
                      const MeasuredDesign& measured, Shard shard) {
  const UnitShardDesign part(design, shard);
  std::string text = DesignTableHead(plan, design);
  const std::uint64_t runs = design.RunsPerRecord();
  for (std::uint64_t local = 0; local < part.RecordCount(); ++local) {
    const std::uint64_t record = part.WholeRecord(local);
    const model::RunArguments arguments = design.Arguments(record);
    for (std::uint64_t run = 0; run < runs; ++run) {
      AppendDesignRunStart(text, design, arguments, record, run);
      // measured.runs counts from the shard's first record. With 4 runs per record, local record 2
      // run 1 reads index 9.
      run::AppendRoundTrip(text, measured.runs[local * runs + run]);
      text += '\n';
    }
  }
  return text;
}

}  // namespace batch
