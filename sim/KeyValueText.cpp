/*
 * Parses short option texts. Splitting drops blank items and normalises keys, while the number
 * parsers accept a text only when it is consumed to its end and report failure as nullopt instead
 * of throwing.
 */
#include "sim/KeyValueText.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace hartsim::text {

std::string trim(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    // The cast matters: isspace is undefined for negative char values other than EOF.
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::pair<std::string, std::string>> splitItems(const std::string& s, char separator)
{
    std::vector<std::pair<std::string, std::string>> items;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t end = s.find(separator, start);
        if (end == std::string::npos)
            end = s.size();
        const std::string item = trim(s.substr(start, end - start));
        if (!item.empty()) {
            // Only the first '=' splits, so "A=b=C" gives key "a" and value "b=C"; the value keeps
            // its case.
            const std::size_t eq = item.find('=');
            if (eq == std::string::npos)
                items.emplace_back(lower(item), "");
            else
                items.emplace_back(lower(trim(item.substr(0, eq))), trim(item.substr(eq + 1)));
        }
        start = end + 1;
    }
    return items;
}

std::optional<long long> parseInteger(const std::string& s, long long min, long long max)
{
    if (s.empty())
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    // Base 0 takes the base from the prefix, so "0x10" is 16 and a leading zero means octal: "010"
    // is 8. errno catches values that overflow long long.
    const long long v = std::strtoll(s.c_str(), &end, 0);
    if (errno != 0 || end == s.c_str() || *end != '\0' || v < min || v > max)
        return std::nullopt;
    return v;
}

std::optional<float> parseFloat(const std::string& s)
{
    if (s.empty())
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (errno != 0 || end == s.c_str() || *end != '\0')
        return std::nullopt;
    return v;
}

} // namespace hartsim::text
