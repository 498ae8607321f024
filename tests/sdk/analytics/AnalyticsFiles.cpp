/*
 * Reads a service's log back in three layers, each built on the one before: the raw text, one
 * parsed object per line, then short event texts. Nothing is cached, so a call sees what is on
 * disk at that moment.
 */
#include "tests/sdk/analytics/AnalyticsFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sdk/analytics/AnalyticsLines.h"

namespace analytics_test {

std::string FileText(const std::string& service) {
    std::ifstream in(AnalyticsLines::FileOf(service), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<nlohmann::ordered_json> Lines(const std::string& service) {
    std::vector<nlohmann::ordered_json> out;
    std::istringstream in(FileText(service));
    for (std::string line; std::getline(in, line);) {
        try {
            out.push_back(nlohmann::ordered_json::parse(line));
        } catch (const std::exception& e) {
            // ADD_FAILURE marks the test failed but does not leave the function. The bad line is
            // left out of the result and the lines after it are still read.
            ADD_FAILURE() << service << ": a line is not JSON: " << line << " (" << e.what() << ")";
        }
    }
    return out;
}

std::vector<std::string> Events(const std::string& service) {
    std::vector<std::string> out;
    for (const auto& line : Lines(service)) {
        if (!line.contains("event")) continue;
        std::string text = line.value("event", "?");
        if (line.contains("parameters") && !line["parameters"].empty()) {
            text += " {";
            bool first = true;
            for (const auto& [key, value] : line["parameters"].items()) {
                // Values must be JSON strings, since get<std::string>() throws on a number or a
                // bool. ordered_json keeps the file's key order, so the text shows the order in
                // which the parameters were written.
                text += (first ? "" : ", ") + key + "=" + value.get<std::string>();
                first = false;
            }
            text += "}";
        }
        out.push_back(text);
    }
    return out;
}

}  // namespace analytics_test
