#pragma once
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "view/canvas.h"

// Loads the pictures the generator wrote: <dir>/<Holder>_<kind>.png ("Raum(0)" -> "Raum_0").
class QtPictureStore : public PictureStore {
public:
    explicit QtPictureStore(QString dir) : dir_(std::move(dir)) {}
    const Image* picture(const std::string& holder, PicKind kind) override;
    static std::string fileStem(const std::string& holder);

private:
    QString dir_;
    std::map<std::string, std::unique_ptr<Image>> cache_;  // null entries remember missing files
};

// Folder of a resource beside the executable ("Pictures", "Sounds").
QString besideExecutable(const char* folder);
