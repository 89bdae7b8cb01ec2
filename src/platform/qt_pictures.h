#pragma once
#include <QString>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "window/canvas.h"

// Loads the pictures the generator wrote: <dir>/<Holder>_<kind>.png ("Raum(0)" -> "Raum_0").
class QtPictureStore : public PictureStore {
public:
    explicit QtPictureStore(QString dir) : dir_(std::move(dir)) {}
    const Image* picture(const std::string& holder, PicKind kind) override;
    // Pictures are fetched late, so few may have been asked for yet: none found and none in the
    // folder means they are not installed.
    bool foundNone() const override;
    static std::string fileStem(const std::string& holder);
    // Pictures decoded so far.
    int decodedCount() const { return found_; }

private:
    struct Holder {
        std::array<std::unique_ptr<Image>, 4> pictures;  // by PicKind; null: missing or not loaded
        std::array<bool, 4> tried{};
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    const Image* load(const std::string& holder, PicKind kind);

    QString dir_;
    int found_ = 0;
    mutable int inFolder_ = -1;  // picture files in the folder, counted when first needed
    // Looked up without building a text: tiles change pictures ten times a second.
    std::unordered_map<std::string, Holder, KeyHash, std::equal_to<>> cache_;
};
