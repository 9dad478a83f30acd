#include "data/csv/CSVReader.h"

#include "data/csv/TextSpace.h"

namespace {

bool IsSpecial(char c) { return c == '"' || c == ',' || c == '\r' || c == '\n'; }

}  // namespace

std::vector<CSVReader::Record> CSVReader::ParseCSV(std::string_view src) const {
    std::vector<Record> result;
    const size_t n = src.size();
    if (n == 0) return result;

    // Start of the last character: the finishing rules apply to it alone.
    size_t lastStart = n - 1;
    while (lastStart > 0 && n - lastStart < 4 && (static_cast<unsigned char>(src[lastStart]) & 0xC0) == 0x80) {
        --lastStart;
    }
    size_t lastLen;
    TextSpace::Decode(src, lastStart, lastLen);
    if (lastStart + lastLen != n) lastStart = n - 1;  // a malformed tail is taken byte by byte

    Record record;
    std::string field;
    bool inQuote = false;
    bool skipBlanks = false;
    bool lastTakenAsQuotePair = false;

    const auto endField = [&] {
        record.push_back(std::move(field));
        field.clear();
    };
    const auto endRecord = [&] {
        const size_t fields = record.size();
        result.push_back(std::move(record));
        record = Record();
        record.reserve(fields);  // records of a table mostly have the same width
    };

    size_t i = 0;
    while (i < n) {
        size_t len = 1;
        const uint32_t cp = TextSpace::Decode(src, i, len);
        if (i >= lastStart) len = n - i;  // the last character, however it decodes
        if (skipBlanks && TextSpace::IsSpace(cp)) {
            i += len;
            continue;
        }
        const char c = src[i];
        if (i + len == n) {
            // Finishing at the last character.
            if (!inQuote) {
                if (c == ',') {
                    endField();
                    endField();
                    endRecord();
                } else if (c == '\r' || c == '\n') {
                    endField();
                    endRecord();
                } else if (record.empty() && TextSpace::IsBlank(field) && TextSpace::IsSpace(cp)) {
                    // nothing more
                } else {
                    field.append(src.substr(i, len));
                    endField();
                    endRecord();
                }
            } else {
                if (c != '"') field.append(src.substr(i, len));
                endField();
                endRecord();
            }
            return result;
        }
        const char next = src[i + len];
        if (inQuote) {
            if (c == '"' && next != '"') {
                inQuote = false;
            } else if (c == '"') {
                field.push_back('"');
                ++i;  // the second quote
                if (i + len == n) lastTakenAsQuotePair = true;
            } else {
                // A run of ordinary characters up to the next quote or the last character.
                size_t end = i + len;
                while (end < lastStart && src[end] != '"') ++end;
                field.append(src.substr(i, end - i));
                len = end - i;
            }
            skipBlanks = false;
        } else if (c == '"') {
            inQuote = true;
            skipBlanks = false;
        } else if (c == ',') {
            endField();
            skipBlanks = false;
        } else if (c == '\r' && next == '\n') {
            endField();
            endRecord();
            ++i;
            skipBlanks = true;
        } else if (c == '\r' || c == '\n') {
            endField();
            endRecord();
            skipBlanks = true;
        } else {
            size_t end = i + len;
            while (end < lastStart && !IsSpecial(src[end])) ++end;
            field.append(src.substr(i, end - i));
            len = end - i;
            skipBlanks = false;
        }
        i += len;
    }
    // The text ended inside a quoted section on a doubled quote: the
    // unfinished record is kept rather than lost.
    if (lastTakenAsQuotePair) {
        endField();
        endRecord();
    }
    return result;
}
