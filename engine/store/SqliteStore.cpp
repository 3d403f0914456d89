/*
 * Keeps a full copy of the table in memory, so reads never touch the database after Open. Set and
 * the delete calls change that copy and record what differs in dirty_, deleted_ and clearAll_.
 * Save replays those records in one transaction and forgets them only once it has committed.
 */
#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include "engine/log/Log.h"

namespace engine {

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        else
            Log::Error("Cannot open the store " + path + ": " + why);
    };
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails; it carries the message and still
        // has to be closed. Without one, only the result code can be explained.
        fail(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        if (db) sqlite3_close(db);
        return nullptr;
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    // From here the store owns db, so the early return below closes it, after the message has been
    // read.
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
    if (!store->Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)") ||
        !store->LoadAll()) {
        fail(sqlite3_errmsg(db));
        return nullptr;
    }
    return store;
}

SqliteStore::~SqliteStore() {
    if (db_) sqlite3_close(db_);
}

bool SqliteStore::Exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    return rc == SQLITE_OK;
}

bool SqliteStore::LoadAll() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &st, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        switch (sqlite3_column_type(st, 1)) {
            case SQLITE_INTEGER:
                values_[key] = static_cast<int32_t>(sqlite3_column_int64(st, 1));
                break;
            case SQLITE_FLOAT:
                values_[key] = static_cast<float>(sqlite3_column_double(st, 1));
                break;
            // A null value is not loaded, so its key reads as absent.
            case SQLITE_NULL:
                break;
            default: {
                const unsigned char* t = sqlite3_column_text(st, 1);
                int n = sqlite3_column_bytes(st, 1);
                // Building from the byte count keeps zero bytes inside the text.
                values_[key] = std::string(reinterpret_cast<const char*>(t), n);
            }
        }
    }
    sqlite3_finalize(st);
    // The loop also stops on an error; only SQLITE_DONE means that every row was read.
    return rc == SQLITE_DONE;
}

std::optional<StoreValue> SqliteStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// Keeps dirty_ and deleted_ disjoint: a key set after being deleted is only written. Save relies
// on each dirty key being present in values_.
void SqliteStore::Set(const std::string& key, StoreValue value) {
    values_[key] = std::move(value);
    dirty_.insert(key);
    deleted_.erase(key);
}

void SqliteStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    dirty_.erase(key);
    deleted_.insert(key);
}

// Earlier pending changes are dropped because the whole table will be emptied. Keys set afterwards
// enter dirty_ again and survive, since Save empties the table before writing.
void SqliteStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    deleted_.clear();
    clearAll_ = true;
}

bool SqliteStore::Save() {
    if (!clearAll_ && dirty_.empty() && deleted_.empty()) return true;
    // Takes the write lock at the start, so a competing writer shows up here, before any change is
    // made.
    if (!Exec("BEGIN IMMEDIATE")) {
        Log::Error(std::string("Store save failed: ") + sqlite3_errmsg(db_));
        return false;
    }
    bool ok = true;
    if (clearAll_) ok = Exec("DELETE FROM prefs");
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* put = nullptr;
    // Once ok is false the remaining steps are skipped and a statement may stay null, which
    // sqlite3_finalize accepts.
    ok = ok && sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr) ==
                   SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)",
                                  -1, &put, nullptr) == SQLITE_OK;
    for (auto it = deleted_.begin(); ok && it != deleted_.end(); ++it) {
        sqlite3_bind_text(del, 1, it->c_str(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(del) == SQLITE_DONE;
        // A stepped statement must be reset before it can be bound again for the next key.
        sqlite3_reset(del);
    }
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const StoreValue& v = values_.at(*it);
        sqlite3_bind_text(put, 1, it->c_str(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<int32_t>(&v))
            sqlite3_bind_int64(put, 2, *i);
        else if (auto* f = std::get_if<float>(&v))
            sqlite3_bind_double(put, 2, *f);
        else {
            const std::string& s = std::get<std::string>(v);
            sqlite3_bind_text(put, 2, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(put) == SQLITE_DONE;
        sqlite3_reset(put);
    }
    sqlite3_finalize(del);
    sqlite3_finalize(put);
    if (ok && Exec("COMMIT")) {
        dirty_.clear();
        deleted_.clear();
        clearAll_ = false;
        return true;
    }
    // Logged before the rollback, whose own outcome would replace the connection's message. The
    // pending sets stay filled, so a later Save tries the same changes again.
    Log::Error(std::string("Store save failed: ") + sqlite3_errmsg(db_));
    Exec("ROLLBACK");
    return false;
}

}  // namespace engine
