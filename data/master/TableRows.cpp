#include "data/master/TableRows.h"

#include <simdjson.h>

#include <cstring>

#include "base/util/UnalignedLoad.h"
#include "data/tree/AppJson.h"
#include "engine/core/FieldTable.h"

namespace dom = simdjson::dom;

// What one reading of a table shares between its rows: the containers of
// the row being read, and the columns of the fields while rows repeat their
// keys (a table's rows nearly always list the same columns in one order).
struct TableRow::Reading {
    std::vector<dom::element> containers;
    const FieldTable* table = nullptr;
    std::vector<int32_t> columns;
    uint64_t columnsLayout = 0;
    // The keys of the last row whose repeats were counted, and whether it
    // repeats none.
    std::vector<std::string_view> lastKeys;
    bool lastUnique = true;
    // Counts the changes of lastKeys.
    uint64_t layout = 0;
    // Where find looks first in the row being read.
    size_t hint = 0;

    TableCell CellOf(const dom::element& value) {
        TableCell cell;
        switch (value.type()) {
            case dom::element_type::INT64:
                cell.kind = TableCell::Kind::Int;
                cell.number = value.get_int64().value_unsafe();
                break;
            case dom::element_type::UINT64:
                // Beyond the int64 range: no int64 text, so 0, as in the tree.
                cell.kind = TableCell::Kind::Int;
                break;
            case dom::element_type::DOUBLE:
                cell.kind = TableCell::Kind::Float;
                cell.real = value.get_double().value_unsafe();
                break;
            case dom::element_type::STRING:
                cell.kind = TableCell::Kind::Text;
                cell.text = value.get_string().value_unsafe();
                break;
            case dom::element_type::BOOL:
                cell.kind = TableCell::Kind::Bool;
                cell.flag = value.get_bool().value_unsafe();
                break;
            case dom::element_type::NULL_VALUE: break;
            case dom::element_type::ARRAY:
            case dom::element_type::OBJECT:
                cell.kind = TableCell::Kind::Container;
                cell.container = static_cast<uint32_t>(containers.size());
                containers.push_back(value);
                break;
        }
        return cell;
    }

    void Load(TableRow& row, const dom::object& object) {
        row.keys_.clear();
        row.cells_.clear();
        row.settled_ = false;
        row.pair_dict = AppValue();
        containers.clear();
        // The keys are compared with the last row's as they are read.
        bool same = true;
        for (dom::key_value_pair member : object) {
            const size_t at = row.keys_.size();
            same = same && at < lastKeys.size() && SameShortText(member.key, lastKeys[at]);
            row.keys_.push_back(member.key);
            row.cells_.push_back(CellOf(member.value));
        }
        if (!same || row.keys_.size() != lastKeys.size()) {
            lastKeys = row.keys_;
            ++layout;
            lastUnique = true;
            for (size_t i = 0; i < lastKeys.size() && lastUnique; ++i)
                for (size_t j = i + 1; j < lastKeys.size() && lastUnique; ++j)
                    lastUnique = !SameShortText(lastKeys[i], lastKeys[j]);
        }
        hint = 0;
    }
};

namespace {

// The stored object the value tree holds for a value of the document.
AppValue ValueOf(const dom::element& value) {
    switch (value.type()) {
        case dom::element_type::INT64: return AppValue(value.get_int64().value_unsafe());
        case dom::element_type::UINT64: return AppValue(int64_t{0});
        case dom::element_type::DOUBLE: return AppValue(value.get_double().value_unsafe());
        case dom::element_type::STRING: return AppValue(value.get_string().value_unsafe());
        case dom::element_type::BOOL: return AppValue(value.get_bool().value_unsafe());
        case dom::element_type::NULL_VALUE: return AppValue();
        case dom::element_type::ARRAY: {
            AppValue out = AppValue::NewList();
            AppList* list = out.list();
            const dom::array elements = value.get_array().value_unsafe();
            for (dom::element e : elements) list->push_back(ValueOf(e));
            return out;
        }
        case dom::element_type::OBJECT: {
            AppValue out = AppValue::NewMap();
            AppMap* map = out.map();
            const dom::object members = value.get_object().value_unsafe();
            for (dom::key_value_pair member : members) map->set(std::string(member.key), ValueOf(member.value));
            return out;
        }
    }
    return AppValue();
}

}  // namespace

bool TableRow::ForEach(const std::string& text, const std::function<void(const AppDataPtr& row)>& each) {
    bool objectRoot = false;
    const bool read = AppJson::ReadDom(text, [&](const dom::element& root) {
        if (root.type() != dom::element_type::OBJECT) return;
        objectRoot = true;
        const dom::object doc = root.get_object().value_unsafe();
        dom::element list;
        bool hasList = false;
        for (dom::key_value_pair member : doc) {
            if (member.key == "list") {
                list = member.value;
                hasList = true;
            }
        }
        if (!hasList || list.type() != dom::element_type::ARRAY) return;
        const dom::array rows = list.get_array().value_unsafe();

        Reading reading;
        AppDataPtr node;
        // A record may read another table meanwhile; its rows are current
        // only during its reading.
        TableRow* const outer = tCurrent;
        struct Restore {
            TableRow* outer;
            ~Restore() { tCurrent = outer; }
        } restore{outer};
        for (dom::element element : rows) {
            if (element.type() != dom::element_type::OBJECT) continue;
            const dom::object object = element.get_object().value_unsafe();
            // The node is used again unless the last record kept it.
            if (!node) node = std::make_shared<TableRow>(&reading);
            auto* row = static_cast<TableRow*>(node.get());
            reading.Load(*row, object);
            tCurrent = row;
            each(node);
            tCurrent = outer;
            if (node.use_count() != 1) {
                // Kept: it gets its own stored object before the document goes.
                row->Settle();
                node.reset();
            }
        }
    });
    return read && objectRoot;
}

ptrdiff_t TableRow::find(std::string_view key) const {
    // Readers mostly ask for the columns in the row's order: in a row that
    // repeats no key, the one after the last found is tried first.
    size_t& hint = reading_->hint;
    if (reading_->lastUnique && hint < keys_.size() && SameShortText(keys_[hint], key))
        return static_cast<ptrdiff_t>(hint++);
    for (size_t i = keys_.size(); i-- > 0;) {
        if (SameShortText(keys_[i], key)) {
            hint = i + 1;
            return static_cast<ptrdiff_t>(i);
        }
    }
    return -1;
}

AppValue TableRow::valueAt(size_t pos) const {
    const TableCell& cell = cells_[pos];
    switch (cell.kind) {
        case TableCell::Kind::Nothing: return AppValue();
        case TableCell::Kind::Text: return AppValue(cell.text);
        case TableCell::Kind::Int: return AppValue(cell.number);
        case TableCell::Kind::Float: return AppValue(cell.real);
        case TableCell::Kind::Bool: return AppValue(cell.flag);
        case TableCell::Kind::Container: return ValueOf(reading_->containers[cell.container]);
    }
    return AppValue();
}

const std::vector<int32_t>& TableRow::columnsOf(const FieldTable& table) {
    Reading& r = *reading_;
    if (r.table == &table && r.columnsLayout == r.layout) return r.columns;
    r.table = &table;
    r.columnsLayout = r.layout;
    r.columns.clear();
    for (const FieldInfo& f : table.fields()) r.columns.push_back(static_cast<int32_t>(find(f.name)));
    return r.columns;
}

void TableRow::Settle() const {
    if (settled_) return;
    // The map the value tree reads for the row: a repeated key keeps its
    // first place and takes the later value.
    AppValue out = AppValue::NewMap();
    AppMap* map = out.map();
    map->reserve(keys_.size());
    for (size_t i = 0; i < keys_.size(); ++i) map->set(std::string(keys_[i]), valueAt(i));
    auto* self = const_cast<TableRow*>(this);
    self->pair_dict = std::move(out);
    settled_ = true;
}

std::optional<int32_t> TableRow::Count() const {
    Settle();
    return MiniJsonData::Count();
}
bool TableRow::ContainsKey(std::string_view key) const {
    Settle();
    return MiniJsonData::ContainsKey(key);
}
AppDataPtr TableRow::Item(std::string_view key) const {
    Settle();
    return MiniJsonData::Item(key);
}
AppDataPtr TableRow::Item(int32_t index) const {
    Settle();
    return MiniJsonData::Item(index);
}
int32_t TableRow::Int() const {
    Settle();
    return MiniJsonData::Int();
}
int64_t TableRow::Long() const {
    Settle();
    return MiniJsonData::Long();
}
float TableRow::Float() const {
    Settle();
    return MiniJsonData::Float();
}
double TableRow::Double() const {
    Settle();
    return MiniJsonData::Double();
}
std::optional<std::string> TableRow::String() const {
    Settle();
    return MiniJsonData::String();
}
bool TableRow::Bool() const {
    Settle();
    return MiniJsonData::Bool();
}
const AppValue* TableRow::storedValue() const {
    Settle();
    return &pair_dict;
}
std::unique_ptr<CollectionBase::Iterator> TableRow::newIterator() const {
    Settle();
    return MiniJsonData::newIterator();
}
AppDataItem TableRow::Current(const Iterator* it) const {
    Settle();
    return MiniJsonData::Current(it);
}
bool TableRow::MoveNext(Iterator* it) const {
    Settle();
    return MiniJsonData::MoveNext(it);
}
void TableRow::Reset(Iterator* it) const {
    Settle();
    return MiniJsonData::Reset(it);
}
