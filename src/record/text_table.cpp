/*
 * Looks up texts by key and fills in their {name} placeholders. format takes the text, or the
 * bracketed key when the key is missing, and copies it character by character, replacing each
 * well-formed placeholder whose name is in the parameter list. placeholders lists the distinct
 * names a text holds. Both go by placeholderEnd to decide what counts as a placeholder.
 */
#include "record/text_table.h"

#include <algorithm>

namespace {

bool nameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

// The end of a {name} starting at `open`, or npos when the braces hold anything else.
std::size_t placeholderEnd(const std::string& text, std::size_t open) {
    std::size_t k = open + 1;
    while (k < text.size() && nameChar(text[k])) ++k;
    // A placeholder needs at least one name character and a closing brace right after the name:
    // "{a_1}" opened at 0 gives 4, while "{}", "{A}" and "{x" give npos.
    return k > open + 1 && k < text.size() && text[k] == '}' ? k : std::string::npos;
}

}  // namespace

std::string TextTable::text(const std::string& key) const {
    auto it = texts_.find(key);
    return it != texts_.end() ? it->second : "[" + key + "]";
}

std::string TextTable::format(const std::string& key, const Parameters& values) const {
    const std::string raw = text(key);
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '{') {
            const std::size_t end = placeholderEnd(raw, i);
            if (end != std::string::npos) {
                const std::string name = raw.substr(i + 1, end - i - 1);
                // The first pair with a matching name wins; a well-formed name missing from values
                // keeps its braces and name exactly as written.
                auto value = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
                if (value != values.end()) {
                    out += value->second;
                    i = end;
                    continue;
                }
            }
        }
        out += raw[i];
    }
    return out;
}

std::vector<std::string> TextTable::placeholders(const std::string& text) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        const std::size_t end = placeholderEnd(text, i);
        if (end == std::string::npos) continue;
        std::string name = text.substr(i + 1, end - i - 1);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
        i = end;
    }
    return names;
}
