/*
 * Pins the XML form of the player record, both as written and as read. The writer is held to an
 * exact text, so element names, their order, the namespaces and the nil marks are all fixed. The
 * reader accepts more: other prefixes, whitespace, another element order and unknown elements, but
 * it throws GameDataFormatError for values it cannot represent. The stored arrays, not the working
 * lists, pass through the XML, so a record needs PreSerialize before writing and OnDeserialized
 * after reading.
 */
#include <gtest/gtest.h>

#include <limits>
#include <pugixml.hpp>

#include "game/data/GameDataXml.h"
#include "tests/game/data/SaveTestWorld.h"

namespace {

// Gives the names of the root's children in document order. The names are kept as written, prefix
// included, because pugixml does not resolve namespaces.
std::vector<std::string> ChildNames(const std::string& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    std::vector<std::string> names;
    for (auto child : doc.document_element().children()) names.push_back(child.name());
    return names;
}

GameData KnownRecord() {
    GameData d = GameData::Blank();
    d.beginPlayTime = 5250142706427387904;  // 2024-03-10 12:00:00 UTC
    d.lastPlayedVersion = "1.4.2";
    d.lastPlayTime = 0;
    d.dailyLoginCount = 3;
    d.adCount = 12;
    d.stage = 27;
    // A coin count below the playable range shows that writing neither checks nor clamps values.
    d.coin = -5;
    d.avatarId = 4;
    d.avatarIdList = {1, 4, 9};
    d.gachaCount = 2;
    d.newAvatarIdList = {9};
    d.isRandomAvatar = true;
    d.lastAdRewardTimeList = {0, 5250142706427387904, 0};
    // This has to follow the list assignments: the XML is made from the arrays, which are filled
    // here.
    d.PreSerialize();
    return d;
}

// The elements follow the ordinal order of their names, so Data10, Data11 and Data12 stand between
// Data1 and Data2. Each array element declares the arrays namespace itself, and there is no
// whitespace between elements. A change to any of this alters the saved text.
TEST(GameDataXml, KnownRecordHasExactlyThisText) {
    const std::string arrays = " xmlns:a=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"";
    const std::string expected =
        "<GameData xmlns=\"http://schemas.datacontract.org/2004/07/\""
        " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<Data0>5250142706427387904</Data0>"
        "<Data1>1.4.2</Data1>"
        "<Data10" +
        arrays +
        "><a:int>9</a:int></Data10>"
        "<Data11>true</Data11>"
        "<Data12" +
        arrays +
        "><a:long>0</a:long><a:long>5250142706427387904</a:long><a:long>0</a:long></Data12>"
        "<Data2>0</Data2>"
        "<Data3>3</Data3>"
        "<Data4>12</Data4>"
        "<Data5>27</Data5>"
        "<Data6>-5</Data6>"
        "<Data7>4</Data7>"
        "<Data8" +
        arrays +
        "><a:int>1</a:int><a:int>4</a:int><a:int>9</a:int></Data8>"
        "<Data9>2</Data9>"
        "</GameData>";
    EXPECT_EQ(GameDataXml::ToXml(KnownRecord()), expected);
}

TEST(GameDataXml, AbsentTextAndArraysAreNilAndEmptyArraysHaveNoEntries) {
    GameData d = GameData::Blank();
    // One array is made present but empty, while the other two stay absent as Blank() leaves them,
    // so both cases appear in one text.
    d.newAvatarIdArray = std::vector<int32_t>{};
    std::string xml = GameDataXml::ToXml(d);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    auto root = doc.document_element();
    for (const char* nil : {"Data1", "Data8", "Data12"}) {
        // The attribute is looked up by its literal name, prefix included, which works because the
        // writer declares the prefix i on the root.
        EXPECT_STREQ(root.child(nil).attribute("i:nil").value(), "true") << nil;
        EXPECT_FALSE(root.child(nil).first_child()) << nil;
    }
    EXPECT_FALSE(root.child("Data10").attribute("i:nil"));
    EXPECT_FALSE(root.child("Data10").first_child());
    EXPECT_EQ(xml.find("<?xml"), std::string::npos) << "no declaration";
}

TEST(GameDataXml, NewRecordListsItsElementsInOrdinalOrderOfTheNames) {
    SaveTestWorld w;
    // The record passes through the manager here, so the text is encrypted first and has to be
    // decrypted before it can be parsed.
    std::string xml = GameDataManager::DecryptGameDataString(GameDataManager::GetGameDataString());
    EXPECT_EQ(ChildNames(xml),
              (std::vector<std::string>{"Data0", "Data1", "Data10", "Data11", "Data12", "Data2", "Data3",
                                        "Data4", "Data5", "Data6", "Data7", "Data8", "Data9"}));
}

TEST(GameDataXml, EveryStoredMemberSurvivesARoundTrip) {
    GameData d = KnownRecord();
    // The text mixes markup characters, which need escaping, with quotes and non-ASCII letters.
    // The two numbers below it are at the ends of their types, where a narrower or signless parse
    // would fail.
    d.lastPlayedVersion = "<&>\"' 大根 KeyValueOfintint";
    d.lastPlayTime = std::numeric_limits<int64_t>::min();
    d.coin = std::numeric_limits<int32_t>::max();
    GameData back = GameDataXml::FromXml(GameDataXml::ToXml(d));
    EXPECT_EQ(back.beginPlayTime, d.beginPlayTime);
    EXPECT_EQ(back.lastPlayedVersion, d.lastPlayedVersion);
    EXPECT_EQ(back.lastPlayTime, d.lastPlayTime);
    EXPECT_EQ(back.dailyLoginCount, 3);
    EXPECT_EQ(back.adCount, 12);
    EXPECT_EQ(back.stage, 27);
    EXPECT_EQ(back.coin, d.coin);
    EXPECT_EQ(back.avatarId, 4);
    EXPECT_EQ(back.avatarIdArray, d.avatarIdArray);
    EXPECT_EQ(back.gachaCount, 2);
    EXPECT_EQ(back.newAvatarIdArray, d.newAvatarIdArray);
    EXPECT_TRUE(back.isRandomAvatar);
    EXPECT_EQ(back.lastAdRewardTimeArray, d.lastAdRewardTimeArray);
    // The arrays came back above, but the working lists are still empty. A caller that uses the
    // lists must call OnDeserialized first.
    EXPECT_TRUE(back.avatarIdList.empty()) << "reading leaves the lists to OnDeserialized";
}

TEST(GameDataXml, ReadingTakesAnyPrefixesAndOrderAndLeavesMissingMembersBlank) {
    // Another writer's prefixes, whitespace and element order; an element this version does not know.
    GameData d = GameDataXml::FromXml(
        "<r:GameData xmlns:r=\"http://schemas.datacontract.org/2004/07/\""
        " xmlns:x=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "  <r:Data8 xmlns:q=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">\n"
        "    <q:int> 3 </q:int><q:int>+7</q:int>\n"
        "  </r:Data8>\n"
        "  <r:Data5>8</r:Data5>\n"
        "  <r:Data1 x:nil=\"true\"/>\n"
        "  <r:Data11>1</r:Data11>\n"
        "  <r:Data99>future</r:Data99>\n"
        "</r:GameData>");
    // Data5 comes after Data8 in this text and is still found, so members are matched by name and
    // not by position.
    EXPECT_EQ(d.stage, 8);
    // Spaces around a number and a leading plus sign are accepted: " 3 " reads as 3 and "+7" as 7.
    EXPECT_EQ(d.avatarIdArray, (std::vector<int32_t>{3, 7}));
    // A nil mark counts under any prefix bound to the schema instance namespace, here x instead of
    // i.
    EXPECT_FALSE(d.lastPlayedVersion.has_value());
    EXPECT_TRUE(d.isRandomAvatar);
    // The members that the text leaves out keep their blank values: zero for numbers, absent for
    // arrays.
    EXPECT_EQ(d.coin, 0);
    EXPECT_EQ(d.beginPlayTime, 0);
    EXPECT_FALSE(d.newAvatarIdArray.has_value());
    EXPECT_FALSE(d.lastAdRewardTimeArray.has_value());
}

// An empty element and a nil one must stay apart: the first gives an empty string, the second no
// string.
TEST(GameDataXml, EmptyTextIsPresentAndEmpty) {
    GameData d = GameDataXml::FromXml(RecordXml("<Data1></Data1>"));
    ASSERT_TRUE(d.lastPlayedVersion.has_value());
    EXPECT_EQ(*d.lastPlayedVersion, "");
}

// Each case pairs a text with a part of the message that must name the fault. 2147483648 is one
// above the largest int32. Nil is refused for a number, though text may be nil. An array entry
// must have both the right name and the arrays namespace, so a plain <int> fails. A repeated
// element is refused instead of letting one value win.
TEST(GameDataXml, BrokenTextsAreRejectedNamingWhatIsWrong) {
    const std::string arrays = " xmlns:a=\"" + GameDataXml::ArraysNamespace + "\"";
    struct Case {
        std::string xml;
        std::string named;
    } cases[] = {
        {"not xml at all <", "well-formed"},
        {"", "well-formed"},
        {RecordXml("<Data5>seven</Data5>"), "<Data5> is not a 32-bit integer: \"seven\""},
        {RecordXml("<Data5>2147483648</Data5>"), "<Data5> is not a 32-bit integer"},
        {RecordXml("<Data0>1.5</Data0>"), "<Data0> is not a 64-bit integer"},
        {RecordXml("<Data6 i:nil=\"true\"/>"), "<Data6> is nil"},
        {RecordXml("<Data11>yes</Data11>"), "<Data11> is not true or false"},
        {RecordXml("<Data8" + arrays + "><a:long>1</a:long></Data8>"), "<Data8> holds <a:long>"},
        {RecordXml("<Data8><int>1</int></Data8>"), "<Data8> holds <int>"},
        {RecordXml("<Data12" + arrays + "><a:long>x</a:long></Data12>"), "<long> is not a 64-bit integer"},
        {RecordXml("<Data5>1</Data5><Data5>2</Data5>"), "<Data5> appears twice"},
        {"<GameData xmlns=\"urn:other\"><Data5>1</Data5></GameData>", "namespace \"urn:other\""},
        {"<Record xmlns=\"" + GameDataXml::Namespace + "\"/>", "root is <Record>"},
    };
    for (const Case& c : cases) {
        try {
            GameDataXml::FromXml(c.xml);
            // Reaching this line means nothing was thrown; the test records that and goes on with
            // the other cases.
            ADD_FAILURE() << "accepted: " << c.xml;
        } catch (const GameDataFormatError& e) {
            // Only a fragment is searched for, so the wording around it may change. An exception
            // of another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos)
                << e.what() << "\nfor " << c.xml;
        }
    }
}

}  // namespace
