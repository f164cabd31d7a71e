#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Small parsing helpers shared by the fault and loop descriptions.
namespace hartsim::text {

std::string trim(const std::string& s);
std::string lower(std::string s);
// "a=1,b=2" -> {{"a","1"},{"b","2"}}; an item without '=' gets an empty value.
std::vector<std::pair<std::string, std::string>> splitItems(const std::string& s, char separator = ',');
// Decimal, 0x-hex; nullopt when not a whole number within [min, max].
std::optional<long long> parseInteger(const std::string& s, long long min, long long max);
std::optional<float> parseFloat(const std::string& s);

} // namespace hartsim::text
