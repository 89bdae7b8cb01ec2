/*
 * Plays a number of games by a strategy on several threads and reports them in seed order. Game k
 * uses seed sim.seed + k; workers take the next k from an atomic counter, play it and leave the
 * result in slot k, while the calling thread waits for each slot in turn, prints its result line
 * and streams its rows into the optional CSV and ledger files. Both files appear only at the end,
 * once every write has succeeded. Returns 2 when a file fails, 1 when any game ended Failed, else
 * 0.
 */
#include "app/simulate.h"

#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "game/autoplay.h"

namespace {

std::string number(double v) {
    char buf[32];
    // Up to ten significant digits and no trailing zeros: 0.5 prints "0.5", and 12345678901.5
    // prints "1.23456789e+10".
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

void appendRow(std::string& csv, std::uint64_t seed, const DayRow& r) {
    csv += std::to_string(seed) + ',' + std::to_string(r.day);
    for (double v :
         {r.trust, r.resources, r.headcount, r.morale, r.energy, r.water, r.air, r.food, r.sick, r.prisoners})
        csv += ',' + number(v);
    csv += ',' + std::to_string(r.runningRooms) + '\n';
}

const char* const kCsvHeader =
    "seed,day,trust,resources,headcount,morale,energy,water,air,food,sick,prisoners,running_rooms\n";

std::string resultLine(const GameResult& r) {
    std::string line = "seed " + std::to_string(r.seed) + ": " + std::to_string(r.days) + " days, " +
                       endingName(r.ending) + ", trust " + number(r.trust) + ", resources " + number(r.resources) +
                       ", headcount " + number(r.headcount);
    if (!r.error.empty()) line += " (" + r.error + ")";
    return line;
}

const char* const kLedgerHeader = "seed,year,cause,trust\n";

// A cause may hold a comma; CSV quotes it.
std::string csvField(const std::string& t) {
    // Only text holding a comma, quote or newline is quoted, with inner quotes doubled: say "hi",
    // ok becomes "say ""hi"", ok".
    if (t.find_first_of(",\"\n") == std::string::npos) return t;
    std::string q = "\"";
    for (char c : t) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + '"';
}

std::string ledgerRows(const GameResult& r) {
    std::string rows;
    for (const auto& [year, causes] : r.ledger.years())
        for (const auto& [cause, sum] : causes)
            rows +=
                std::to_string(r.seed) + ',' + std::to_string(year) + ',' + csvField(cause) + ',' + number(sum) + '\n';
    return rows;
}

struct Finished {
    GameResult result;
    std::string csv;  // this game's rows
};

// An output file that appears whole when everything is written, or not at all.
struct OutFile {
    std::optional<QSaveFile> file;
    bool failed = false;
    bool open(const QString& name, const char* header, std::ostream& err) {
        // No name means no file is wanted: file stays empty, so write and commit do nothing and
        // report success.
        if (name.isEmpty()) return true;
        file.emplace(name);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            err << "kann '" << name.toStdString() << "' nicht schreiben: " << file->errorString().toStdString() << "\n";
            return false;
        }
        file->write(header);
        return true;
    }
    void write(const std::string& bytes) {
        // A failed write only sets failed, so commit later refuses the file instead of putting a
        // partial one in place.
        if (file && file->write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) failed = true;
    }
    bool commit(std::ostream& err) {
        if (!file || (!failed && file->commit())) return true;
        err << "kann '" << file->fileName().toStdString() << "' nicht schreiben: " << file->errorString().toStdString()
            << "\n";
        return false;
    }
};

}  // namespace

int runSimulation(const CommandLine::Simulation& sim, std::ostream& out, std::ostream& err, bool progress) {
    // The file is opened first so that a bad path costs no games; it appears only when all is written.
    OutFile csvFile, ledgerFile;
    if (!csvFile.open(sim.csv, kCsvHeader, err) || !ledgerFile.open(sim.ledger, kLedgerHeader, err)) return 2;
    const bool wantRows = csvFile.file.has_value();
    const std::string strategy = sim.strategy.toStdString();
    const int games = sim.games;
    // hardware_concurrency may report 0, hence the floor of 1; capping at games keeps threads from
    // starting with nothing to play, and 0 games start none.
    int jobs = sim.jobs > 0 ? sim.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    jobs = std::min(jobs, games);

    std::vector<std::optional<Finished>> done(static_cast<std::size_t>(games));
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<int> next{0};
    auto worker = [&] {
        // Each index is taken by exactly one worker, since the atomic increment hands out every
        // value once.
        for (int k = next++; k < games; k = next++) {
            Finished f;
            const std::uint64_t seed = sim.seed + static_cast<std::uint64_t>(k);
            std::function<void(const DayRow&)> onDay;
            // Rows go into this game's own f.csv, so collecting them needs no lock.
            if (wantRows) onDay = [&f, seed](const DayRow& r) { appendRow(f.csv, seed, r); };
            f.result = playGame(seed, sim.years, strategy, onDay);
            std::lock_guard lock(mutex);
            done[static_cast<std::size_t>(k)] = std::move(f);
            // Only the calling thread ever waits on ready, so waking one waiter is enough.
            ready.notify_one();
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);

    // Results in seed order as they come in; a game's rows leave memory once they are written.
    bool anyFailed = false;
    for (int k = 0; k < games; ++k) {
        Finished f;
        {
            std::unique_lock lock(mutex);
            // Waits for game k itself; games finished ahead of it stay in their slots until their
            // turn.
            ready.wait(lock, [&] { return done[static_cast<std::size_t>(k)].has_value(); });
            f = std::move(*done[static_cast<std::size_t>(k)]);
            // Emptying the slot frees the game's rows as soon as they have been taken.
            done[static_cast<std::size_t>(k)].reset();
        }
        anyFailed = anyFailed || f.result.ending == Ending::Failed;
        if (progress) err << "\r" << k + 1 << "/" << games << " Spiele" << std::flush;
        out << resultLine(f.result) << "\n" << std::flush;
        csvFile.write(f.csv);
        if (ledgerFile.file) ledgerFile.write(ledgerRows(f.result));
    }
    for (std::thread& t : threads) t.join();
    // Twenty-four spaces blank out the progress count before the cursor returns.
    if (progress) err << "\r" << std::string(24, ' ') << "\r" << std::flush;
    // Committed apart so the ledger is still committed when the CSV file fails.
    const bool csvOk = csvFile.commit(err);
    if (!ledgerFile.commit(err) || !csvOk) return 2;
    return anyFailed ? 1 : 0;
}
