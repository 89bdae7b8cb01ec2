#pragma once
#include <QIcon>
#include <QString>
#include <QStringList>

// Where the generated pictures and sounds live. A build folder keeps them beside the executable;
// an installed game keeps them in <prefix>/share/kavrek31, found relative to the executable so the
// prefix can be anything; last come the standard data folders (~/.local/share/kavrek31,
// /usr/share/kavrek31, ...). Needs a QCoreApplication.
QStringList dataFolderCandidates(const QString& name);

// The first candidate that exists and holds files, or an empty text when none does.
QString findDataFolder(const QString& name);

// The message for a player whose installation lacks a data folder, in the game's language.
QString missingDataMessage(const QString& name);

// The application icon at every generated size: from the build folder, the installed icon theme
// beside the executable, or the system's icon theme.
QIcon applicationIcon();
