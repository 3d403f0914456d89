/*
 * Tests JSON reading and writing of plain structs, and a key-value store kept in an SQLite file. A
 * struct joins in by offering a Fields template that passes each name and member to a visitor, and
 * that one list serves both json::Write and json::Read. The store tests write a real file in a
 * temporary directory through one store, drop it, and open another to see what was kept.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "engine/store/JsonRecord.h"
#include "engine/store/SqliteStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Inner {
    int32_t n = 5;
    template <class V>
    void Fields(V& v) {
        v("n", n);
    }
};

struct Sample {
    std::string title = "t";
    int32_t count = 3;
    float ratio = 0.1f;
    bool on = true;
    std::optional<std::string> note;
    std::vector<Inner> items;
    Inner inner;
    // The order of these calls is the order of the keys in the output; items and inner go on
    // through Inner::Fields.
    template <class V>
    void Fields(V& v) {
        v("title", title);
        v("count", count);
        v("ratio", ratio);
        v("on", on);
        v("note", note);
        v("items", items);
        v("inner", inner);
    }
};

TEST(JsonRecord, WritesInDeclarationOrder) {
    Sample s;
    s.items = {Inner{1}, Inner{2}};
    // The unset note is written as null, and 0.1f as 0.1 rather than with the extra digits it has
    // as a double.
    EXPECT_EQ(
        json::Write(s),
        R"({"title":"t","count":3,"ratio":0.1,"on":true,"note":null,"items":[{"n":1},{"n":2}],"inner":{"n":5}})");
}

TEST(JsonRecord, ReadKeepsDefaultsForMissingWrongAndUnknown) {
    // The read succeeds although count has the wrong type, extra has no field and title is absent;
    // each member is handled on its own.
    Sample s;
    ASSERT_TRUE(
        json::Read(R"({"count":"x","ratio":2,"extra":[1],"inner":{"n":9},"note":"hi"})", s));
    EXPECT_EQ(s.count, 3);  // wrong type: default kept
    EXPECT_FLOAT_EQ(s.ratio, 2.0f);
    EXPECT_EQ(s.inner.n, 9);
    EXPECT_EQ(s.note, "hi");
    EXPECT_EQ(s.title, "t");

    Sample untouched;
    // 42 differs from the default of 3, so a failed read that reset the object would show.
    untouched.count = 42;
    EXPECT_FALSE(json::Read("{not json", untouched));
    EXPECT_FALSE(json::Read("[1,2]", untouched));
    EXPECT_EQ(untouched.count, 42);
}

class SqliteStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs that overlap apart; removing the directory first clears
        // leftovers of an earlier run.
        dir = fs::temp_directory_path() / ("velkaro_store_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.sqlite3").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    // Asks SQLite directly, past the store, which storage class a value has in the file. An empty
    // result means that the key has no row.
    std::string TypeOf(const std::string& key) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT typeof(value) FROM prefs WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The text is copied into t before the finalize, which ends the life of SQLite's pointer.
        std::string t =
            sqlite3_step(st) == SQLITE_ROW ? (const char*)sqlite3_column_text(st, 0) : "";
        sqlite3_finalize(st);
        sqlite3_close(db);
        return t;
    }
    fs::path dir;
    std::string path;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopenInTheirOwnTypes) {
    {
        auto store = SqliteStore::Open(path);
        ASSERT_TRUE(store);
        store->SetInt("i", 7);
        store->SetFloat("f", 0.5f);
        // Quotes and SQL inside a value must come back as plain text.
        store->SetString("s", "it's \"quoted\"; DROP TABLE prefs;");
        store->SetString("gone", "x");
        ASSERT_TRUE(store->Save());
        // "gone" is already in the file, so the next Save has to remove its row.
        store->DeleteKey("gone");
        store->SetInt("unsaved", 1);
        ASSERT_TRUE(store->Save());
        store->SetInt("never", 1);  // not saved: lost, like a crash before the save
    }
    // The first store ended with its scope, so the values below come from the file.
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("i"), 7);
    EXPECT_FLOAT_EQ(store->GetFloat("f"), 0.5f);
    EXPECT_EQ(store->GetString("s"), "it's \"quoted\"; DROP TABLE prefs;");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_FALSE(store->HasKey("never"));
    EXPECT_EQ(store->GetInt("s", -1), -1);  // a text is not an integer
    EXPECT_EQ(TypeOf("i"), "integer");
    EXPECT_EQ(TypeOf("f"), "real");
    EXPECT_EQ(TypeOf("s"), "text");
}

TEST_F(SqliteStoreTest, UnopenablePathIsReported) {
    // The directory "missing" is never created, so the file cannot be either, and Open returns
    // null.
    EXPECT_EQ(SqliteStore::Open((dir / "missing" / "x.sqlite3").string()), nullptr);
}

}  // namespace
}  // namespace engine
