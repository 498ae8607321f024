#pragma once
// The XML form of the save record, the text that GameDataManager encrypts. The root GameData is in
// the data-contract namespace of types declared without a namespace and declares the XML Schema
// instance namespace as "i"; one element per stored member, named Data0 to Data12, in ordinal
// order of the names (Data0, Data1, Data10, Data11, Data12, Data2, ... Data9). Integers are
// decimal, booleans true / false, text is character data, an absent text or array is an empty
// element with i:nil="true", and an array holds one int or long element per entry in the
// data-contract arrays namespace. No XML declaration; UTF-8.
//
// Reading matches elements by name in any order and ignores unknown ones; a stored member whose
// element is missing keeps its value in GameData::Blank() (0, false or absent). The lists are not
// rebuilt: that is GameData::OnDeserialized.
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/data/GameData.h"

// A text that is not the XML form of a record; the message names the element and the value.
struct GameDataFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class GameDataXml {
public:
    static inline const std::string Namespace = "http://schemas.datacontract.org/2004/07/";
    static inline const std::string InstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
    static inline const std::string ArraysNamespace =
        "http://schemas.microsoft.com/2003/10/Serialization/Arrays";

    // The stored members as they are (call data.PreSerialize() first to store the lists).
    static std::string ToXml(const GameData& data);
    static GameData FromXml(std::string_view xml);

    // The same XML laid out one element a line, for people reading it; throws GameDataFormatError
    // when it is not well-formed XML.
    static std::string Indented(std::string_view xml);
};
