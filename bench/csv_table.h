#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

/// The measurements as one CSV table, whose columns hold every counter that any benchmark reports.
///
/// The library's own CSV output takes its columns from the first benchmark, and stops the program at the first that
/// reports a counter outside them, such as `block_bytes` of the dispose floors after `dispose_2000`, which has none.
/// This one keeps the rows until every benchmark has run and writes them under one header, leaving a counter's cell
/// empty in the rows that lack it. The columns are the name, `iterations`, `real_time`, `cpu_time`, `time_unit`,
/// `label`, `error`, then the counters by name.
class CsvTable : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<Run> mRuns;
};

/// The value of one of the library's flags, `--benchmark_format=csv`, or of its variable in the environment
/// (`BENCHMARK_FORMAT`) when the arguments do not give it; empty when neither does. Read before the library takes its
/// flags out of the arguments.
std::string benchmarkFlag(int argc, const char* const* argv, std::string_view flag);
