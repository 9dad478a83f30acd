#pragma once
// Small helpers the stand-in's command handlers share: a player's user table
// as rows (made empty when missing) and a refusal that changes nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/tree/AppJson.h"
#include "tools/standin/StandinServer.h"

namespace StandinRows {

inline AppList* Rows(StandinUser& user, const char* table) {
    AppMap* tables = user.tables.map();
    if (!tables) return nullptr;
    AppValue* rows = tables->find(table);
    if (!rows) {
        tables->set(table, AppValue::NewList());
        rows = tables->find(table);
    }
    return rows->list();
}

inline StandinAnswer Refuse(const std::string& message) {
    StandinAnswer a;
    a.status = 400;
    a.message = message;
    return a;
}

// A refusal the client handles itself: the warning status with the code the
// screens tell apart, and the message they show.
inline StandinAnswer RefuseWithCode(int code, const std::string& message) {
    StandinAnswer a;
    a.status = 500;
    a.code = std::to_string(code);
    a.message = message;
    return a;
}

// The member of a map object; none when it has none or is no map. Read
// through the const form, so that a document only read can be dropped whole.
inline const AppValue* Member(const AppValue& object, const char* name) {
    const AppMap* m = object.map();
    return m ? m->find(name) : nullptr;
}
inline AppValue* Member(AppValue& object, const char* name) {
    AppMap* m = object.map();
    return m ? m->find(name) : nullptr;
}

// A whole number of a value (integer, float or decimal text); none otherwise.
inline std::optional<int64_t> Number(const AppValue* v) {
    if (!v) return std::nullopt;
    if (const auto* i = v->int32()) return *i;
    if (const auto* l = v->int64()) return *l;
    if (const auto* d = v->float64()) return static_cast<int64_t>(*d);
    if (const auto* t = v->text()) {
        try {
            size_t used = 0;
            const int64_t n = std::stoll(*t, &used);
            if (used == t->size() && !t->empty()) return n;
        } catch (const std::exception&) {}
    }
    return std::nullopt;
}

inline std::optional<int64_t> NumberField(const AppValue& row, const std::string& key) {
    const AppMap* m = row.map();
    return Number(m ? m->find(key) : nullptr);
}

// The same on a row already known to be a map; a missing or non-numeric
// field reads 0.
inline int64_t IntAt(const AppMap& m, const std::string& key) { return Number(m.find(key)).value_or(0); }

inline std::string TextAt(const AppMap& m, const std::string& key) {
    const AppValue* v = m.find(key);
    return v && v->text() ? *v->text() : "";
}

inline std::string TextOf(const AppValue& row, const std::string& key) {
    const AppMap* m = row.map();
    return m ? TextAt(*m, key) : "";
}

// The rows of a master table, parsed afresh (tables may be replaced while
// the server runs); none for a missing table.
inline std::vector<AppValue> MasterList(const SampleWorld& world, const std::string& table) {
    std::vector<AppValue> rows;
    std::optional<std::string> text = world.MasterText(table);
    if (!text) return rows;
    AppValue doc = AppJson::Parse(*text);
    const AppMap* m = doc.map();
    const AppValue* list = m ? m->find("list") : nullptr;
    if (list && list->list())
        for (const AppValue& row : *list->list()) rows.push_back(row);
    return rows;
}

}  // namespace StandinRows
