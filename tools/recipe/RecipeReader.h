#pragma once
// Reading the build tools' recipes (sounds, radish bodies): one JSON object at a time, knowing
// where it is, so every error names the file and the field, and a misspelt field is an error
// rather than a silent default.
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace recipe {

// A recipe problem; the message names the file and the field.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Reader {
public:
    using Json = nlohmann::json;

    Reader(const Json& j, std::string file, std::string where)
        : j_(j), file_(std::move(file)), where_(std::move(where)) {
        if (!j_.is_object()) Fail("expected an object, got " + j_.dump());
    }
    [[noreturn]] void Fail(const std::string& what, const std::string& key = "") const {
        std::string at = where_;
        if (!key.empty()) at += (at.empty() ? "" : ".") + key;
        throw RecipeError(file_ + ": " + (at.empty() ? "" : at + ": ") + what);
    }
    std::string At(const std::string& key) const { return where_.empty() ? key : where_ + "." + key; }
    const std::string& file() const { return file_; }
    bool Has(const std::string& key) {
        seen_.insert(key);
        return j_.contains(key);
    }
    const Json& Get(const std::string& key) {
        seen_.insert(key);
        return j_.at(key);
    }
    double Number(const std::string& key, double fallback, double lo, double hi) {
        if (!Has(key)) return fallback;
        return CheckNumber(j_.at(key), lo, hi, key);
    }
    // A list of numbers, each within [lo, hi]; empty when the field is absent.
    std::vector<double> Numbers(const std::string& key, double lo, double hi) {
        std::vector<double> out;
        if (!Has(key)) return out;
        const Json& v = j_.at(key);
        if (!v.is_array()) Fail("expected a list of numbers, got " + v.dump(), key);
        for (size_t i = 0; i < v.size(); ++i)
            out.push_back(CheckNumber(v[i], lo, hi, key + "[" + std::to_string(i) + "]"));
        return out;
    }
    bool Bool(const std::string& key, bool fallback) {
        if (!Has(key)) return fallback;
        if (!j_.at(key).is_boolean()) Fail("expected true or false, got " + j_.at(key).dump(), key);
        return j_.at(key).get<bool>();
    }
    std::string Text(const std::string& key, const std::string& fallback) {
        if (!Has(key)) return fallback;
        if (!j_.at(key).is_string()) Fail("expected text, got " + j_.at(key).dump(), key);
        return j_.at(key).get<std::string>();
    }
    // A number as a message shows it.
    static std::string Num(double d) {
        std::ostringstream s;
        s << d;
        return s.str();
    }
    // Every key must have been read.
    void Done() const {
        for (auto& [key, value] : j_.items())
            if (!seen_.count(key)) Fail("unknown field", key);
    }

private:
    double CheckNumber(const Json& v, double lo, double hi, const std::string& key) const {
        if (!v.is_number()) Fail("expected a number, got " + v.dump(), key);
        double d = v.get<double>();
        if (!(d >= lo && d <= hi))
            Fail("must be between " + Num(lo) + " and " + Num(hi) + ", got " + v.dump(), key);
        return d;
    }
    const Json& j_;
    std::string file_, where_;
    std::set<std::string> seen_;
};

}  // namespace recipe
