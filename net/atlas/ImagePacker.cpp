#include "net/atlas/ImagePacker.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <stdexcept>
#include <unordered_set>

#include "engine/render/TexturePacking.h"

namespace ImagePack {

namespace {

std::vector<PackerInfo> FromTextures(const std::vector<AssetRef<Texture2D>>& textures) {
    std::vector<PackerInfo> out;
    for (const auto& t : textures) {
        Texture2D* p = t.Peek();
        out.emplace_back(t, p ? p->name() : std::string(), 0, 0, p ? p->width() : 0, p ? p->height() : 0);
    }
    return out;
}

std::vector<PackerInfo> FromSprites(const std::vector<AssetRef<Sprite>>& sprites) {
    std::vector<PackerInfo> out;
    for (const auto& s : sprites) {
        Sprite* p = s.Peek();
        AssetRef<Texture2D> texture = p ? p->texture() : AssetRef<Texture2D>();
        Texture2D* t = texture.Peek();
        out.emplace_back(texture, p ? p->name() : std::string(), 0, 0, t ? t->width() : 0, t ? t->height() : 0);
    }
    return out;
}

// Widest first, then tallest first.
bool CompareByID(const PackerInfo& a, const PackerInfo& b) {
    if (a.size.width != b.size.width) return a.size.width > b.size.width;
    return a.size.height > b.size.height;
}

}  // namespace

int ImagePacker::PackImage(const std::vector<PackerInfo>& images, bool pow2, bool square, int maxW, int maxH, int pad,
                           AssetRef<Texture2D>& outputTexture, SpriteList& outputSprites) {
    outputTexture = {};
    outputSprites.clear();
    return PackImageProc(images, pow2, square, maxW, maxH, pad, false, outputTexture, &outputSprites, nullptr);
}

int ImagePacker::PackImage(const std::vector<PackerInfo>& images, bool pow2, bool square, int maxW, int maxH, int pad,
                           AssetRef<Texture2D>& outputTexture, RectangleMap& outputMap) {
    outputTexture = {};
    outputMap.clear();
    return PackImageProc(images, pow2, square, maxW, maxH, pad, true, outputTexture, nullptr, &outputMap);
}

int ImagePacker::PackImage(const std::vector<AssetRef<Texture2D>>& textures, bool pow2, bool square, int maxW, int maxH,
                           int pad, AssetRef<Texture2D>& outputTexture, SpriteList& outputSprites) {
    return PackImage(FromTextures(textures), pow2, square, maxW, maxH, pad, outputTexture, outputSprites);
}

int ImagePacker::PackImage(const std::vector<AssetRef<Texture2D>>& textures, bool pow2, bool square, int maxW, int maxH,
                           int pad, AssetRef<Texture2D>& outputTexture, RectangleMap& outputMap) {
    return PackImage(FromTextures(textures), pow2, square, maxW, maxH, pad, outputTexture, outputMap);
}

int ImagePacker::PackImage(const std::vector<AssetRef<Sprite>>& sprites, bool pow2, bool square, int maxW, int maxH,
                           int pad, AssetRef<Texture2D>& outputTexture, SpriteList& outputSprites) {
    return PackImage(FromSprites(sprites), pow2, square, maxW, maxH, pad, outputTexture, outputSprites);
}

int ImagePacker::PackImage(const std::vector<AssetRef<Sprite>>& sprites, bool pow2, bool square, int maxW, int maxH,
                           int pad, AssetRef<Texture2D>& outputTexture, RectangleMap& outputMap) {
    return PackImage(FromSprites(sprites), pow2, square, maxW, maxH, pad, outputTexture, outputMap);
}

int ImagePacker::PackImage(const std::vector<PackerInfo>& regions, AssetRef<Texture2D>& outputTexture,
                           SpriteList& outputSprites) {
    outputTexture = {};
    outputSprites.clear();
    if (regions.empty()) return 0;
    outputTexture = regions.front().texture;
    for (const PackerInfo& r : regions) {
        outputSprites.push_back(Sprite::Create(outputTexture,
                                               RectF{static_cast<float>(r.x()), static_cast<float>(r.y()),
                                                     static_cast<float>(r.width()), static_cast<float>(r.height())},
                                               Vector2{0.5f, 0.5f}, 1.0f, r.name));
    }
    return 0;
}

void ImagePacker::RegisterImages(const std::vector<PackerInfo>& images) {
    std::vector<PackerInfo> sorted = images;
    std::stable_sort(sorted.begin(), sorted.end(), CompareByID);
    std::unordered_set<std::string> names;
    for (const PackerInfo& info : sorted) {
        if (!names.insert(info.name).second) {
            imgPackInfoList_.clear();
            throw std::invalid_argument("ImagePacker: the image name \"" + info.name + "\" is given twice");
        }
    }
    imgPackInfoList_ = std::move(sorted);
}

int ImagePacker::PackImageProc(const std::vector<PackerInfo>& images, bool pow2, bool square, int maxW, int maxH,
                               int pad, bool wantMap, AssetRef<Texture2D>& outputTexture, SpriteList* outputSprites,
                               RectangleMap* outputMap) {
    outputWidth = maxW;
    outputHeight = maxH;
    requirePow2_ = pow2;
    requireSquare_ = square;
    padding = pad;
    generateMap = wantMap;
    imgPackInfoList_.clear();
    imagePlacement_.clear();
    RegisterImages(images);

    if (!FindSmallestSize()) {
        imagePlacement_.clear();
        return static_cast<int>(FailCode::FailedToPackImage);
    }
    AssetRef<Texture2D> atlas = CreateOutputImage();
    if (!atlas) {
        imagePlacement_.clear();
        return static_cast<int>(FailCode::FailedToSaveImage);
    }
    atlas->Apply();
    atlas->setReadable(true);

    for (const auto& [name, placed] : imagePlacement_) {
        const PackerInfo* info = nullptr;
        for (const PackerInfo& i : imgPackInfoList_) {
            if (i.name == name) info = &i;
        }
        Rectangle r(placed.x, placed.y, info->width(), info->height());
        if (wantMap) {
            (*outputMap)[name] = r;
        } else {
            outputSprites->push_back(Sprite::Create(atlas,
                                                    RectF{static_cast<float>(r.x), static_cast<float>(r.y),
                                                          static_cast<float>(r.width), static_cast<float>(r.height)},
                                                    Vector2{0.5f, 0.5f}, 1.0f, name));
        }
    }
    outputTexture = atlas;
    imagePlacement_.clear();
    return 0;
}

bool ImagePacker::FindSmallestSize() {
    if (imgPackInfoList_.empty()) {
        // Nothing to lay out: the search settles at 0 by 0.
        outputWidth = 0;
        outputHeight = 0;
        return true;
    }
    int smallestW = INT_MAX;
    int smallestH = INT_MAX;
    for (const PackerInfo& i : imgPackInfoList_) {
        smallestW = std::min(smallestW, i.width());
        smallestH = std::min(smallestH, i.height());
    }
    int testWidth = outputWidth;
    int testHeight = outputHeight;
    bool shrinkVertical = false;
    bool found = false;
    std::vector<std::pair<std::string, Rectangle>> testMap;
    for (;;) {
        testMap.clear();
        if (!TestPackingImages(testWidth, testHeight, testMap)) {
            if (!found) return false;
            if (shrinkVertical) return true;
            shrinkVertical = true;
            testWidth += smallestW + padding + padding;
            testHeight += smallestH + padding + padding;
            continue;
        }
        imagePlacement_ = testMap;
        found = true;
        testWidth = 0;
        testHeight = 0;
        for (const auto& entry : imagePlacement_) {
            testWidth = std::max(testWidth, entry.second.x + entry.second.width);
            testHeight = std::max(testHeight, entry.second.y + entry.second.height);
        }
        if (!shrinkVertical) testWidth -= padding;
        testHeight -= padding;
        if (requirePow2_) {
            testWidth = FindNextPowerOfTwo(testWidth);
            testHeight = FindNextPowerOfTwo(testHeight);
        }
        if (requireSquare_) {
            int side = std::max(testWidth, testHeight);
            testWidth = side;
            testHeight = side;
        }
        if (testWidth == outputWidth && testHeight == outputHeight) {
            if (shrinkVertical) return true;
            shrinkVertical = true;
        }
        outputWidth = testWidth;
        outputHeight = testHeight;
        testHeight -= smallestH;
        if (!shrinkVertical) testWidth -= smallestW;
    }
}

bool ImagePacker::TestPackingImages(int testWidth, int testHeight,
                                    std::vector<std::pair<std::string, Rectangle>>& testMap) const {
    RectanglePacker packer(testWidth, testHeight);
    for (const PackerInfo& info : imgPackInfoList_) {
        Point placement;
        int w = info.width() + padding;
        int h = info.height() + padding;
        if (!packer.TryPack(w, h, placement)) return false;
        testMap.emplace_back(info.name, Rectangle(placement.x, placement.y, w, h));
    }
    return true;
}

AssetRef<Texture2D> ImagePacker::CreateOutputImage() {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    AssetRef<Texture2D> atlas;
    try {
        atlas = Texture2D::Create(outputWidth, outputHeight, TextureFormat::ARGB32, "image_packer");
        Release = true;
        atlas->mutableBuffer().Fill(Color32(0, 0, 0, 0));
        for (const auto& [name, placed] : imagePlacement_) {
            const PackerInfo* info = nullptr;
            for (const PackerInfo& i : imgPackInfoList_) {
                if (i.name == name) info = &i;
            }
            Texture2D* source = info->texture.Get();
            if (source == nullptr) throw std::runtime_error("ImagePacker: a source texture is gone");
            if (info->width() == 0 || info->height() == 0) continue;
            std::vector<Color> block = source->GetPixels(info->x(), info->y(), info->width(), info->height());
            atlas->SetPixels(placed.x, placed.y, info->width(), info->height(), block);
        }
    } catch (const std::exception&) {
        if (atlas) atlas->Destroy();
        return {};
    }
    return atlas;
}

int ImagePacker::PackImageProc2(const std::vector<PackerInfo>& images, bool, bool, int maximumWidth, int maximumHeight,
                                int, bool wantMap, AssetRef<Texture2D>& outputTexture, SpriteList& outputSprites,
                                RectangleMap& outputMap) {
    outputTexture = {};
    outputSprites.clear();
    outputMap.clear();
    if (maximumWidth <= 0 || maximumHeight <= 0) return static_cast<int>(FailCode::FailedToSaveImage);
    generateMap = wantMap;
    imgPackInfoList_.clear();
    imagePlacement_.clear();
    RegisterImages(images);
    AssetRef<Texture2D> atlas = Texture2D::Create(maximumWidth, maximumHeight, TextureFormat::RGBA32, "image_packer");
    std::vector<const Texture2D*> sources;
    for (const PackerInfo& i : imgPackInfoList_) sources.push_back(i.texture.Get());
    std::vector<RectF> rects = TexturePacking::PackTextures(*atlas.Get(), sources, 0, 1024);
    if (rects.size() != imgPackInfoList_.size()) {
        atlas->Destroy();
        return static_cast<int>(FailCode::FailedToSaveImage);
    }
    atlas->Apply();
    atlas->setReadable(true);
    for (size_t k = 0; k < rects.size(); ++k) {
        const float aw = static_cast<float>(atlas->width());
        const float ah = static_cast<float>(atlas->height());
        RectF r{rects[k].x * aw, rects[k].y * ah, rects[k].width * aw, rects[k].height * ah};
        const std::string& name = imgPackInfoList_[k].name;
        if (wantMap) {
            outputMap[name] = Rectangle(static_cast<int>(r.x + 0.5f), static_cast<int>(r.y + 0.5f),
                                        static_cast<int>(r.width + 0.5f), static_cast<int>(r.height + 0.5f));
        } else {
            outputSprites.push_back(Sprite::Create(atlas, r, Vector2{0.5f, 0.5f}, 1.0f, name));
        }
    }
    outputTexture = atlas;
    return 0;
}

void ImagePacker::ReleaseTexture(const AssetRef<Texture2D>& texture) {
    if (texture.Peek() != nullptr && Release) DestroyAsset(texture);
}

int ImagePacker::FindNextPowerOfTwo(int k) {
    if (k <= 0) return 0;
    unsigned v = static_cast<unsigned>(k) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

}  // namespace ImagePack
