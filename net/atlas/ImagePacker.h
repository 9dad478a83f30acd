#pragma once
// Joins named textures into one atlas at run time: the images are sorted
// widest (then tallest) first, laid out with the rectangle packer at the
// largest allowed size, and the size is then shrunk step by step while the
// images still fit. The caller owns the atlas and destroys it through
// ReleaseTexture.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "net/atlas/RectanglePacker.h"

namespace ImagePack {

// One image to pack: a region of a source texture under a unique name.
struct PackerInfo {
    AssetRef<Texture2D> texture;
    std::string name;
    Point point;
    Size size;

    PackerInfo(AssetRef<Texture2D> texture_, std::string name_, int x_, int y_, int w, int h)
        : texture(std::move(texture_)), name(std::move(name_)), point(x_, y_), size(w, h) {}
    int x() const { return point.x; }
    void setX(int v) { point.x = v; }
    int y() const { return point.y; }
    void setY(int v) { point.y = v; }
    int width() const { return size.width; }
    void setWidth(int v) { size.width = v; }
    int height() const { return size.height; }
    void setHeight(int v) { size.height = v; }
    void SetRect(int x_, int y_, int w, int h) {
        point = Point(x_, y_);
        size = Size(w, h);
    }
};

enum class FailCode {
    FailedParsingArguments = 1,
    ImageExporter = 2,
    MapExporter = 3,
    NoImages = 4,
    ImageNameCollision = 5,
    FailedToLoadImage = 6,
    FailedToPackImage = 7,
    FailedToCreateImage = 8,
    FailedToSaveImage = 9,
    FailedToSaveMap = 10,
};

using SpriteList = std::vector<AssetRef<Sprite>>;
using RectangleMap = std::map<std::string, Rectangle>;

class ImagePacker {
public:
    // Every form answers 0 or a FailCode value. A name given twice throws
    // std::invalid_argument before anything is placed.
    int PackImage(const std::vector<PackerInfo>& images, bool requirePowerOfTwo, bool requireSquareImage,
                  int maximumWidth, int maximumHeight, int imagePadding, AssetRef<Texture2D>& outputTexture,
                  SpriteList& outputSprites);
    int PackImage(const std::vector<PackerInfo>& images, bool requirePowerOfTwo, bool requireSquareImage,
                  int maximumWidth, int maximumHeight, int imagePadding, AssetRef<Texture2D>& outputTexture,
                  RectangleMap& outputMap);
    int PackImage(const std::vector<AssetRef<Texture2D>>& textures, bool requirePowerOfTwo, bool requireSquareImage,
                  int maximumWidth, int maximumHeight, int imagePadding, AssetRef<Texture2D>& outputTexture,
                  SpriteList& outputSprites);
    int PackImage(const std::vector<AssetRef<Texture2D>>& textures, bool requirePowerOfTwo, bool requireSquareImage,
                  int maximumWidth, int maximumHeight, int imagePadding, AssetRef<Texture2D>& outputTexture,
                  RectangleMap& outputMap);
    int PackImage(const std::vector<AssetRef<Sprite>>& sprites, bool requirePowerOfTwo, bool requireSquareImage,
                  int maximumWidth, int maximumHeight, int imagePadding, AssetRef<Texture2D>& outputTexture,
                  SpriteList& outputSprites);
    int PackImage(const std::vector<AssetRef<Sprite>>& sprites, bool requirePowerOfTwo, bool requireSquareImage,
                  int maximumWidth, int maximumHeight, int imagePadding, AssetRef<Texture2D>& outputTexture,
                  RectangleMap& outputMap);
    // Slicing: one sprite per entry over its region of the first entry's
    // texture, in list order.
    int PackImage(const std::vector<PackerInfo>& regions, AssetRef<Texture2D>& outputTexture,
                  SpriteList& outputSprites);

    // The alternative procedure on the engine's own texture packer: whole
    // source textures, no padding, at most 1024 a side; the power-of-two,
    // square and padding requests are ignored.
    int PackImageProc2(const std::vector<PackerInfo>& images, bool requirePowerOfTwo, bool requireSquareImage,
                       int maximumWidth, int maximumHeight, int imagePadding, bool generateMap,
                       AssetRef<Texture2D>& outputTexture, SpriteList& outputSprites, RectangleMap& outputMap);

    void ReleaseTexture(const AssetRef<Texture2D>& texture);
    static int FindNextPowerOfTwo(int k);
    static void Log(const std::string&) {}

    int padding = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    bool generateMap = false;
    bool Release = false;
    const std::vector<PackerInfo>& imgPackInfoList() const { return imgPackInfoList_; }

private:
    int PackImageProc(const std::vector<PackerInfo>& images, bool requirePowerOfTwo, bool requireSquareImage,
                      int maximumWidth, int maximumHeight, int imagePadding, bool wantMap,
                      AssetRef<Texture2D>& outputTexture, SpriteList* outputSprites, RectangleMap* outputMap);
    void RegisterImages(const std::vector<PackerInfo>& images);
    bool FindSmallestSize();
    bool TestPackingImages(int testWidth, int testHeight,
                           std::vector<std::pair<std::string, Rectangle>>& testMap) const;
    AssetRef<Texture2D> CreateOutputImage();

    bool requirePow2_ = false;
    bool requireSquare_ = false;
    std::vector<PackerInfo> imgPackInfoList_;  // sorted order
    std::vector<std::pair<std::string, Rectangle>> imagePlacement_;
};

}  // namespace ImagePack
