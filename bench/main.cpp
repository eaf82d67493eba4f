#include <benchmark/benchmark.h>

#include "csv_table.h"

int main(int argc, char** argv) {
    const bool csvShown = benchmarkFlag(argc, argv, "benchmark_format") == "csv";
    // The library refuses a reporter for the file unless a file is named.
    const bool csvWritten = benchmarkFlag(argc, argv, "benchmark_out_format") == "csv" &&
                            !benchmarkFlag(argc, argv, "benchmark_out").empty();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CsvTable shown;
    CsvTable written;
    benchmark::RunSpecifiedBenchmarks(csvShown ? &shown : nullptr, csvWritten ? &written : nullptr);
    benchmark::Shutdown();
    return 0;
}
