#pragma once
// Reads back what the desktop analytics clients wrote in the test world's data directory.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace analytics_test {

// Every line of "analytics/<service>.jsonl", parsed (a line that is not JSON fails the test).
std::vector<nlohmann::ordered_json> Lines(const std::string& service);
// Only the event lines (Umeng and Tenjin events, GameAnalytics design events), as "name {key=value, ...}"
// texts: the shortest readable form to compare.
std::vector<std::string> Events(const std::string& service);
// The whole file as text ("" when it does not exist).
std::string FileText(const std::string& service);

}  // namespace analytics_test
