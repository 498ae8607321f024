/*
 * Checks the JSON form of the two Serialization shapes, in both directions. A list becomes one
 * "target" array, and a map becomes parallel "keys" and "values" arrays that are paired by
 * position when read. Written text is compared through ordered_json, which keeps members in the
 * order they were written.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/data/Serialization.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(Serialization, ListIsOneTargetMember) {
    EXPECT_EQ(Json(Serialization<int>({3, 1, 2})).dump(), R"({"target":[3,1,2]})");
    EXPECT_EQ(Json(Serialization<float>({0.3f, 2.5f})).dump(), R"({"target":[0.3,2.5]})")
        << "floats in shortest form";
    auto back = nlohmann::json::parse(R"({"target":["a","b"]})").get<Serialization<std::string>>();
    EXPECT_EQ(back.ToList(), (std::vector<std::string>{"a", "b"}));
}

TEST(Serialization, ListOfTheWrongShapeIsAnError) {
    // In order: no target member, an object where the array belongs, and an array whose second
    // element is no int.
    for (const char* text : {R"({})", R"({"target":{}})", R"({"target":[1,"two"]})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)nlohmann::json::parse(text).get<Serialization<int>>(), nlohmann::json::exception);
    }
}

TEST(Serialization, MapIsWrittenAsKeysAndValuesInKeyOrder) {
    Serialization<std::string, int> map({{"b", 2}, {"a", 1}});
    EXPECT_EQ(Json(map).dump(), R"({"keys":["a","b"],"values":[1,2]})");
    map.target["c"] = 3;  // a change to the map after construction is written too
    EXPECT_EQ(Json(map).dump(), R"({"keys":["a","b","c"],"values":[1,2,3]})");
}

TEST(Serialization, MapIsReadFromTheShorterOfTheTwoLists) {
    struct Case {
        const char* text;
        std::map<int, std::string> expected;
    };
    // Pairs stop where the shorter list ends: three keys with two values lose key 3, and one key
    // with two values loses "six".
    const Case cases[] = {
        {R"({"keys":[1,2,3],"values":["one","two"]})", {{1, "one"}, {2, "two"}}},
        {R"({"keys":[5],"values":["five","six"]})", {{5, "five"}}},
        {R"({"keys":[],"values":["x"]})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto map = nlohmann::json::parse(c.text).get<Serialization<int, std::string>>();
        EXPECT_EQ(map.ToDictionary(), c.expected);
    }
}

TEST(Serialization, MapWithARepeatedKeyIsAnErrorNamingIt) {
    try {
        (void)nlohmann::json::parse(R"({"keys":[1,2,1],"values":[0,0,0]})").get<Serialization<int, int>>();
        // Without this the test would pass when nothing is thrown.
        ADD_FAILURE() << "a repeated key must fail";
    } catch (const std::invalid_argument& e) {
        // The position counts from 0 and names the repeat, not the first use: key 1 stands at 0
        // and again at 2.
        EXPECT_NE(std::string(e.what()).find("keys[2]"), std::string::npos) << e.what();
    }
}

}  // namespace
