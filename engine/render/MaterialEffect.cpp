/*
 * Supplies the built-in drawing effects and the name table through which draws find them. An
 * effect's Prepare reads the material's properties once and packs them into a shader object as
 * byte colours and fixed-point factors, with 256 standing for 1; the shader then works out each
 * pixel in integers. The floor shader samples textures of its own and so overrides ShadeRow, while
 * the others take RowShader's loop. The table fills itself with the built-ins on first use, and
 * one mutex guards lookups and registrations.
 */
#include "engine/render/MaterialEffect.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <mutex>

#include "engine/render/Material.h"

namespace {

// Clamps before scaling, then rounds to the nearest 1/256: 0.3 gives 76.8 and so 77. A range of 0
// to 1 ends at 256, not 255, so that a multiply followed by >> 8 leaves a value unchanged at full
// strength.
int ToFixed8(float v, float lo, float hi) {
    float c = std::clamp(v, lo, hi);
    return static_cast<int>(std::floor(c * 256.0f + 0.5f));
}

// Clamps before narrowing; a plain cast would wrap 300 round to 44.
inline uint8_t ClampByte(int64_t v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// The weights add up to 256, so the shift divides by their sum and white stays 255; the 128
// rounds.
inline int Luma(Color32 c) { return (c.r * 77 + c.g * 150 + c.b * 29 + 128) >> 8; }

// Without a shader object the rasteriser folds _Color into the vertex colours itself and may use
// its fast rows.
class DefaultEffect : public MaterialEffect {
public:
    std::unique_ptr<EffectShader> Prepare(const Material&) const override { return nullptr; }
};

class GrayScaleEffect : public MaterialEffect {
public:
    std::vector<std::string> properties() const override { return {"_MainTex", "_Color", "_GrayScale_Fade_1"}; }
    float defaultFloat(const std::string& p) const override { return p == "_GrayScale_Fade_1" ? 1.0f : 0.0f; }
    class Shader final : public RowShader<Shader> {
    public:
        Shader(Color32 tint, int fade) : tint_(tint), fade_(fade) {}
        Color32 Shade(Color32 texel, Color32 vertex, int64_t, int64_t) const override {
            Color32 c = Modulate(Modulate(texel, vertex), tint_);
            // Taken after both tints, so a full fade gives the grey of the colour that would
            // otherwise be drawn.
            int l = Luma(c);
            // The result stays between the channel and the luma, so it needs no clamp. With
            // channel 200, luma 100 and fade 128 the step is -12800 >> 8 = -50, giving 150; at 256
            // the channel lands exactly on the luma.
            auto mix = [&](int ch) { return static_cast<uint8_t>(ch + (((l - ch) * fade_) >> 8)); };
            return {mix(c.r), mix(c.g), mix(c.b), c.a};
        }

    private:
        Color32 tint_;
        int fade_;
    };
    std::unique_ptr<EffectShader> Prepare(const Material& m) const override {
        // The rasteriser leaves its own tint white once an effect returns a shader, so _Color has
        // to be carried in here.
        return std::make_unique<Shader>(m.GetColor("_Color").ToColor32(),
                                        ToFixed8(m.GetFloat("_GrayScale_Fade_1"), 0, 1));
    }
};

// Greys the picture by "_GrayScale_Fade_1" (0 colour .. 1 grey) and burns it
// away by "_Burn_Value_1" (0 intact .. 1 gone): each pixel has a fixed
// threshold from a smooth noise over the texture coordinate, pixels below
// the burn value are cut out and a band just above it glows like embers, so
// the picture crumbles in patches rather than fading evenly.
class GrayScaleBurnEffect : public MaterialEffect {
public:
    std::vector<std::string> properties() const override {
        return {"_MainTex", "_Color", "_GrayScale_Fade_1", "_Burn_Value_1"};
    }
    // Lattice cells across the picture, and the ember band's width (of 256).
    static constexpr int kCells = 6;
    static constexpr int kBand = 28;
    class Shader final : public RowShader<Shader> {
    public:
        Shader(Color32 tint, int fade, int burn) : tint_(tint), fade_(fade), burn_(burn) {}
        Color32 Shade(Color32 texel, Color32 vertex, int64_t u, int64_t v) const override {
            Color32 c = Modulate(Modulate(texel, vertex), tint_);
            int l = Luma(c);
            auto grey = [&](int ch) { return ch + (((l - ch) * fade_) >> 8); };
            int r = grey(c.r), g = grey(c.g), b = grey(c.b);
            // Besides saving the noise, this keeps an unburnt picture free of embers: at a burn of
            // 0, thresholds below kBand would otherwise glow.
            if (burn_ <= 0) return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), c.a};
            const int n = Threshold(u, v);
            if (n < burn_) return {0, 0, 0, 0};
            if (n < burn_ + kBand) {
                // 256 at the burning edge, towards 0 at the band's far side.
                const int heat = ((burn_ + kBand - n) << 8) / kBand;
                // With burn 100 and threshold 114, heat is (14 << 8) / 28 = 128, so a red of 55
                // moves halfway to 255 and becomes 155.
                auto ember = [&](int ch, int hot) { return ch + (((hot - ch) * heat) >> 8); };
                r = ember(r, 255);
                // Green's target itself rises with heat, from 120 to 200, which makes the embers
                // yellower at the burning edge.
                g = ember(g, 120 + ((heat * 80) >> 8));
                b = ember(b, 24);
            }
            return {ClampByte(r), ClampByte(g), ClampByte(b), c.a};
        }

    private:
        // Hashes a lattice point to 0..255 in wrapping unsigned arithmetic. The value depends on
        // the point alone, so neighbouring cells agree on their shared corners and the pattern
        // stays the same from draw to draw.
        static int Lattice(int64_t x, int64_t y) {
            uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
            h = (h ^ (h >> 13)) * 1274126177u;
            return static_cast<int>((h ^ (h >> 16)) & 0xff);
        }
        // Value noise in 0..255: the lattice values of the cell's corners,
        // mixed by the position inside the cell with a smooth step.
        static int Threshold(int64_t u, int64_t v) {
            // One whole unit now spans one cell: halfway across the picture is 3.0, the start of
            // cell 3.
            const int64_t su = u * kCells, sv = v * kCells;
            const int64_t cx = su >> kUvBits, cy = sv >> kUvBits;
            auto smooth = [](int64_t f) {  // f in 0..255
                // The curve 3f^2 - 2f^3 scaled to bytes (765 is 3 x 255): 0 stays 0, 128 stays 128
                // and 255 stays 255. It is flat at both ends, so cell borders leave no creases.
                return static_cast<int>((f * f * (765 - 2 * f)) / (255 * 255));
            };
            const int fx = smooth((su >> (kUvBits - 8)) & 0xff), fy = smooth((sv >> (kUvBits - 8)) & 0xff);
            auto lerp = [](int a, int b, int t) { return a + (((b - a) * t) >> 8); };
            const int top = lerp(Lattice(cx, cy), Lattice(cx + 1, cy), fx);
            const int bottom = lerp(Lattice(cx, cy + 1), Lattice(cx + 1, cy + 1), fx);
            return lerp(top, bottom, fy);
        }

        Color32 tint_;
        int fade_;
        int burn_;
    };
    // A burn of 0.5 becomes 128: thresholds 0 to 127 are cut out and 128 to 155 glow.
    std::unique_ptr<EffectShader> Prepare(const Material& m) const override {
        // A burn of 1 must cut out every pixel, the band included.
        const int burn =
            m.GetFloat("_Burn_Value_1") >= 1.0f ? 256 + kBand : ToFixed8(m.GetFloat("_Burn_Value_1"), 0, 1);
        return std::make_unique<Shader>(m.GetColor("_Color").ToColor32(),
                                        ToFixed8(m.GetFloat("_GrayScale_Fade_1"), 0, 1), burn);
    }
};

// Remaps the texture's red, green and blue channels each to a colour with a
// strength: red to _TintColorR x _ColorStrR, green to _TintColorG x
// _ColorStrG, blue to _TintColorB. The defaults leave the picture unchanged.
class TintEffect : public MaterialEffect {
public:
    std::vector<std::string> properties() const override {
        return {"_MainTex", "_Color", "_TintColorR", "_TintColorG", "_TintColorB", "_ColorStrR", "_ColorStrG"};
    }
    Color defaultColor(const std::string& p) const override {
        if (p == "_TintColorR") return {1, 0, 0, 1};
        if (p == "_TintColorG") return {0, 1, 0, 1};
        if (p == "_TintColorB") return {0, 0, 1, 1};
        return Color::white();
    }
    float defaultFloat(const std::string& p) const override {
        return (p == "_ColorStrR" || p == "_ColorStrG") ? 1.0f : 0.0f;
    }
    class Shader final : public RowShader<Shader> {
    public:
        Color32 tr, tg, tb, tint;
        int sr, sg;
        Color32 Shade(Color32 texel, Color32 vertex, int64_t, int64_t) const override {
            auto ch = [&](int r, int g, int b) {
                // Blue has no strength property, so a fixed 256 keeps its term on the same scale
                // as the other two.
                int64_t sum = int64_t{texel.r} * r * sr + int64_t{texel.g} * g * sg + int64_t{texel.b} * b * 256;
                // Divides out the colour byte and the strength together, with half the divisor
                // added to round. A red of 200 mapped to 255 at strength 256 gives 200 again; at
                // strength 512 it would give 400, hence the clamp.
                return ClampByte((sum + 255 * 128) / (255 * 256));
            };
            // Only the texture's alpha goes on; the alphas of the three channel colours have no
            // effect.
            Color32 c{ch(tr.r, tg.r, tb.r), ch(tr.g, tg.g, tb.g), ch(tr.b, tg.b, tb.b), texel.a};
            return Modulate(Modulate(c, vertex), tint);
        }
    };
    std::unique_ptr<EffectShader> Prepare(const Material& m) const override {
        auto s = std::make_unique<Shader>();
        s->tr = m.GetColor("_TintColorR").ToColor32();
        s->tg = m.GetColor("_TintColorG").ToColor32();
        s->tb = m.GetColor("_TintColorB").ToColor32();
        s->tint = m.GetColor("_Color").ToColor32();
        s->sr = ToFixed8(m.GetFloat("_ColorStrR"), 0, 64);
        s->sg = ToFixed8(m.GetFloat("_ColorStrG"), 0, 64);
        return s;
    }
};

// Saturation around the luma (1 keeps the colours, 0 is grey), then a
// multiply by blendColor.
class ColorGradingEffect : public MaterialEffect {
public:
    std::vector<std::string> properties() const override { return {"_MainTex", "_Color", "saturation", "blendColor"}; }
    float defaultFloat(const std::string& p) const override { return p == "saturation" ? 1.0f : 0.0f; }
    class Shader final : public RowShader<Shader> {
    public:
        Color32 blend, tint;
        int sat;
        Color32 Shade(Color32 texel, Color32 vertex, int64_t, int64_t) const override {
            Color32 c = Modulate(Modulate(texel, vertex), tint);
            int l = Luma(c);
            // Above 256 the channel is pushed away from the luma and can leave the byte range:
            // channel 200, luma 100 and saturation 512 give 300, clamped to 255.
            auto ch = [&](int v) { return ClampByte(l + (((v - l) * sat) >> 8)); };
            // Blending comes after the saturation, so blendColor still colours a picture that was
            // turned grey.
            return Modulate({ch(c.r), ch(c.g), ch(c.b), c.a}, blend);
        }
    };
    std::unique_ptr<EffectShader> Prepare(const Material& m) const override {
        auto s = std::make_unique<Shader>();
        s->blend = m.GetColor("blendColor").ToColor32();
        s->tint = m.GetColor("_Color").ToColor32();
        s->sat = ToFixed8(m.GetFloat("saturation"), 0, 16);
        return s;
    }
};

// The room floor: "_Pattern" repeated by its texture scale, with "_Overlap"
// laid over it once (colour mixed by the overlap's alpha; the pattern's alpha
// stays).
class RoomPlaneFloorEffect : public MaterialEffect {
public:
    std::vector<std::string> properties() const override { return {"_MainTex", "_Color", "_Pattern", "_Overlap"}; }
    class Shader final : public EffectShader {
    public:
        SamplerState pattern, overlap;
        int64_t su = kUvOne, sv = kUvOne, ou = 0, ov = 0;
        Color32 tint;
        // The single-pixel form of ShadeRow below; a change to one needs the same change in the
        // other, since both must give the same bytes.
        Color32 Shade(Color32 texel, Color32 vertex, int64_t u, int64_t v) const override {
            Color32 c = texel;
            if (pattern.valid()) {
                // The offset is added after scaling, so it is not multiplied by the repeats. The
                // product is formed in 128 bits before the shift brings it back to coordinate
                // units.
                int64_t pu = static_cast<int64_t>((static_cast<__int128>(u) * su) >> kUvBits) + ou;
                int64_t pv = static_cast<int64_t>((static_cast<__int128>(v) * sv) >> kUvBits) + ov;
                c = pattern.Sample(pu, pv);
            }
            if (overlap.valid()) c = ColourRows::Overlay(c, overlap.Sample(u, v));
            return Modulate(Modulate(c, vertex), tint);
        }
        // Works in place on `out`: pattern or main texture first, then the overlap, the vertex
        // colours and the tint. The stack arrays hold kMaxRun entries, so n must not exceed that.
        void ShadeRow(int n, const Color32* texels, const Color32* vertex, const int64_t* u, const int64_t* v,
                      Color32* out) const override {
            if (pattern.valid()) {
                int64_t pu[kMaxRun], pv[kMaxRun];
                for (int i = 0; i < n; ++i) {
                    pu[i] = Scaled(u[i], su) + ou;
                    pv[i] = Scaled(v[i], sv) + ov;
                }
                pattern.SampleRow(n, pu, pv, out);
            } else {
                std::copy(texels, texels + n, out);
            }
            if (overlap.valid()) {
                Color32 o[kMaxRun];
                overlap.SampleRow(n, u, v, o);
                ColourRows::Overlay(n, out, o);
            }
            ColourRows::Modulate(n, out, vertex);
            // By white, a modulation keeps every byte.
            if (std::bit_cast<uint32_t>(tint) != 0xFFFFFFFFu) ColourRows::Modulate(n, out, tint);
        }

    private:
        // (c * scale) >> kUvBits: in 64 bits where both factors fit 32 (the
        // coordinates of a floor and its repeats do), else in 128.
        static int64_t Scaled(int64_t c, int64_t scale) {
            // A value that survives the round trip through int32_t fits 32 bits, and the product
            // of two such values fits 64.
            if (c == static_cast<int32_t>(c) && scale == static_cast<int32_t>(scale)) return (c * scale) >> kUvBits;
            return static_cast<int64_t>((static_cast<__int128>(c) * scale) >> kUvBits);
        }
    };
    std::unique_ptr<EffectShader> Prepare(const Material& m) const override {
        auto s = std::make_unique<Shader>();
        // If the texture is not alive, the sampler keeps its default state and the scale and
        // offset stay at one and zero.
        if (auto p = m.GetTexture("_Pattern"); p.IsAlive()) {
            s->pattern = SamplerState::Of(*p.Get());
            Vector2 sc = m.GetTextureScale("_Pattern"), of = m.GetTextureOffset("_Pattern");
            s->su = UvToFixed(sc.x);
            s->sv = UvToFixed(sc.y);
            s->ou = UvToFixed(of.x);
            s->ov = UvToFixed(of.y);
        }
        if (auto o = m.GetTexture("_Overlap"); o.IsAlive()) {
            s->overlap = SamplerState::Of(*o.Get());
            // Overrides the texture's own wrap mode, so that coordinates past the edge do not
            // repeat the overlap.
            s->overlap.wrap = TextureWrapMode::Clamp;
        }
        s->tint = m.GetColor("_Color").ToColor32();
        return s;
    }
};

// The mutex guards `effects` and `retired`. No null stays in the map, because Register turns nulls
// away, so Find may dereference what it finds.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const MaterialEffect>> effects;
    // Replaced effects stay alive: Find hands out references.
    std::vector<std::shared_ptr<const MaterialEffect>> retired;
    // Initialised before the constructor body runs, which shares this one object among the plain
    // names. Registering a new "Default" does not change what unknown names get.
    std::shared_ptr<const MaterialEffect> fallback = std::make_shared<DefaultEffect>();
    Registry() {
        effects[MaterialEffects::kDefault] = fallback;
        effects["UI/Default"] = fallback;
        effects["Sprites/Default"] = fallback;
        effects[MaterialEffects::kRoomPlane] = fallback;
        effects[MaterialEffects::kRoomBackground] = fallback;
        effects[MaterialEffects::kGrayScale] = std::make_shared<GrayScaleEffect>();
        effects[MaterialEffects::kGrayScaleBurn] = std::make_shared<GrayScaleBurnEffect>();
        effects[MaterialEffects::kTint] = std::make_shared<TintEffect>();
        effects[MaterialEffects::kColorGrading] = std::make_shared<ColorGradingEffect>();
        effects[MaterialEffects::kRoomPlaneFloor] = std::make_shared<RoomPlaneFloorEffect>();
    }
};

// Built on the first call, so code that registers effects during static initialisation finds it
// ready.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

namespace MaterialEffects {

const MaterialEffect& Find(const std::string& name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.effects.find(name);
    return it != r.effects.end() ? *it->second : *r.fallback;
}

// Tells a registered name from an unknown one, which Find hides by returning the fallback.
bool Has(const std::string& name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.effects.count(name) != 0;
}

void Register(const std::string& name, std::shared_ptr<const MaterialEffect> effect) {
    if (!effect) return;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // A new name gets an empty slot here, so the test below retires an effect only when one is
    // being replaced. Retiring comes before the assignment, which would otherwise drop the table's
    // hold on the old effect.
    auto& slot = r.effects[name];
    if (slot) r.retired.push_back(slot);
    slot = std::move(effect);
}

}  // namespace MaterialEffects
