#pragma once
// The game's data files (rooms, texts) from the data folder beside the program or under share/,
// with the player's mods over them.
#include <QString>
#include <QStringList>

#include "record/game_data.h"
#include "record/platform_io.h"

// Plain files read as they are: UTF-8 text, no code page.
class QtDataFiles : public DataFiles, public DataFolders {
public:
    std::optional<std::string> readText(const std::string& path, std::size_t maxBytes) override;
    bool isFolder(const std::string& path) override;
    std::vector<std::string> filesIn(const std::string& folder, const std::string& suffix) override;
    std::vector<std::string> foldersIn(const std::string& folder) override;
};

// The mod folders in `folder`/mods of the save folder, by name; none when it is missing.
QStringList savedModFolders(const QString& saveFolder);

// Loads the data folder's files with these mods over them. Without a data folder the load holds one
// problem that says where it was looked for.
DataLoad loadInstalledGameData(const QStringList& mods);
