#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/sqlite.h"

/// An encrypted key-value store in a folder that only its owner may enter.
///
/// Nothing here throws. Each write is atomic. A damaged entry reads as absent and costs no other; a store that is
/// damaged as a whole starts again empty; where the folder cannot be written, values last for the run.
class SecureStore {
public:
    explicit SecureStore(std::string folder);

    std::optional<std::string> get(std::string_view key);
    /// False when it could not be written; the key then keeps its old value.
    bool set(std::string_view key, std::string_view bytes);
    void remove(std::string_view key);
    void clear();

private:
    void open(const std::string& path);
    void startAgain();
    std::vector<Sqlite::Row> run(const char* statement, std::initializer_list<std::string_view> arguments = {});
    std::string databasePath() const { return mFolder + "/store.db"; }

    std::string mFolder;
    std::string mSecret;
    std::optional<Sqlite> mDatabase;
};
