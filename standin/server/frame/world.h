#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"

namespace standin {

/// The start of the UTC day of an instant.
double startOfDay(double epochMs);
/// Simplified Chinese as traditional; anything else stays as it is.
std::string toTraditional(const std::string& text);

/// The tables, texts and pages of a world folder; docs/standin.md gives the layout.
class World {
public:
    /// Throws when a file cannot be parsed.
    World(std::string folder, bool english, bool traditional, double nowMs);

    const Value& tables() const { return mTables; }
    /// The tables that a client gets, in its language.
    const Value& clientTables(std::string_view language);

    const std::string& version() const { return mVersion; }
    void setVersion(std::string version) { mVersion = std::move(version); }
    /// Names the chat server in `client_config.chat_server`, for every zone, and makes the tables' version anew.
    void placeChatServer(int port);

    /// The page at a path of the server.
    std::optional<std::string> page(std::string_view path) const;

    /// Runs the checks. Each line names a file and a key.
    std::vector<std::string> problems() const;

private:
    class Check;

    void readTables(const std::string& file);
    void readTexts(const std::string& file);
    /// Replaces the notations for two-language texts and relative dates.
    Value resolved(const Value& written) const;
    void merge(const Value& target, const Value& addition, const std::string& path, const std::string& file);
    std::string fileOf(std::string_view path) const;
    std::string shortName(const std::string& file) const { return file.substr(mFolder.size() + 1); }

    std::string mFolder;
    bool mEnglish;
    bool mTraditional;
    double mDayMs;
    Value mTables = Value::object();
    Value mClientTables = Value::object();
    Value mTraditionalTables;
    std::string mVersion;
    /// The file that each merged branch came from, by its path.
    std::map<std::string, std::string, std::less<>> mOrigins;
    std::vector<std::string> mReadingProblems;
};

}  // namespace standin
