#pragma once
// One prepared statement of the generator, stepped once per row with the values in parameter order (qint64,
// int, double, text, null, or std::optional of those). Made from a table and its column list (an INSERT), or
// from the text of another statement.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace suitedb::generator {

struct Null {};
inline constexpr Null null{};

// The text of a statement other than an insert.
struct Sql {
    const char* text;
};

class Statement {
public:
    // orIgnore: a row whose key is already there (a row of the small demo) is left as it is.
    Statement(sqlite3* db, const char* table, const char* columns, bool orIgnore = false);
    Statement(sqlite3* db, const char* name, Sql sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    template <class... V>
    void row(const V&... values)
    {
        checkWidth(int(sizeof...(V)));
        int i = 0;
        (bind(++i, values), ...);
        step();
    }

    const char* table() const { return table_; }
    std::int64_t rows() const { return rows_; }

private:
    void prepare(const std::string& sql);
    void bind(int i, std::int64_t v);
    void bind(int i, int v) { bind(i, std::int64_t(v)); }
    void bind(int i, double v);
    void bind(int i, std::string_view v);
    void bind(int i, const std::string& v) { bind(i, std::string_view(v)); }
    void bind(int i, const char* v) { bind(i, std::string_view(v)); }
    void bind(int i, Null);
    template <class T>
    void bind(int i, const std::optional<T>& v)
    {
        if (v)
            bind(i, *v);
        else
            bind(i, null);
    }
    void checkWidth(int n);
    void step();
    [[noreturn]] void fail(const char* what);

    sqlite3* db_;
    const char* table_;
    sqlite3_stmt* stmt_ = nullptr;
    int width_ = 0;
    std::int64_t rows_ = 0;
};

} // namespace suitedb::generator
