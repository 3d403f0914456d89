#pragma once
// The key-value store on disk: an SQLite database with one table `prefs(key, value)`, each
// value kept in SQLite's own type (integer, real or text). Everything is read at open; Save
// writes the changes since the last save in one transaction.
#include <map>
#include <memory>
#include <set>

#include "engine/store/KeyValueStore.h"

struct sqlite3;

namespace engine {

class SqliteStore : public KeyValueStore {
  public:
    // Opens or creates the database; returns null when it cannot, and says why in `error`
    // (or in the log when no `error` is given).
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string* error = nullptr);
    ~SqliteStore() override;

    std::optional<StoreValue> Get(const std::string& key) const override;
    void Set(const std::string& key, StoreValue value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override;
    bool IsPersistent() const override { return true; }
    const std::string& path() const { return path_; }

  private:
    SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    bool Exec(const char* sql);
    bool LoadAll();

    sqlite3* db_ = nullptr;
    std::string path_;
    std::map<std::string, StoreValue> values_;
    std::set<std::string> dirty_;
    std::set<std::string> deleted_;
    bool clearAll_ = false;
};

}  // namespace engine
