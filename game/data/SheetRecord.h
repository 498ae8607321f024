#pragma once
// The base of every sheet row, and the strict reader that fills a row from its JSON object.
// Members a row does not know are ignored; missing ones keep the record's defaults; a value
// of the wrong kind is an error naming the sheet, the row and the field.
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct SheetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SheetRecord {
    virtual ~SheetRecord() = default;
};

// One row being read: where it is, for error messages.
class SheetRow {
public:
    SheetRow(const nlohmann::json& row, std::string sheet, size_t index)
        : row_(row), sheet_(std::move(sheet)), index_(index) {}

    void Int(const char* field, int& out) const;
    void Float(const char* field, float& out) const;
    void Bool(const char* field, bool& out) const;
    void Text(const char* field, std::string& out) const;
    void OptionalText(const char* field, std::optional<std::string>& out) const;

    [[noreturn]] void Fail(const char* field, const std::string& what) const;
    std::string Where(const char* field) const;

private:
    const nlohmann::json* Member(const char* field) const;
    const nlohmann::json& row_;
    std::string sheet_;
    size_t index_;
};

// "12,15" gives [12, 15]; any piece that is not a decimal whole number (an empty text
// included) throws SheetError naming `what`.
std::vector<int> ParseIdList(const std::string& text, const std::string& what);
