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

struct Finished {
    GameResult result;
    std::string csv;  // this game's rows
};

}  // namespace

int runSimulation(const CommandLine::Simulation& sim, std::ostream& out, std::ostream& err, bool progress) {
    // The file is opened first so that a bad path costs no games; it appears only when all is written.
    std::optional<QSaveFile> csvFile;
    if (!sim.csv.isEmpty()) {
        csvFile.emplace(sim.csv);
        if (!csvFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            err << "kann '" << sim.csv.toStdString() << "' nicht schreiben: " << csvFile->errorString().toStdString()
                << "\n";
            return 2;
        }
        csvFile->write(kCsvHeader);
    }
    const bool wantRows = csvFile.has_value();
    const std::string strategy = sim.strategy.toStdString();
    const int games = sim.games;
    int jobs = sim.jobs > 0 ? sim.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    jobs = std::min(jobs, games);

    std::vector<std::optional<Finished>> done(static_cast<std::size_t>(games));
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int k = next++; k < games; k = next++) {
            Finished f;
            const std::uint64_t seed = sim.seed + static_cast<std::uint64_t>(k);
            std::function<void(const DayRow&)> onDay;
            if (wantRows) onDay = [&f, seed](const DayRow& r) { appendRow(f.csv, seed, r); };
            f.result = playGame(seed, sim.years, strategy, onDay);
            std::lock_guard lock(mutex);
            done[static_cast<std::size_t>(k)] = std::move(f);
            ready.notify_one();
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);

    // Results in seed order as they come in; a game's rows leave memory once they are written.
    bool anyFailed = false, csvFailed = false;
    for (int k = 0; k < games; ++k) {
        Finished f;
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return done[static_cast<std::size_t>(k)].has_value(); });
            f = std::move(*done[static_cast<std::size_t>(k)]);
            done[static_cast<std::size_t>(k)].reset();
        }
        anyFailed = anyFailed || f.result.ending == Ending::Failed;
        if (progress) err << "\r" << k + 1 << "/" << games << " Spiele" << std::flush;
        out << resultLine(f.result) << "\n" << std::flush;
        if (csvFile && csvFile->write(f.csv.data(), static_cast<qint64>(f.csv.size())) < 0) csvFailed = true;
    }
    for (std::thread& t : threads) t.join();
    if (progress) err << "\r" << std::string(24, ' ') << "\r" << std::flush;
    if (csvFile && (csvFailed || !csvFile->commit())) {
        err << "kann '" << sim.csv.toStdString() << "' nicht schreiben: " << csvFile->errorString().toStdString()
            << "\n";
        return 2;
    }
    return anyFailed ? 1 : 0;
}
