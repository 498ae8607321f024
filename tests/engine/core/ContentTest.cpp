/*
 * Checks how JSON content becomes live objects: references, event listeners and overrides are
 * resolved on load, and a copy points into itself instead of at its source. Tests build a
 * TestWorld first, since it supplies the world that objects land in and the dataDir that test
 * files go to, and then read the result mostly through Recorder components. The later tests cover
 * lookups through Resources and raw reads through ReadFileLimited, where bad input must come back
 * as an error that names the file. Journal() is shared, so a test that reads it clears it before
 * loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/FileRead.h"
#include "engine/core/Layers.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

TEST(Content, ReferencesEventsAndTemplatesResolve) {
    TestWorld w;
    w.LoadScene("CoreRefs");
    GameObject* panel = w.world.Find("Panel");
    ASSERT_NE(panel, nullptr);
    auto* rec = panel->GetComponent<Recorder>();
    EXPECT_EQ(rec->other.get(), w.world.Find("Target/Deep"));
    EXPECT_EQ(rec->peer.get(), w.world.Find("Target")->GetComponent<Recorder>());
    EXPECT_EQ(panel->layer(), Layers::NameToLayer("UI"));
    EXPECT_NEAR(panel->transform()->localEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(panel->transform()->localScale(), Vector3(2, 2, 1));

    // Poke fires the listeners that came with the scene data. The peer's counter and the Hidden
    // object are looked at only afterwards, so both checks depend on those listeners having run.
    rec->Poke();
    EXPECT_EQ(rec->peer->counter, 5) << "persistent listener called Add(5)";
    ASSERT_NE(w.world.Find("Hidden"), nullptr) << "SetActive(true) listener";

    GameObject* thing = w.world.Find("Thing1");
    ASSERT_NE(thing, nullptr);
    auto* thingRec = thing->GetComponent<Recorder>();
    EXPECT_EQ(thingRec->counter, 7) << "instance overrides apply";
    // The template's inner reference must land on the Child below this instance, so the expected
    // object is looked up from thing and not by a path from the world.
    EXPECT_EQ(thingRec->other.get(), thing->transform()->Find("Child")->gameObject());
    EXPECT_EQ(thingRec->peer.get(), thingRec) << "'/' is the template root";
    EXPECT_EQ(thing->transform()->position().x, 5);
}

// A file parsed ahead on a helper is handed to its loader as parsed, unless it changed since;
// a broken one is left for the loader, which names it.
TEST(Content, AFileParsedAheadIsTakenOnceAndOnlyWhileUnchanged) {
    TestWorld w;
    const auto file = w.dataDir / "ahead.prefab.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call opens the file.
    auto write = [&](const std::string& text) { std::ofstream(file, std::ios::trunc) << text; };
    // The trailing comment is part of the case: the parser has to accept // after the value.
    write("{\"name\": \"First\"} // a comment");
    std::string looked;
    // The callback gets the parsed value before ParseAhead returns, which is why looked can be
    // read on the next line.
    ASSERT_TRUE(Content::ParseAhead(file, [&](const Json& j) { looked = j["name"]; }));
    EXPECT_EQ(looked, "First");
    EXPECT_EQ(Content::ParseFile(file)["name"], "First");
    EXPECT_EQ(Content::ParseFile(file)["name"], "First") << "read again once taken";

    ASSERT_TRUE(Content::ParseAhead(file, [](const Json&) {}));
    // The texts differ in length, 30 bytes before and 26 now, so the change can be told by size
    // even if both writes share a timestamp.
    write("{\"name\": \"Second, longer\"}");
    EXPECT_EQ(Content::ParseFile(file)["name"], "Second, longer") << "changed after it was parsed ahead";

    write("{\"name\": ");
    // For broken text the result is false and the callback must not run, as it would have no value
    // to look at. The error itself comes from ParseFile below.
    EXPECT_FALSE(Content::ParseAhead(file, [](const Json&) { FAIL() << "nothing to look into"; }));
    try {
        Content::ParseFile(file);
        FAIL() << "broken JSON parsed";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    // A missing file is also a plain false, not an exception.
    EXPECT_FALSE(Content::ParseAhead(w.dataDir / "missing.prefab.json", [](const Json&) {}));
}

TEST(Content, ReferencesAreResolvedBeforeAwake) {
    // A component that reads its reference in Awake must find it set.
    TestWorld w;
    // Entries left from earlier would otherwise stand at the front, where the last check expects
    // the Awake of this load.
    Journal().clear();
    w.LoadScene("CoreRefs");
    auto* panel = w.world.Find("Panel")->GetComponent<Recorder>();
    EXPECT_TRUE(panel->other);
    EXPECT_EQ(Journal().front(), "panel.Awake");
}

TEST(Content, CloneCopiesFieldsAndRemapsInnerReferences) {
    TestWorld w;
    w.LoadScene("CoreRefs");
    GameObject* original = w.world.Find("Thing1");
    // Thing1 carries a reference to its child and one to its own Recorder. In the copy both must
    // lead to the copy's own parts, while the plain counter value stays 7.
    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, original);
    auto* rec = copy->GetComponent<Recorder>();
    EXPECT_EQ(rec->counter, 7);
    EXPECT_EQ(rec->other.get(), copy->transform()->Find("Child")->gameObject())
        << "inner reference follows the copy";
    EXPECT_EQ(rec->peer.get(), rec);

    // A reference that leaves the copied tree keeps its target.
    GameObject* panel = w.world.Find("Panel");
    // Target/Deep lies outside Panel, so there is no counterpart in the copy to point to and the
    // original target is kept.
    GameObject* panelCopy = Instantiate(panel);
    EXPECT_EQ(panelCopy->GetComponent<Recorder>()->other.get(), w.world.Find("Target/Deep"));
}

TEST(Content, ErrorsNameFileObjectAndField) {
    // mustMention is a part of the message, not the whole, so a case pins down just the object
    // path, the field and the reason.
    struct Case {
        const char* json;
        const char* mustMention;
    };
    // The number cases sit just outside or far outside the int range: 3000000000 is above
    // 2147483647, and -2147483649.0 is one below the minimum although written with a fraction.
    // That last case leaves out the "got" part, so how such a number is printed is not fixed here.
    const Case cases[] = {
        {R"({"name": "Root", "components": [{"type": "NoSuchType"}]})",
         "Root: unknown component type 'NoSuchType'"},
        {R"({"name": "Root", "children": [{"name": "Kid", "components": [{"type": "Recorder", "nope": 1}]}]})",
         "Root/Kid: Recorder.nope: unknown field"},
        {R"({"name": "Root", "components": [{"type": "Recorder", "counter": "three"}]})",
         "Root: Recorder.counter: expected a whole number"},
        // Whole numbers past what the field holds are refused, not cut down.
        {R"({"name": "Root", "components": [{"type": "Recorder", "counter": 8e88}]})",
         "Root: Recorder.counter: expected a whole number from -2147483648 to 2147483647, got 8e+88"},
        {R"({"name": "Root", "components": [{"type": "Recorder", "counter": 3000000000}]})",
         "Root: Recorder.counter: expected a whole number from -2147483648 to 2147483647, got 3000000000"},
        {R"({"name": "Root", "components": [{"type": "Recorder", "counter": -2147483649.0}]})",
         "Root: Recorder.counter: expected a whole number from -2147483648 to 2147483647"},
        {R"({"name": "Root", "components": [{"type": "Recorder", "other": {"ref": "Missing"}}]})",
         "Root: Recorder.other: no object at 'Missing'"},
        {R"({"name": "Root", "components": [{"type": "Recorder", "onPoke": [{"target": ".", "type": "Recorder", "method": "Nope"}]}]})",
         "Recorder has no method 'Nope'"},
        {R"({"name": "Root", "layer": "NoLayer"})", "Root: unknown layer"},
        {R"({"name": "Root", "colour": 1})", "Root: unknown key 'colour'"},
        {R"({"name": "Root", )", "not valid JSON"},
        // A value of the wrong JSON type, wherever it is read.
        {R"({"name": "Root", "children": [{"name": "Kid", "tag": 5}]})",
         "Root/Kid: [json.exception.type_error.302] type must be string"},
        {R"({"name": "Root", "components": [{"type": "Recorder", "onPoke": [{"target": ".", "method": 5}]}]})",
         "Root: Recorder.onPoke: [json.exception.type_error.302] type must be string"},
    };
    for (const Case& c : cases) {
        TestWorld w;
        std::string message;
        // Both steps are inside the try because the cases fail at different points: the cut-off
        // JSON in ParseJson, an unknown type or field in Instantiate.
        try {
            Json j = Content::ParseJson(c.json, "broken.prefab.json");
            Prefab p{j, "broken.prefab.json"};
            Content::Instantiate(p);
        } catch (const ContentError& e) {
            message = e.what();
        }
        // If nothing was thrown, message is still empty and this check fails, so a missing error
        // does not slip through.
        EXPECT_NE(message.find(c.mustMention), std::string::npos) << "got: " << message;
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(message.rfind("broken.prefab.json", 0), 0u) << "the file comes first: " << message;
    }
}

TEST(Content, RequiredContentThatIsMissingNamesThePathAndTheFolders) {
    TestWorld w;
    // The caller gives neither folder nor extension; the asset type decides that core/Thing means
    // a .prefab.json file.
    EXPECT_EQ(Resources::Require(typeid(Prefab), "core/Thing").filename(), "Thing.prefab.json");
    try {
        Resources::Require(typeid(SceneAsset), "Scenes/NoSuchScene");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("no Scenes/NoSuchScene in the content folders ("), std::string::npos)
            << message;
        EXPECT_NE(message.find(Resources::Roots().front().string()), std::string::npos) << message;
    }
}

TEST(Content, ReadsRefuseFilesPastTheirCapNamingThem) {
    TestWorld w;
    const auto small = w.dataDir / "small.json";
    std::ofstream(small) << "[1, 2, 3]";
    // The text is exactly 9 bytes, so the limit is inclusive: 9 passes here and 8 is refused in
    // the table below.
    EXPECT_EQ(ReadFileLimited(small, 9), "[1, 2, 3]");
    // Read whole past the size the file reports: a file longer than a read's chunk, and one
    // that reports no size at all.
    const auto big = w.dataDir / "big.bytes";
    std::string bigText(200000, 'x');
    // Scattered letters make a lost, repeated or swapped chunk visible, which a run of equal bytes
    // would hide. Index 0 gets 'a', index 997 gets 'j' because 997 % 26 is 9.
    for (size_t i = 0; i < bigText.size(); i += 997) bigText[i] = static_cast<char>('a' + i % 26);
    std::ofstream(big, std::ios::binary) << bigText;
    EXPECT_EQ(ReadFileLimited(big, bigText.size()), bigText);
    // Files under /proc report a size of 0 but still have content, so the read must go on until
    // the end of the data.
    EXPECT_NE(ReadFileLimited("/proc/self/status", 65536).find("Name:"), std::string::npos);
    // /dev/zero never ends, so the limit has to stop the read while it runs. The folder stands for
    // a path that exists but cannot be read as a file.
    struct Case {
        std::filesystem::path file;
        size_t limit;
        const char* mustMention;
    } cases[] = {
        {small, 8, "longer than 8 bytes, refused as damaged"},
        {"/dev/zero", kMaxSavedFileBytes, "longer than 4194304 bytes, refused as damaged"},
        {w.dataDir / "absent.json", 100, "cannot be read"},
        {w.dataDir, 100, "cannot be read"},
    };
    for (const Case& c : cases) {
        try {
            ReadFileLimited(c.file, c.limit);
            // ADD_FAILURE records the error without leaving the test, so the remaining cases still
            // run.
            ADD_FAILURE() << c.file << ": no error";
        } catch (const FileReadError& e) {
            EXPECT_EQ(std::string(e.what()), c.file.string() + ": " + c.mustMention);
        }
    }
    EXPECT_THROW(Resources::ReadFile(small, 8), ContentError) << "content reads fail as content errors";
}

TEST(Content, MissingResourceIsNull) {
    TestWorld w;
    // Load treats absence as a normal answer and returns null, where Require throws.
    EXPECT_EQ(Resources::Load<Prefab>("core/NoSuchThing"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("core/NoSuchThing"), nullptr);
    auto a = Resources::Load<Prefab>("core/Thing");
    ASSERT_NE(a, nullptr);
    // The first result is still held in a, so equal pointers mean that the same object was handed
    // out twice.
    EXPECT_EQ(a, Resources::Load<Prefab>("core/Thing")) << "cached";
    EXPECT_EQ(Resources::PathOf(a.get()), "core/Thing");
}

}  // namespace
}  // namespace engine::test
