#include "engine/host/PlayerPrefs.h"

#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/host/AtomicFile.h"
#include "engine/host/Host.h"

namespace engine {
namespace {

// Each key maps to {"int": n}, {"float": x} or {"string": "text"}.
std::optional<nlohmann::json> g_values;

nlohmann::json& Values() {
    if (g_values) return *g_values;
    g_values = nlohmann::json::object();
    std::ifstream in(PlayerPrefs::FilePath());
    if (!in) return *g_values;
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        auto parsed = nlohmann::json::parse(ss.str());
        if (parsed.is_object()) *g_values = std::move(parsed);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Stored preferences in " + PlayerPrefs::FilePath().string() + " are damaged and were reset: " + e.what());
    }
    return *g_values;
}

const nlohmann::json* Entry(const std::string& key, const char* kind) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_object() || !it->contains(kind)) return nullptr;
    return &(*it)[kind];
}

}  // namespace

std::filesystem::path PlayerPrefs::FilePath() { return Host::DataDirectory() / "prefs.json"; }

void PlayerPrefs::SetInt(const std::string& key, int value) { Values()[key] = {{"int", value}}; }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto* e = Entry(key, "int");
    return e && e->is_number_integer() ? e->get<int>() : defaultValue;
}
void PlayerPrefs::SetFloat(const std::string& key, float value) { Values()[key] = {{"float", value}}; }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto* e = Entry(key, "float");
    return e && e->is_number() ? e->get<float>() : defaultValue;
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Values()[key] = {{"string", value}}; }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto* e = Entry(key, "string");
    return e && e->is_string() ? e->get<std::string>() : defaultValue;
}
bool PlayerPrefs::HasKey(const std::string& key) { return Values().contains(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Values().erase(key); }
void PlayerPrefs::DeleteAll() { Values() = nlohmann::json::object(); }
void PlayerPrefs::Save() { WriteFileAtomic(FilePath(), Values().dump(1)); }
void PlayerPrefs::Reload() { g_values.reset(); }

}  // namespace engine
