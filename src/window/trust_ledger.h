#pragma once
// Trust changes summed per cause and game year: where the residents' trust went over a whole game,
// which the bounded journal cannot say once its oldest entries are gone. It only watches; nothing
// of the game reads it back.
#include <map>
#include <string>
#include <utility>
#include <vector>

class TrustLedger {
public:
    // Game year of a day: day 0 to 364 is year 1.
    static int yearOf(int day) { return day / 365 + 1; }

    void add(int day, double amount, const std::string& cause);
    void set(int year, const std::string& cause, double sum) { years_[year][cause] = sum; }
    void clear() { years_.clear(); }
    bool empty() const { return years_.empty(); }

    // The sums of one year by cause, in the order of the causes' names; empty for a year without.
    std::vector<std::pair<std::string, double>> year(int year) const;
    // The sums of all years together.
    std::vector<std::pair<std::string, double>> total() const;
    const std::map<int, std::map<std::string, double>>& years() const { return years_; }

private:
    std::map<int, std::map<std::string, double>> years_;
};

// The sums as a player reads them: largest change first, "Moral -12, Berichte -8"; at most `count`
// causes, changes that round to zero left out.
std::string ledgerLine(const std::vector<std::pair<std::string, double>>& sums, std::size_t count);
