#include "csv_table.h"

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <set>

namespace {

/// Quoted, with quotes inside doubled, when the text could be taken for more than one cell.
std::string cell(std::string_view text) {
    if (text.find_first_of(",\"\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char letter : text) {
        if (letter == '"') quoted += '"';
        quoted += letter;
    }
    return quoted + '"';
}

}  // namespace

bool CsvTable::ReportContext(const Context& context) {
    // The library points both streams at the file when there is one, which then holds the table alone.
    if (&GetErrorStream() != &GetOutputStream()) PrintBasicContext(&GetErrorStream(), context);
    return true;
}

void CsvTable::ReportRuns(const std::vector<Run>& runs) {
    mRuns.insert(mRuns.end(), runs.begin(), runs.end());
}

void CsvTable::Finalize() {
    std::set<std::string> counters;
    for (const Run& run : mRuns) {
        for (const auto& [name, counter] : run.counters) counters.insert(name);
    }
    std::ostream& out = GetOutputStream();
    out << "name,iterations,real_time,cpu_time,time_unit,label,error";
    for (const std::string& name : counters) out << ',' << cell(name);
    out << '\n';
    for (const Run& run : mRuns) {
        out << cell(run.benchmark_name()) << ',';
        // A line of the complexity's fit counts no iterations and has no unit of time.
        const bool fitted = run.report_big_o || run.report_rms;
        if (!fitted) out << run.iterations;
        out << ',' << run.GetAdjustedRealTime() << ',' << run.GetAdjustedCPUTime() << ',';
        if (!fitted) out << benchmark::GetTimeUnitString(run.time_unit);
        out << ',' << cell(run.report_label) << ',' << (run.error_occurred ? cell(run.error_message) : "");
        for (const std::string& name : counters) {
            out << ',';
            if (const auto found = run.counters.find(name); found != run.counters.end()) out << found->second.value;
        }
        out << '\n';
    }
    out.flush();
    mRuns.clear();
}

std::string benchmarkFlag(int argc, const char* const* argv, std::string_view flag) {
    std::string variable(flag);
    for (char& letter : variable) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    const char* fromEnvironment = std::getenv(variable.c_str());
    std::string value = fromEnvironment ? fromEnvironment : "";
    const std::string prefix = "--" + std::string(flag) + "=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(prefix)) value = argument.substr(prefix.size());
    }
    return value;
}
