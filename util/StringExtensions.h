#pragma once
// Text helpers: version comparison, the compressed text form, number and colour parsing,
// layer names, the test for characters that Shift_JIS cannot hold, and records as XML.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "util/DataContract.h"

class StringExtensions {
public:
    // 0 for identical texts; else part by part (split at '.') up to the longer length: 1 when a
    // has run out, -1 when b has, else the difference of the first two parts that differ; 0
    // when all parts are equal. A part that is not an integer throws std::invalid_argument.
    static int CompareVersion(std::string_view a, std::string_view b);
    // True when the text contains three dot-separated digit groups ("1.2.3").
    static bool IsVersion(std::string_view text);

    // UTF-8 text as raw DEFLATE in Base64, a line break after every 76 characters; and back
    // (engine::DeflateError for a text that is not such a form).
    static std::string Compression(std::string_view text);
    static std::string DeCompression(std::string_view text);

    // The integers of a comma-separated list; an empty list for an empty text.
    static std::vector<int> ToIntList(std::string_view text);
    // A whole integer text (spaces around allowed); std::invalid_argument naming it otherwise.
    static int ToInt(std::string_view text);
    // "#rgb", "#rrggbb", "#rgba", "#rrggbbaa" or a colour name ("red", "white", ...);
    // magenta when the text cannot be read.
    static engine::Color ToColor(std::string_view text);
    // The layer number of a name, -1 when unknown.
    static int ToLayer(std::string_view name);
    // The bits of one or several layer names, ORed (unknown names add nothing).
    static int ToLayerMask(std::string_view name);
    static int ToLayerMask(const std::vector<std::string>& names);

    // True when the text does not survive a round trip through Shift_JIS (Windows code page
    // 932), as pictographs and most emoji do not.
    static bool CheckPictograph(std::string_view text);

    // A record with a DataContract<T> as data-contract XML in UTF-8 (see util/DataContract.h);
    // isShorten has no effect (the save record shortens its map names itself).
    template <class T>
    static std::string DataToXML(const T& data, bool isShorten = false) {
        (void)isShorten;
        return DataContractXml::ToXml(data);
    }
    // And back, from a value-initialised record (or `start`): members the text lacks keep their
    // value there. DataContractFormatError names the element at fault.
    template <class T>
    static T XMLToData(std::string_view xml, T start = T{}) {
        return DataContractXml::FromXml(xml, std::move(start));
    }
};
