#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

/// An SQLite file whose columns all hold bytes. A finished statement survives the death of the process.
class Sqlite {
public:
    struct Error : std::runtime_error {
        Error(const std::string& message, bool isDamage) : std::runtime_error(message), damaged(isDamage) {}
        /// The file is no sound database, as against being locked, full or out of reach.
        bool damaged;
    };
    using Row = std::vector<std::string>;

    /// Makes the file when there is none. Everything here throws `Sqlite::Error`.
    explicit Sqlite(const std::string& path);

    /// Runs one statement, with an argument for each "?", and returns its rows.
    std::vector<Row> run(const char* statement, std::initializer_list<std::string_view> arguments = {});

private:
    void check(int outcome) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> mHandle;
};
