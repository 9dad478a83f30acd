#pragma once
// The widget for downloaded pictures: an image type and an id name the file
// through the image-name format table; the image component loads and shows
// it. TraceGameImageView mirrors another view's picture every frame.

#include <cstdint>
#include <string>

#include "data/define/DefineAppFile.h"
#include "net/image/ImageComponent.h"

class GameImageView : public ImageComponent {
public:
    using IMAGE_TYPE = DEFINE_APP::FILE::IMAGE_TYPE;

    void LoadImageName(const std::string& fileName, LoadCallback callback = {});
    // The same, but the target shows only while a loaded picture is on it:
    // hidden from the start, and left hidden when the load fails or is
    // refused (an empty name is such a refusal), where the bare target
    // would draw a blank white plate. The callback, when given, hears how the
    // load ended (false at once for an empty name).
    void LoadImageNameOrHide(const std::string& fileName, LoadCallback callback = {});
    void LoadImage(IMAGE_TYPE type, int64_t id, LoadCallback callback = {});
    void LoadImage(IMAGE_TYPE type, int64_t id, int64_t subId, LoadCallback callback = {});
    void LoadImageFormat(const std::string& format, int64_t id);
    void LoadImageFormat(const std::string& format, int64_t id, int64_t subId);

    // Throws std::out_of_range for a type the table lacks.
    static std::string GetImageFileName(IMAGE_TYPE type, int64_t id);
    static std::string GetImageFileName(IMAGE_TYPE type, int64_t id, int64_t subId);
    static std::string GetImageFileName(IMAGE_TYPE type, int64_t id, int64_t subId, int64_t subId2);
    static std::string GetImageFileName(IMAGE_TYPE type, const std::string& id);

private:
    static const std::string& FormatOf(IMAGE_TYPE type);
};

class TraceGameImageView : public ContentsBehaviour {
public:
    Handle<GameImageView> traceTarget;
    Handle<Image> texture;
    Handle<Renderer> traceRenderer;
    Handle<SpriteRenderer> spriteRenderer;

    void OnUpdate() override;
};
