#pragma once
// The window's own texts (menus, dialogs, notices) from the text table, in the active language.
#include <QString>
#include <string>

#include "record/game_data.h"

inline QString uiText(const std::string& key) { return QString::fromStdString(gameText(key)); }
inline QString uiText(const std::string& key, const TextTable::Parameters& values) {
    return QString::fromStdString(gameText(key, values));
}
