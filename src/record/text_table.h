#pragma once
// The texts the player sees, by key, loaded from the data files. A text may name values the game
// fills in: "Patienten ({sick_residents})".
#include <map>
#include <string>
#include <utility>
#include <vector>

class TextTable {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    void set(const std::string& key, std::string text) { texts_[key] = std::move(text); }
    bool has(const std::string& key) const { return texts_.count(key) != 0; }
    std::size_t size() const { return texts_.size(); }
    const std::map<std::string, std::string>& all() const { return texts_; }

    // The text of a key; a missing key reads as the key in brackets, so it shows where it is missing
    // (the data check reports it before any game starts).
    std::string text(const std::string& key) const;
    // The text with every {name} of `values` filled in; braces around other words stay as written.
    std::string format(const std::string& key, const Parameters& values) const;

    // The names in braces of a text, in order of appearance, each once.
    static std::vector<std::string> placeholders(const std::string& text);

private:
    std::map<std::string, std::string> texts_;
};
