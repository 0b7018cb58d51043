/*
 * Holds a fixed lookup table from device language names to country-style codes, next to a separate
 * numbering of five languages. The two are not linked: a TYPE_COUNTRY value is not an index into
 * the table, where position 0 is Afrikaans.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Configs {

enum class TYPE_COUNTRY : std::int32_t { ENGLISH, VIETNAM, RUSIA, SPANISH, BRAZIL };

// Device language name -> two-letter code, in fill order. Several languages share a code.
using LanguageCode = std::pair<std::string_view, std::string_view>;
// Look up by name, since a code does not lead back to one language: "CN" stands for three rows.
// The last row pairs "Unknown" with "NONE", the one code longer than two letters.
inline constexpr std::array<LanguageCode, 44> COUTRY_CODES{{
    {"Afrikaans", "ZA"},
    {"Arabic", "SA"},
    {"Basque", "US"},
    {"Belarusian", "BY"},
    {"Bulgarian", "BJ"},
    {"Catalan", "ES"},
    {"Chinese", "CN"},
    {"Czech", "CZ"},
    {"Danish", "DK"},
    {"Dutch", "BE"},
    {"English", "US"},
    {"Estonian", "EE"},
    {"Faroese", "FU"},
    {"Finnish", "FI"},
    {"French", "FR"},
    {"German", "DE"},
    {"Greek", "JR"},
    {"Hebrew", "IL"},
    {"Icelandic", "IS"},
    {"Indonesian", "ID"},
    {"Italian", "IT"},
    {"Hindi", "IN"},
    {"Japanese", "JP"},
    {"Korean", "KR"},
    {"Latvian", "LV"},
    {"Lithuanian", "LT"},
    {"Norwegian", "NO"},
    {"Polish", "PL"},
    {"Portuguese", "BZ"},
    {"Romanian", "RO"},
    {"Russian", "RU"},
    {"Serbo-Croatian", "SP"},
    {"Slovak", "SK"},
    {"Slovenian", "SI"},
    {"Spanish", "MX"},
    {"Swedish", "SE"},
    {"Thai", "TH"},
    {"Turkish", "TR"},
    {"Ukrainian", "UA"},
    {"Vietnamese", "VN"},
    {"Simplified Chinese", "CN"},
    {"Traditional Chinese", "CN"},
    {"Hungarian", "HU"},
    {"Unknown", "NONE"},
}};

}  // namespace Configs
