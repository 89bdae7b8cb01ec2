/*
 * Sums trust changes by year and cause in ordered maps. ledgerLine() turns such sums into one line
 * of the largest causes.
 */
#include "window/trust_ledger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void TrustLedger::add(int day, double amount, const std::string& cause) {
    // Zero changes are dropped, so no cause appears with nothing behind it.
    if (amount == 0) return;
    years_[yearOf(day)][cause] += amount;
}

std::vector<std::pair<std::string, double>> TrustLedger::year(int year) const {
    auto it = years_.find(year);
    if (it == years_.end()) return {};
    // Ordered by cause name, as the map keeps them.
    return {it->second.begin(), it->second.end()};
}

std::vector<std::pair<std::string, double>> TrustLedger::total() const {
    std::map<std::string, double> sums;
    for (const auto& [y, causes] : years_)
        for (const auto& [cause, sum] : causes) sums[cause] += sum;
    return {sums.begin(), sums.end()};
}

// Sums that round to zero are left out. The rest are sorted by size, with equal sizes kept in
// input order. {a 0.4, b −5.6, c 2.5} gives b −6 and c 3, and with count 1 only b is shown,
// followed by the marker for the rest.
std::string ledgerLine(const std::vector<std::pair<std::string, double>>& sums, std::size_t count) {
    std::vector<std::pair<std::string, double>> shown;
    for (const auto& [cause, sum] : sums)
        if (std::lround(sum) != 0) shown.emplace_back(cause, sum);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto& a, const auto& b) { return std::fabs(a.second) > std::fabs(b.second); });
    std::string line;
    for (std::size_t i = 0; i < shown.size() && i < count; ++i) {
        char n[32];
        // The minus sign a reader expects, not the hyphen.
        std::snprintf(n, sizeof n, "%+ld", std::lround(shown[i].second));
        std::string amount = n;
        if (amount[0] == '-') amount = "\xE2\x88\x92" + amount.substr(1);
        if (!line.empty()) line += ", ";
        line += shown[i].first + " " + amount;
    }
    if (shown.size() > count) line += ", \xE2\x80\xA6";
    return line;
}
