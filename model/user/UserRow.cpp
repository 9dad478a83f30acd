/*
 * Answers keyed reads of one row, either from the cells of its map or, when the node stores no
 * value, by passing the question to the node. The constructors fix that choice. Lookups move next_
 * even in const readers, so one reader must not be shared between threads.
 */
#include "model/user/UserRow.h"

#include <typeinfo>

#include "data/tree/ScalarText.h"

UserRow::UserRow(const AppData& node) : node_(&node) {
    const AppValue* stored = node.storedValue();
    stored_ = stored != nullptr;
    // An exact type test: a class derived from MiniJsonData does not count as parsed, and KeyInt
    // then asks the node.
    parsed_ = typeid(node) == typeid(MiniJsonData);
    map_ = stored ? stored->map() : nullptr;
}

// node_ may be null here because the readers use it only when stored_ or parsed_ is false, and
// both are true.
UserRow::UserRow(const AppValue& cell) : node_(nullptr), stored_(true), parsed_(true), map_(cell.map()) {}

void UserRow::ThrowNoKey(std::string_view key) {
    throw AppDataKeyNotFound("user table row without its key column \"" + std::string(key) + "\"");
}

int32_t UserRow::KeyInt(std::string_view key) const {
    if (!parsed_) {
        if (!node_->ContainsKey(key)) ThrowNoKey(key);
        return AppData::ToInt(node_->Item(key));
    }
    // As an example of the cut to 32 bits, 4294967301 (2^32 + 5) reads as 5.
    const AppValue* cell = Cell(key);
    if (!cell) ThrowNoKey(key);
    // A parsed number is taken to its low 32 bits, a text parsed; anything
    // else fails as the node's Int does.
    if (const int64_t* v = cell->int64()) return static_cast<int32_t>(static_cast<uint32_t>(*v));
    if (const std::optional<std::string_view> t = cell->textView())
        if (const std::optional<int32_t> v = ScalarText::ParseInt32(*t)) return *v;
    // A text that is no 32-bit integer ends here too, so its failure is also the node's own.
    return MiniJsonData(*cell).Int();
}

std::string UserRow::KeyText(std::string_view key) const {
    if (!ContainsKey(key)) ThrowNoKey(key);
    // For a stored row this second lookup is cheap: the test above left the cell at next_ - 1.
    return GetString(key).value_or("");
}

const AppValue* UserRow::FindCell(std::string_view key) const {
    // Cell has already ruled out a null map_. A miss leaves next_ untouched, so an absent optional
    // key does not spoil the guess for the following one; a hit at position 4 sets it to 5.
    const ptrdiff_t pos = map_->indexOf(key);
    if (pos < 0) return nullptr;
    next_ = static_cast<size_t>(pos) + 1;
    return &map_->at(static_cast<size_t>(pos)).second;
}

bool UserRow::ContainsKey(std::string_view key) const {
    return stored_ ? Cell(key) != nullptr : node_->ContainsKey(key);
}

std::optional<std::string> UserRow::GetString(std::string_view key, std::optional<std::string> defaultValue) const {
    if (!stored_) return node_->GetString(key, std::move(defaultValue));
    const AppValue* cell = Cell(key);
    // The default serves an absent key only. A present cell without a text form gives nullopt,
    // which is why callers add value_or.
    return cell ? cell->TextForm() : defaultValue;
}

void UserRow::KeepText(std::string_view key, std::string& text) const {
    if (!stored_) {
        if (node_->ContainsKey(key)) text = node_->GetString(key, "").value_or("");
        return;
    }
    const AppValue* cell = Cell(key);
    if (!cell) return;
    // A text is copied into the string's own room, with no string between.
    if (const std::optional<std::string_view> view = cell->textView()) {
        text.assign(*view);
    } else {
        text = cell->TextForm().value_or("");
    }
}

DateTime UserRow::GetDate(std::string_view key, DateTime defaultValue) const {
    if (!stored_) return node_->GetDate(key, defaultValue);
    const AppValue* cell = Cell(key);
    return cell ? AppCell::Date(*cell, defaultValue) : defaultValue;
}

bool UserRow::IsInt(std::string_view key) const {
    if (!stored_) return node_->IsInt(key);
    const AppValue* cell = Cell(key);
    if (!cell) return false;
    // Judged on the text form, so an integer sent as text counts as well.
    const std::optional<std::string> text = cell->TextForm();
    return text && !text->empty() && ScalarText::ParseInt32(*text).has_value();
}
