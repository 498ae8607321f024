/*
 * Checks that records turn into data-contract XML and back without loss. DataContract
 * specialisations tie element names to member pointers, and StringExtensions writes and reads
 * records through them. The tests take four routes: an exact comparison of written text, a round
 * trip compared with operator==, hand-written XML read over a starting record, and malformed XML
 * that must raise DataContractFormatError. A change to a contract's name, namespace or member list
 * also changes the literal XML and the error paths expected further down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "util/StringExtensions.h"

// Small records shaped like the save record: numbered members (so the ordinal order shows),
// nullable text and arrays, entries of a contract type, a map and a nested contract.
struct XmlPair {
    int32_t key = 0;
    int32_t value = 0;
    bool operator==(const XmlPair&) const = default;
};
template <>
struct DataContract<XmlPair> {
    // This name becomes the element around each entry of a vector of pairs, as in the Data8 and
    // Data12 texts below.
    static constexpr std::string_view name = "KeyValueOfintint";
    static constexpr std::string_view ns = DataContractXml::DefaultNamespace;
    static constexpr auto members =
        std::make_tuple(DataMember("Key", &XmlPair::key), DataMember("Value", &XmlPair::value));
};

struct XmlInner {
    std::string label;
    double weight = 0;
    // Round trips are compared member by member with exact equality, floating-point values
    // included, so the written digits must restore the same bits, not merely a close value.
    bool operator==(const XmlInner&) const = default;
};
template <>
struct DataContract<XmlInner> {
    static constexpr std::string_view name = "Inner";
    // This namespace differs from the one of the enclosing record. Label and Weight must therefore
    // be matched in their own namespace, while the Data14 element around them belongs to the
    // record's.
    static constexpr std::string_view ns = "http://schemas.datacontract.org/2004/07/Radish.Inner";
    static constexpr auto members =
        std::make_tuple(DataMember("Label", &XmlInner::label), DataMember("Weight", &XmlInner::weight));
};

struct XmlRecord {
    int64_t when = 0;                           // Data0
    std::optional<std::string> version;         // Data1
    int32_t stage = 0;                          // Data2
    bool flag = false;                          // Data3
    float ratio = 0;                            // Data4
    // Three states are possible here: absent, present but empty, and filled. The first two must
    // not merge when written and read back.
    std::optional<std::vector<int32_t>> owned;  // Data10
    std::vector<int64_t> times;                 // Data11
    std::vector<XmlPair> pairs;                 // Data12
    // Map entries carry the same element name as XmlPair entries but sit in the arrays namespace,
    // with prefix a in the texts below. XmlPair entries sit in the contract's own namespace.
    std::map<int32_t, int32_t> counts;          // Data13
    XmlInner inner;                             // Data14
    std::optional<XmlInner> maybeInner;         // Data15
    std::string note;                           // Data16
    bool operator==(const XmlRecord&) const = default;
};
template <>
struct DataContract<XmlRecord> {
    // The root must match both this name and the namespace. The name also begins the element paths
    // in error messages, such as Record/Data2.
    static constexpr std::string_view name = "Record";
    static constexpr std::string_view ns = DataContractXml::DefaultNamespace;
    static constexpr auto members =
        std::make_tuple(DataMember("Data0", &XmlRecord::when), DataMember("Data1", &XmlRecord::version),
                        DataMember("Data2", &XmlRecord::stage), DataMember("Data3", &XmlRecord::flag),
                        DataMember("Data4", &XmlRecord::ratio), DataMember("Data10", &XmlRecord::owned),
                        DataMember("Data11", &XmlRecord::times), DataMember("Data12", &XmlRecord::pairs),
                        DataMember("Data13", &XmlRecord::counts), DataMember("Data14", &XmlRecord::inner),
                        DataMember("Data15", &XmlRecord::maybeInner), DataMember("Data16", &XmlRecord::note));
};

// This record is only written, never compared as an object, so it has no operator==. Its contract
// lists Data5, Data1, Data10, Data8, but the expected text runs Data1, Data10, Data5, Data8: names
// compare character by character, so Data10 comes before Data5 because '1' sorts before '5'.
struct XmlSmall {
    int32_t stage = 0;
    std::optional<std::string> version;
    std::optional<std::vector<int32_t>> owned;
    std::vector<XmlPair> pairs;
};
template <>
struct DataContract<XmlSmall> {
    static constexpr std::string_view name = "GameData";
    static constexpr std::string_view ns = DataContractXml::DefaultNamespace;
    static constexpr auto members =
        std::make_tuple(DataMember("Data5", &XmlSmall::stage), DataMember("Data1", &XmlSmall::version),
                        DataMember("Data10", &XmlSmall::owned), DataMember("Data8", &XmlSmall::pairs));
};

namespace {

using SE = StringExtensions;

// The order of the two declarations matters, since DataContractForm compares the whole text. The
// prefix i has to be declared here for i:nil to be readable.
const std::string kRootNs = R"(xmlns="http://schemas.datacontract.org/2004/07/" )"
                            R"(xmlns:i="http://www.w3.org/2001/XMLSchema-instance")";
const std::string kArrays = R"(xmlns:a="http://schemas.microsoft.com/2003/10/Serialization/Arrays")";

TEST(DataToXML, DataContractForm) {
    XmlSmall s;
    s.stage = 7;
    s.owned = std::vector<int32_t>{1, 4};
    s.pairs = {{2, 3}};
    // Members in ordinal order of their names, the absent text nil, array entries in the
    // arrays namespace, contract entries by their contract name.
    EXPECT_EQ(
        SE::DataToXML(s, true),
        "<GameData " + kRootNs + R"(><Data1 i:nil="true"/><Data10 )" + kArrays +
            "><a:int>1</a:int><a:int>4</a:int></Data10><Data5>7</Data5>"
            "<Data8><KeyValueOfintint><Key>2</Key><Value>3</Value></KeyValueOfintint></Data8></GameData>");
}

// Fills the members with values that are easy to lose: both integer limits, 5000000000, which does
// not fit in 32 bits, 0.1f, which binary cannot hold exactly, markup characters and a non-ASCII
// one, and strings whose spaces must survive. The list owned is present but empty, which differs
// from the default record.
XmlRecord Full() {
    XmlRecord r;
    r.when = std::numeric_limits<int64_t>::min();
    r.version = "1.2.10";
    r.stage = std::numeric_limits<int32_t>::max();
    r.flag = true;
    r.ratio = 0.1f;
    r.owned = std::vector<int32_t>{};
    r.times = {0, 5000000000LL, -1};
    r.pairs = {{1, -1}, {2, 0}};
    r.counts = {{-5, 1}, {3, 9}};
    r.inner = {"a < b & \"c\" 雪", 1e300};
    r.maybeInner = XmlInner{"  two spaces  ", -0.5};
    r.note = " ";
    return r;
}

TEST(XMLToData, ReadsBackWhatWasWritten) {
    struct Case {
        const char* name;
        XmlRecord record;
    };
    XmlRecord absent;  // every nullable member absent, lists empty
    XmlRecord specials = Full();
    // Infinities equal themselves, so these can go through the same comparison as ordinary values.
    specials.ratio = std::numeric_limits<float>::infinity();
    specials.inner.weight = -std::numeric_limits<double>::infinity();
    const Case cases[] = {{"full", Full()}, {"defaults", absent}, {"infinities", specials}};
    for (const Case& c : cases) {
        std::string xml = SE::DataToXML(c.record, false);
        EXPECT_EQ(SE::XMLToData<XmlRecord>(xml), c.record) << c.name << "\n" << xml;
    }
    // An empty array and an absent one stay apart.
    EXPECT_EQ(SE::XMLToData<XmlRecord>(SE::DataToXML(Full())).owned, std::vector<int32_t>{});
    EXPECT_EQ(SE::XMLToData<XmlRecord>(SE::DataToXML(absent)).owned, std::nullopt);

    // NaN is unequal to itself, so a whole-record comparison would fail even after a correct round
    // trip. The value is tested on its own instead.
    XmlRecord nan;
    nan.ratio = std::nanf("");
    EXPECT_TRUE(std::isnan(SE::XMLToData<XmlRecord>(SE::DataToXML(nan)).ratio));
}

TEST(XMLToData, ByNameInAnyOrderWithOtherPrefixes) {
    // Indented, members out of order, an unknown member, the namespaces under other prefixes,
    // and the nested contract's namespace declared on its own element.
    const std::string xml = R"(
<d:Record xmlns:d="http://schemas.datacontract.org/2004/07/" xmlns:x="http://www.w3.org/2001/XMLSchema-instance">
  <d:Data2> 12 </d:Data2>
  <d:Retired>whatever</d:Retired>
  <d:Data1 x:nil="true"/>
  <d:Data10 xmlns:arr="http://schemas.microsoft.com/2003/10/Serialization/Arrays">
    <arr:int>3</arr:int>
  </d:Data10>
  <d:Data14 xmlns:n="http://schemas.datacontract.org/2004/07/Radish.Inner"><n:Label>hi</n:Label></d:Data14>
</d:Record>)";
    // Reading starts from this record and overwrites just the members that the text names. The
    // three values differ from the defaults, so a reader that began with a fresh record would be
    // noticed.
    XmlRecord start;
    start.version = "kept unless named";
    start.flag = true;
    start.inner.weight = 2.5;
    XmlRecord r = SE::XMLToData(xml, start);
    // The text was " 12 ", so spaces around a number are ignored, unlike spaces inside a string
    // member.
    EXPECT_EQ(r.stage, 12);
    EXPECT_EQ(r.version, std::nullopt) << "nil clears it";
    EXPECT_EQ(r.owned, std::vector<int32_t>{3});
    EXPECT_EQ(r.inner.label, "hi");
    // Data14 is present but holds only Label, so a nested record is merged into its starting value
    // too, not replaced by a new one.
    EXPECT_EQ(r.inner.weight, 2.5) << "a missing member keeps the starting value";
    EXPECT_TRUE(r.flag);
}

TEST(XMLToData, BadTextNamesTheElement) {
    struct Case {
        const char* name;
        std::string xml;
        // A part of the message that must appear, usually the path to the offending element, so
        // the rest of the wording may change freely.
        const char* mentions;
    };
    auto rec = [](const std::string& body) { return "<Record " + kRootNs + ">" + body + "</Record>"; };
    // Some cases sit right at a limit: 2147483648 is one above the largest int32_t, and 1.5f is a
    // number followed by a stray letter, so the whole text has to parse. Nil is refused for Data2
    // and Data14 because those members are not optional, while Data1 accepts it. A repeated map
    // key is an error even though the values 2 and 3 differ; neither entry silently wins.
    const Case cases[] = {
        {"not XML", "<Record", "not well-formed"},
        {"empty text", "", "not well-formed"},
        {"another root", "<GameData " + kRootNs + "/>", "Record"},
        {"root outside the namespace", "<Record/>", "Record"},
        {"not an integer", rec("<Data2>seven</Data2>"), "Record/Data2"},
        {"integer out of range", rec("<Data2>2147483648</Data2>"), "Record/Data2"},
        {"nil integer", rec(R"(<Data2 i:nil="true"/>)"), "Record/Data2"},
        {"not a boolean", rec("<Data3>yes</Data3>"), "Record/Data3"},
        {"not a number", rec("<Data4>1.5f</Data4>"), "Record/Data4"},
        {"twice", rec("<Data2>1</Data2><Data2>2</Data2>"), "appears twice"},
        {"entry of the wrong kind", rec("<Data10 " + kArrays + "><a:long>1</a:long></Data10>"),
         "Record/Data10"},
        {"entry outside the arrays namespace", rec("<Data10><int>1</int></Data10>"), "Record/Data10"},
        {"bad entry value", rec("<Data12><KeyValueOfintint><Key>x</Key></KeyValueOfintint></Data12>"),
         "Record/Data12/KeyValueOfintint/Key"},
        {"map key twice",
         rec("<Data13 " + kArrays +
             "><a:KeyValueOfintint><a:Key>1</a:Key><a:Value>2</a:Value></a:KeyValueOfintint>"
             "<a:KeyValueOfintint><a:Key>1</a:Key><a:Value>3</a:Value></a:KeyValueOfintint></Data13>"),
         "repeats"},
        {"map entry without a value",
         rec("<Data13 " + kArrays + "><a:KeyValueOfintint><a:Key>1</a:Key></a:KeyValueOfintint></Data13>"),
         "Key or Value"},
        {"nil nested record", rec(R"(<Data14 i:nil="true"/>)"), "Record/Data14"},
        {"elements inside a number", rec("<Data2><Data2>1</Data2></Data2>"), "Record/Data2"},
    };
    for (const Case& c : cases) {
        try {
            SE::XMLToData<XmlRecord>(c.xml);
            // Reached only when nothing was thrown. The failure is recorded without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": read without complaint";
        } catch (const DataContractFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

}  // namespace
