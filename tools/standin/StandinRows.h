#pragma once
// Small helpers the stand-in's command handlers share: a player's user table
// as rows (made empty when missing) and a refusal that changes nothing.

#include <string>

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

}  // namespace StandinRows
