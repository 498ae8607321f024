/*
 * Converts a save record to XML text and back through one table that ties element names to record
 * fields. Each table entry carries a write and a read function, and the C++ type of the field
 * selects the overload they call. ToXml walks the table and appends an element per entry, while
 * FromXml walks the elements and looks each one up in the table, starting from a blank record.
 * Text that is malformed or does not fit the type of its field raises GameDataFormatError, so no
 * partly read record is returned.
 */
#include "game/data/GameDataXml.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace {

const char* const kArraysPrefix = "a";

std::string_view LocalName(std::string_view name) {
    size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view Prefix(std::string_view name) {
    size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// The namespace a prefix ("" for the default) names at this element, from the nearest declaration.
std::string NamespaceOf(pugi::xml_node node, std::string_view prefix) {
    // A default declaration is the attribute "xmlns" and a prefixed one is "xmlns:i", so the two
    // forms need different attribute names.
    std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    // The walk starts at the element itself, so its own declaration wins over those of its
    // ancestors, and it ends at the document node, which is not an element. An empty declaration
    // also ends it and yields "".
    for (; node && node.type() == pugi::node_element; node = node.parent())
        if (auto a = node.attribute(attribute.c_str())) return a.value();
    // The prefix "xml" is bound by the XML standard without a declaration. Any other undeclared
    // prefix gives "", which equals none of the namespaces compared here.
    return prefix == "xml" ? "http://www.w3.org/XML/1998/namespace" : "";
}

// The attribute is recognized by namespace, so "xsi:nil" works as well as "i:nil" when its prefix
// is bound to the instance namespace. A bare "nil" is passed over because an attribute without a
// prefix belongs to no namespace, whereas NamespaceOf would resolve it to the default one.
bool IsNil(pugi::xml_node node) {
    for (auto a : node.attributes())
        if (LocalName(a.name()) == "nil" && !Prefix(a.name()).empty() &&
            NamespaceOf(node, Prefix(a.name())) == GameDataXml::InstanceNamespace)
            return std::strcmp(a.value(), "true") == 0 || std::strcmp(a.value(), "1") == 0;
    return false;
}

[[noreturn]] void Fail(pugi::xml_node node, const std::string& what) {
    throw GameDataFormatError("save record element <" + std::string(LocalName(node.name())) + "> " + what);
}

// The result points into the document's own memory and is valid only while the document lives. For
// " 42\n" the first kept index is 1 and the last is 2, so 2 - 1 + 1 = 2 characters remain.
std::string_view Trimmed(pugi::xml_node node) {
    std::string_view text = node.child_value();
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

template <class T>
T ReadInteger(pugi::xml_node node) {
    if (IsNil(node)) Fail(node, "is nil, but holds an integer");
    std::string_view text = Trimmed(node);
    // XML Schema integers may start with "+", which std::from_chars does not accept.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    T value{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must succeed and also use up the whole text. "12x" stops at the "x" with no error
    // code, and 2147483648 read as int32_t sets one for overflow; both end in Fail, as does empty
    // text.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        Fail(node, std::string("is not a ") + (sizeof(T) == 4 ? "32" : "64") + "-bit integer: \"" +
                       node.child_value() + "\"");
    return value;
}

void Write(pugi::xml_node node, int32_t value) { node.text().set(std::to_string(value).c_str()); }
void Write(pugi::xml_node node, int64_t value) { node.text().set(std::to_string(value).c_str()); }
void Write(pugi::xml_node node, bool value) { node.text().set(value ? "true" : "false"); }

// The prefix "i" is declared on the root by ToXml, so the element must be attached below that root
// for the attribute to have a meaning.
void SetNil(pugi::xml_node node) { node.append_attribute("i:nil") = "true"; }

void Write(pugi::xml_node node, const std::optional<std::string>& value) {
    if (value)
        node.text().set(value->c_str());
    else
        SetNil(node);
}

// The arrays prefix is declared on the array element itself because the root does not declare it.
// The entry size picks the name: 4 bytes give "a:int", 8 bytes give "a:long". An empty array gets
// no entries and no nil mark, which keeps it distinct from an absent one.
template <class T>
void Write(pugi::xml_node node, const std::optional<std::vector<T>>& array) {
    if (!array) return SetNil(node);
    node.append_attribute((std::string("xmlns:") + kArraysPrefix).c_str()) =
        GameDataXml::ArraysNamespace.c_str();
    std::string item = std::string(kArraysPrefix) + (sizeof(T) == 4 ? ":int" : ":long");
    for (T v : *array) Write(node.append_child(item.c_str()), v);
}

void Read(pugi::xml_node node, int32_t& out) { out = ReadInteger<int32_t>(node); }
void Read(pugi::xml_node node, int64_t& out) { out = ReadInteger<int64_t>(node); }

// There is no nil case: a nil element without text matches none of the four spellings and fails.
void Read(pugi::xml_node node, bool& out) {
    std::string_view text = Trimmed(node);
    if (text == "true" || text == "1")
        out = true;
    else if (text == "false" || text == "0")
        out = false;
    else
        Fail(node, "is not true or false: \"" + std::string(node.child_value()) + "\"");
}

// The text is taken untrimmed, unlike numbers and booleans. An element with no text and no nil
// mark gives a present, empty string.
void Read(pugi::xml_node node, std::optional<std::string>& out) {
    if (IsNil(node))
        out.reset();
    else
        out = node.child_value();
}

template <class T>
void Read(pugi::xml_node node, std::optional<std::vector<T>>& out) {
    if (IsNil(node)) return out.reset();
    const char* itemName = sizeof(T) == 4 ? "int" : "long";
    // Entries collect in a local vector, so the field is assigned only after every entry has been
    // accepted.
    std::vector<T> array;
    for (auto item : node.children()) {
        // Comments between entries are nodes too and are skipped, while an element of another name
        // or namespace is an error.
        if (item.type() != pugi::node_element) continue;
        if (LocalName(item.name()) != itemName ||
            NamespaceOf(item, Prefix(item.name())) != GameDataXml::ArraysNamespace)
            Fail(node, "holds <" + std::string(item.name()) + ">, not " + itemName + " entries");
        array.push_back(ReadInteger<T>(item));
    }
    out = std::move(array);
}

// One row of the member table, with the type of the field hidden behind the two functions so that
// fields of different types fit in one list.
struct Member {
    std::string name;
    std::function<void(pugi::xml_node, const GameData&)> write;
    std::function<void(pugi::xml_node, GameData&)> read;
};

// The calls to Write and Read are resolved by the type of the field, so an overload for a new
// field type must be declared above this template.
template <class T>
Member Field(const char* name, T GameData::*field) {
    return {name, [field](pugi::xml_node n, const GameData& d) { Write(n, d.*field); },
            [field](pugi::xml_node n, GameData& d) { Read(n, d.*field); }};
}

// The stored members, sorted into the ordinal order of their element names.
const std::vector<Member>& Members() {
    static const std::vector<Member> members = [] {
        std::vector<Member> list{
            Field("Data0", &GameData::beginPlayTime),
            Field("Data1", &GameData::lastPlayedVersion),
            Field("Data2", &GameData::lastPlayTime),
            Field("Data3", &GameData::dailyLoginCount),
            Field("Data4", &GameData::adCount),
            Field("Data5", &GameData::stage),
            Field("Data6", &GameData::coin),
            Field("Data7", &GameData::avatarId),
            Field("Data8", &GameData::avatarIdArray),
            Field("Data9", &GameData::gachaCount),
            Field("Data10", &GameData::newAvatarIdArray),
            Field("Data11", &GameData::isRandomAvatar),
            Field("Data12", &GameData::lastAdRewardTimeArray),
        };
        // Names compare character by character: "Data10" comes before "Data2" because "1" is less
        // than "2", and "Data1" comes before "Data10" because it is a prefix of it.
        std::sort(list.begin(), list.end(), [](const Member& a, const Member& b) { return a.name < b.name; });
        return list;
    }();
    return members;
}

std::string Save(const pugi::xml_document& doc, unsigned flags) {
    std::ostringstream out;
    doc.save(out, "  ", flags | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

// The buffer is copied by pugixml, so the caller's text need not outlive the call. Text without a
// root element is also reported as an error, which lets FromXml use the root directly.
void Load(pugi::xml_document& doc, std::string_view xml) {
    auto result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw GameDataFormatError("save record is not well-formed XML: " + std::string(result.description()) +
                                  " at byte " + std::to_string(result.offset));
}

}  // namespace

std::string GameDataXml::ToXml(const GameData& data) {
    pugi::xml_document doc;
    auto root = doc.append_child("GameData");
    root.append_attribute("xmlns") = Namespace.c_str();
    root.append_attribute("xmlns:i") = InstanceNamespace.c_str();
    for (const Member& m : Members()) m.write(root.append_child(m.name.c_str()), data);
    return Save(doc, pugi::format_raw);
}

GameData GameDataXml::FromXml(std::string_view xml) {
    pugi::xml_document doc;
    Load(doc, xml);
    auto root = doc.document_element();
    if (LocalName(root.name()) != "GameData" || NamespaceOf(root, Prefix(root.name())) != Namespace)
        throw GameDataFormatError("save record root is <" + std::string(root.name()) + "> in namespace \"" +
                                  NamespaceOf(root, Prefix(root.name())) + "\", not <GameData> in \"" +
                                  Namespace + "\"");
    GameData data = GameData::Blank();
    std::set<std::string, std::less<>> seen;
    for (auto node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        std::string_view name = LocalName(node.name());
        auto m =
            std::find_if(Members().begin(), Members().end(), [&](const Member& m) { return m.name == name; });
        if (m == Members().end()) continue;
        // The name from the table is the key, so two elements that differ only in their prefix
        // still count as duplicates. Without this check the later one would silently replace the
        // earlier.
        if (!seen.insert(m->name).second) Fail(node, "appears twice");
        m->read(node, data);
    }
    return data;
}

// Only well-formedness is checked, not the record's layout. Whitespace between elements is dropped
// on loading, so text that is already indented is laid out afresh.
std::string GameDataXml::Indented(std::string_view xml) {
    pugi::xml_document doc;
    Load(doc, xml);
    return Save(doc, pugi::format_indent);
}
