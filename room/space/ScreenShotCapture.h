#pragma once
// One stored picture: a texture, one camera's view or the whole screen
// becomes the PNG file "image.png", and the caller follows `isSaving`,
// `isError` and `imagePath` frame by frame. Textures and camera views go to
// the directory "screen_shot" of the application's temporary cache; the
// whole screen goes to the persistent data directory and is read back as a
// texture with a sprite over it.
//
// The directory is the application's own and owner-only (0700); the file is
// written under a temporary name and renamed over the old one, which is
// removed first, so the share sheet never sees a half-written picture. The
// store ends on the write's own answer; a write that has not answered within
// TIMEOUT_SECONDS counts as failed.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"

class Camera;
class Component;
class Sprite;
class Texture2D;

class ScreenShotCapture {
public:
    static constexpr const char* PHOTO_PATH = "/screen_shot/";
    static constexpr const char* IMAGE_NAME = "image.png";
    static constexpr float TIMEOUT_SECONDS = 2.0f;

    // Writes the bytes to the path and answers whether that worked; it may
    // answer later (from another frame) or never.
    using Writer =
        std::function<void(const std::string& path, std::vector<uint8_t> bytes, std::function<void(bool ok)> done)>;

    // `host` runs the wait across frames (the room's share view); `cam` is
    // the camera of camera captures, which may be absent.
    ScreenShotCapture(Component* host, Camera* cam);
    ~ScreenShotCapture();
    ScreenShotCapture(const ScreenShotCapture&) = delete;
    ScreenShotCapture& operator=(const ScreenShotCapture&) = delete;

    // Adds a callback run when the store fails (after isError is set).
    void SetErrorAction(std::function<void()> action);
    // Stores the texture; the capture owns it and lets it go when the store
    // ends.
    void SaveCameraViewTexture(AssetRef<Texture2D> texture);
    // Renders the camera once at the screen's size and stores that; without
    // a camera it logs and does nothing.
    void CaptureCamera();
    // Stores the whole screen, then reads it back into `texture` and
    // `sprCapture`.
    void CaptureGameView();

    // The picture read back by CaptureGameView (none before).
    AssetRef<Texture2D> texture() const { return state_->texture; }
    AssetRef<Sprite> sprCapture() const { return state_->sprCapture; }

    const std::string& imagePath() const { return state_->imagePath; }
    bool isSaving() const { return state_->isSaving; }
    bool isError() const { return state_->isError; }

    // The directory the pictures go to, made owner-only on first use; empty
    // (logged) when it cannot be made or something else stands at its path.
    static std::string PhotoDirectory();
    // The default writer: removes the old file, then writes a temporary file
    // beside it and renames it into place; answers at once.
    static void WriteFile(const std::string& path, std::vector<uint8_t> bytes, std::function<void(bool ok)> done);
    // Replaces the writer for tests (empty: the default).
    static void SetWriterForTests(Writer writer);

private:
    struct State {
        std::string imagePath;
        bool isSaving = false;
        bool isError = false;
        bool answered = false;
        bool written = false;
        float elapsed = 0;
        bool isGameView = false;
        AssetRef<Texture2D> texture;
        AssetRef<Sprite> sprCapture;
        std::vector<std::function<void()>> errorActions;
    };
    static void Finish(const std::shared_ptr<State>& state, bool ok);
    static void ReadGameView(const std::shared_ptr<State>& state);
    // Writes the bytes to the state's path and waits for the answer.
    void Store(std::vector<uint8_t> png);

    Component* host_ = nullptr;
    Camera* cam_ = nullptr;
    std::shared_ptr<State> state_;
};
