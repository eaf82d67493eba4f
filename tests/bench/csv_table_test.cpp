/*
 * Feeds hand-made benchmark runs to a CSV reporter and looks up one flag, without running any
 * benchmark. The first test reports three runs in three separate calls, finalizes the table,
 * splits the written text back into cells and finds them by the names in the header row. The
 * second walks a list of cases that pair an environment value with an argument list, and sets the
 * process environment anew for each.
 */
#include "csv_table.h"

#include <gmock/gmock.h>

#include <sstream>

namespace {

using Run = benchmark::BenchmarkReporter::Run;

// Ten iterations over 0.02 accumulated seconds make 2 ms for each iteration in the chosen unit.
Run measured(const char* name, benchmark::UserCounters counters) {
    Run run;
    run.run_name.function_name = name;
    run.iterations = 10;
    run.real_accumulated_time = run.cpu_accumulated_time = 0.02;
    run.time_unit = benchmark::kMillisecond;
    run.counters = std::move(counters);
    return run;
}

// Splits at every comma and knows nothing of quoting, so a quoted cell that holds a comma would
// count as two. "a,b," gives three cells, the last one empty.
std::vector<std::vector<std::string>> cellsOf(const std::string& table) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        rows.emplace_back();
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) rows.back().push_back(cell);
        // A row that ends on an empty cell leaves no last piece to read.
        if (line.ends_with(',')) rows.back().emplace_back();
    }
    return rows;
}

TEST(CsvTable, BenchmarksWithOtherCountersShareOneHeader) {
    // The order of the dispose lines: none, then counters the first did not report, then another counter alone.
    std::ostringstream out;
    CsvTable table;
    table.SetOutputStream(&out);
    table.ReportRuns({measured("dispose_2000", {})});
    table.ReportRuns({measured("dispose_floor_2000", {{"block_bytes", 584}, {"pictures", 0.5}})});
    table.ReportRuns({measured("amf_decode_2mb", {{"free_share", 0.25}})});
    table.Finalize();

    const auto rows = cellsOf(out.str());
    ASSERT_EQ(rows.size(), 4u);
    const auto& header = rows[0];
    // A missing name gives the header's size, which is no valid index, so the assertions below
    // have to stop the test before any cell is read by it.
    const auto column = [&](const std::string& name) {
        return std::find(header.begin(), header.end(), name) - header.begin();
    };
    ASSERT_LT(column("block_bytes"), std::ssize(header));
    ASSERT_LT(column("free_share"), std::ssize(header));
    ASSERT_LT(column("pictures"), std::ssize(header));
    for (const auto& row : rows) EXPECT_EQ(row.size(), header.size()) << out.str();
    EXPECT_EQ(rows[1][column("block_bytes")], "");
    EXPECT_EQ(rows[2][column("block_bytes")], "584");
    EXPECT_EQ(rows[2][column("free_share")], "");
    EXPECT_EQ(rows[3][column("free_share")], "0.25");
    EXPECT_THAT(rows[2][0], testing::HasSubstr("dispose_floor_2000"));
}

TEST(CsvTable, FlagsAreReadFromTheArgumentsOverTheEnvironment) {
    struct Case {
        const char* environment;
        std::vector<const char*> arguments;
        const char* expected;
    };
    // Of two equal flags the later one wins. A name that merely resembles the wanted one, by a
    // word inside it or a letter after it, counts as absent.
    const Case cases[] = {
        {nullptr, {"bench"}, ""},
        {nullptr, {"bench", "--benchmark_format=csv"}, "csv"},
        {nullptr, {"bench", "--benchmark_format=json", "--benchmark_format=csv"}, "csv"},
        {nullptr, {"bench", "--benchmark_out_format=csv", "--benchmark_formats=csv"}, ""},
        {"csv", {"bench"}, "csv"},
        {"csv", {"bench", "--benchmark_format=console"}, "console"},
    };
    for (const Case& each : cases) {
        if (each.environment) {
            setenv("BENCHMARK_FORMAT", each.environment, 1);
        } else {
            // Without this a value left by an earlier case, or by the shell that started the
            // tests, would answer for the cases that expect none.
            unsetenv("BENCHMARK_FORMAT");
        }
        EXPECT_EQ(benchmarkFlag(static_cast<int>(each.arguments.size()), each.arguments.data(), "benchmark_format"),
                  each.expected)
            << each.arguments.back();
    }
    unsetenv("BENCHMARK_FORMAT");
}

}  // namespace
