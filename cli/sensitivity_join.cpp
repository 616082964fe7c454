/*
 * Rebuilds a design's measurements from the part files written by sharded sensitivity runs. Each
 * file must begin with exactly the head text the design produces. After the head it must hold, in
 * order, one line per run of each record assigned to it. Records go to the parts in turn by unit:
 * record r is read from part (r / RecordsPerUnit) modulo the number of parts. Each run line must
 * begin with the expected text and end in a measure written in its round-trip form. Each record's
 * value is the mean of its runs. A missing line or a leftover line is refused and the file is
 * named.
 */
#include "cli/sensitivity_join.h"

#include <fstream>
#include <memory>

#include "batch/sensitivity_output.h"
#include "run_description/number_text.h"

namespace cli {
namespace {

// One part, read a line at a time.
class SensitivityPartReader {
 public:
  explicit SensitivityPartReader(const std::string& path)
      : path_(path), in_(path, std::ios::binary) {}

  bool Opened() const { return in_.is_open(); }
  // lineNumber_ counts the lines read so far, so Fault names the last line returned.
  bool Next(std::string& line) {
    if (!std::getline(in_, line)) return false;
    ++lineNumber_;
    return true;
  }
  std::string Fault(const std::string& what) const {
    return path_ + ": line " + std::to_string(lineNumber_) + " " + what;
  }
  // This is for faults found past the last line, where no line number applies.
  std::string FaultAtEnd(const std::string& what) const { return path_ + ": " + what; }

 private:
  std::string path_;
  std::ifstream in_;
  std::uint64_t lineNumber_ = 0;
};

constexpr std::string_view kNotOfThisCommand = "is not what this command writes there";

std::string CheckHead(SensitivityPartReader& part, const std::string& head) {
  std::string line;
  std::size_t start = 0;
  while (start < head.size()) {
    // Each piece of head up to the next newline must equal the next line of the file. The first
    // piece is the command line, and the rest form the header.
    const std::size_t end = head.find('\n', start);
    if (!part.Next(line)) return part.FaultAtEnd("ends before its header");
    if (line != head.substr(start, end - start)) {
      return part.Fault("is not the line this command writes (" +
                        std::string(start == 0 ? "the command" : "the header") +
                        "): a part of another analysis?");
    }
    start = end + 1;
  }
  return {};
}

// The measure after the expected start of a run's line, in its exact text.
std::string ReadRun(SensitivityPartReader& part, const std::string& start, double& measure) {
  std::string line;
  if (!part.Next(line)) return part.FaultAtEnd("ends before all of its runs");
  if (line.compare(0, start.size(), start) != 0) {
    return part.Fault(std::string(kNotOfThisCommand) + ": expected it to begin " +
                      run::Quoted(start));
  }
  const std::string_view text = std::string_view(line).substr(start.size());
  const run::ParsedReal parsed = run::ParseReal(text);
  // The accepted text must be exactly what FormatRoundTrip gives for the parsed value. Any other
  // way of writing the number is refused.
  if (!parsed.value || run::FormatRoundTrip(*parsed.value) != text) {
    return part.Fault("holds a measure " + run::Quoted(text) +
                      " that is not a number in its shortest exact text");
  }
  measure = *parsed.value;
  return {};
}

}  // namespace

std::string ReadSensitivityParts(const std::vector<std::string>& parts,
                                 const batch::SensitivityPlan& plan,
                                 const batch::SensitivityDesign& design,
                                 batch::MeasuredDesign& measured) {
  std::vector<std::unique_ptr<SensitivityPartReader>> readers;
  const std::string head = batch::DesignTableHead(plan, design);
  for (const std::string& path : parts) {
    readers.push_back(std::make_unique<SensitivityPartReader>(path));
    // Files are opened and their heads checked in argument order, and the first fault stops the
    // join.
    if (!readers.back()->Opened()) return path + ": cannot be read";
    if (std::string fault = CheckHead(*readers.back(), head); !fault.empty()) return fault;
  }
  const std::uint64_t runs = design.RunsPerRecord();
  // Both arrays are sized before reading. A run's measure sits at record × runsPerRecord + run.
  measured.runs.assign(design.RecordCount() * runs, 0.0);
  measured.records.assign(design.RecordCount(), 0.0);
  std::string start;
  for (std::uint64_t record = 0; record < design.RecordCount(); ++record) {
    // For example, with three records per unit and two parts, records 0–2 come from part 0, 3–5
    // from part 1 and 6–8 from part 0 again. Each part is read straight through, in record order.
    SensitivityPartReader& part = *readers[(record / design.RecordsPerUnit()) % readers.size()];
    const model::RunArguments arguments = design.Arguments(record);
    double sum = 0.0;
    for (std::uint64_t run = 0; run < runs; ++run) {
      start.clear();
      // The start text is rebuilt for every run from the design's arguments, the record and the
      // run. A line from another record or run therefore fails the prefix test.
      batch::AppendDesignRunStart(start, design, arguments, record, run);
      double& measure = measured.runs[record * runs + run];
      if (std::string fault = ReadRun(part, start, measure); !fault.empty()) return fault;
      sum += measure;
    }
    measured.records[record] = sum / static_cast<double>(runs);
  }
  std::string extra;
  for (const auto& reader : readers) {
    // Any line still left in a part after every record has been read means the part holds more
    // than this design assigns to it.
    if (reader->Next(extra)) return reader->Fault("is more than this command's part holds");
  }
  return {};
}

}  // namespace cli
