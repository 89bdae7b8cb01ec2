// Window tests run under the offscreen platform with one application object for all of them.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/source_data.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The source tree's data with every language, German active; KAVREK_TEST_LANG=en runs the
    // tests that hold in every language (the captions' and messages' fit) in that language.
    struct WithFolders : DiskDataFiles, DataFolders {
        std::vector<std::string> foldersIn(const std::string& folder) override {
            std::vector<std::string> out;
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
                if (entry.is_directory()) out.push_back(entry.path().filename().string());
            return out;
        }
    } files;
    DataLoad load = loadGameData(files, kSourceDataDir, {});
    for (const DataProblem& p : load.problems) std::fprintf(stderr, "%s\n", p.text().c_str());
    if (!load.problems.empty()) return 2;
    useGameData(std::move(load.data));
    if (const QByteArray language = qgetenv("KAVREK_TEST_LANG");
        !language.isEmpty() && !useLanguage(language.toStdString()))
        return 2;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
