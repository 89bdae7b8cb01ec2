#pragma once
#include <QString>
#include <array>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "window/canvas.h"

class WindowModel;

// Loads the pictures the generator wrote: <dir>/<Holder>_<kind>.png ("Raum(0)" -> "Raum_0").
class QtPictureStore : public PictureStore {
public:
    explicit QtPictureStore(QString dir) : dir_(std::move(dir)) {}
    ~QtPictureStore() override;
    QtPictureStore(const QtPictureStore&) = delete;
    QtPictureStore& operator=(const QtPictureStore&) = delete;

    const Image* picture(const std::string& holder, PicKind kind) override;
    // Pictures are fetched late, so few may have been asked for yet: none found and none in the
    // folder means they are not installed.
    bool foundNone() const override;
    static std::string fileStem(const std::string& holder);
    // Pictures decoded so far.
    int decodedCount() const { return found_; }

    // Starts decoding these pictures on a thread of their own while the program goes on; asking
    // for one of them later waits for it instead of decoding it again. Pictures asked for or
    // on their way already are left out.
    using Wanted = std::vector<std::pair<std::string, PicKind>>;
    void decodeAhead(const Wanted& pictures);
    // The pictures a frame of the window painted now would ask for: those of the shown controls
    // that reach into the window.
    static Wanted shownPictures(const WindowModel& ui);
    // One picture file decoded, 0xAARRGGBB; null when it cannot be read.
    static std::unique_ptr<Image> decode(const QString& path);

private:
    struct Holder {
        std::array<std::unique_ptr<Image>, 4> pictures;  // by PicKind; null: missing or not loaded
        std::array<bool, 4> tried{};
        std::array<std::future<std::unique_ptr<Image>>, 4> coming;  // decoding ahead
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    const Image* load(const std::string& holder, PicKind kind);
    QString path(const std::string& holder, PicKind kind) const;

    QString dir_;
    int found_ = 0;
    mutable int inFolder_ = -1;  // picture files in the folder, counted when first needed
    // Looked up without building a text: tiles change pictures ten times a second.
    std::unordered_map<std::string, Holder, KeyHash, std::equal_to<>> cache_;
    std::vector<std::thread> ahead_;
};
