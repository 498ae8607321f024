/*
 * Turns a tree of Element records into XML text and back. Write hands the root to Emit, which
 * recurses and appends one pugixml node per Element; Read parses the bytes and hands the root node
 * to Convert, which rebuilds the tree with prefixes replaced by their namespaces. Both pass
 * namespace scope down by value, so a declaration reaches descendants but not siblings. Malformed
 * documents end in a DataContractFormatError, while ReadBool and ReadFloat report bad scalars by
 * returning false.
 */
#include <cmath>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "util/DataContract.h"

namespace DataContractXml {
namespace {

using Prefixes = std::map<std::string, std::string, std::less<>>;

std::string_view LocalName(std::string_view name) {
    size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view PrefixOf(std::string_view name) {
    size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// The default namespace is stored under the empty prefix, so names without a colon use the same
// lookup. An undeclared prefix gives the same empty string as no namespace.
std::string Resolve(const Prefixes& prefixes, std::string_view prefix) {
    auto it = prefixes.find(prefix);
    return it == prefixes.end() ? std::string() : it->second;
}

Element Convert(pugi::xml_node node, Prefixes prefixes, const std::string& parentWhere) {
    // Declarations are gathered before any name is resolved: an element may use a prefix it
    // declares itself, and i:nil may stand before xmlns:i.
    for (auto a : node.attributes()) {
        std::string_view name = a.name();
        if (name == "xmlns")
            prefixes[""] = a.value();
        else if (PrefixOf(name) == "xmlns")
            prefixes[std::string(LocalName(name))] = a.value();
    }
    Element e;
    e.name = LocalName(node.name());
    e.ns = Resolve(prefixes, PrefixOf(node.name()));
    e.where = parentWhere.empty() ? e.name : parentWhere + "/" + e.name;
    for (auto a : node.attributes()) {
        std::string_view name = a.name();
        // An attribute without a prefix is in no namespace, even under a default xmlns, so a plain
        // nil is ignored; xmlns:nil only declares a prefix.
        if (LocalName(name) == "nil" && !PrefixOf(name).empty() && PrefixOf(name) != "xmlns" &&
            Resolve(prefixes, PrefixOf(name)) == InstanceNamespace) {
            bool nil = false;
            if (!ReadBool(a.value(), nil))
                Fail(e, std::string("has i:nil=\"") + a.value() + "\", not true or false");
            e.nil = nil;
        }
    }
    for (auto child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            e.text += child.value();
        else if (child.type() == pugi::node_element)
            e.children.push_back(Convert(child, prefixes, e.where));
    }
    return e;
}

constexpr const char* kArraysPrefix = "a";

bool UsesArrays(const Element& e) {
    for (const Element& c : e.children)
        if (c.ns == ArraysNamespace) return true;
    return false;
}

void Emit(const Element& e, pugi::xml_node parent, const std::string& defaultNs, bool arraysDeclared) {
    bool inArrays = e.ns == ArraysNamespace;
    pugi::xml_node node =
        parent.append_child((inArrays ? std::string(kArraysPrefix) + ":" + e.name : e.name).c_str());
    std::string ns = defaultNs;
    // Elements outside the arrays namespace carry no prefix, so xmlns is written whenever the
    // inherited default differs. An empty e.ns under a non-empty default writes xmlns="" to leave
    // it.
    if (!inArrays && e.ns != defaultNs) {
        node.append_attribute("xmlns") = e.ns.c_str();
        ns = e.ns;
    }
    if (parent.type() == pugi::node_document)
        node.append_attribute("xmlns:i") = std::string(InstanceNamespace).c_str();
    // Declaring the prefix on the parent of array elements lets those siblings share one
    // declaration instead of each repeating it.
    if (!arraysDeclared && (inArrays || UsesArrays(e))) {
        node.append_attribute((std::string("xmlns:") + kArraysPrefix).c_str()) =
            std::string(ArraysNamespace).c_str();
        arraysDeclared = true;
    }
    if (e.nil) node.append_attribute("i:nil") = "true";
    if (!e.text.empty()) node.append_child(pugi::node_pcdata).set_value(e.text.c_str());
    for (const Element& c : e.children) Emit(c, node, ns, arraysDeclared);
}

}  // namespace

void Fail(const Element& e, const std::string& what) {
    throw DataContractFormatError("record element <" + (e.where.empty() ? e.name : e.where) + "> " + what);
}

std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool ReadBool(std::string_view text, bool& out) {
    text = Trim(text);
    if (text == "true" || text == "1")
        out = true;
    else if (text == "false" || text == "0")
        out = false;
    else
        return false;
    return true;
}

std::string WriteFloat(double v, bool single) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char text[64];
    // The shortest text depends on the type: 0.1f gives "0.1", but widened to double it would give
    // "0.10000000149011612".
    auto end = single ? std::to_chars(text, text + sizeof text, static_cast<float>(v)).ptr
                      : std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

bool ReadFloat(std::string_view text, double& out) {
    text = Trim(text);
    if (text == "INF") {
        out = HUGE_VAL;
    } else if (text == "-INF") {
        out = -HUGE_VAL;
    } else if (text == "NaN") {
        out = NAN;
    } else {
        if (!text.empty() && text[0] == '+') text.remove_prefix(1);
        auto r = std::from_chars(text.data(), text.data() + text.size(), out);
        // from_chars stops at the first character it can't use and also accepts words such as
        // "inf", so "1.5x" fails on the end pointer and "inf" on isfinite.
        return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size() &&
               std::isfinite(out);
    }
    return true;
}

std::string Write(const Element& root) {
    pugi::xml_document doc;
    Emit(root, doc, "", false);
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

Element Read(std::string_view xml) {
    pugi::xml_document doc;
    // Whitespace-only text is kept only when it is the sole child, so a value of one blank
    // survives while indentation between elements is dropped.
    auto result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                                  pugi::encoding_utf8);
    if (!result)
        throw DataContractFormatError("record is not well-formed XML: " + std::string(result.description()) +
                                      " at byte " + std::to_string(result.offset));
    if (!doc.document_element()) throw DataContractFormatError("record XML has no root element");
    return Convert(doc.document_element(), {{"xml", "http://www.w3.org/XML/1998/namespace"}}, "");
}

}  // namespace DataContractXml
