#include "rewards/RewardPictures.h"

#include <vector>

#include "platform/ui/UiShapes.h"

namespace pp {
namespace {

Color Darker(Color c, float f) {
    return Color{c.r * f, c.g * f, c.b * f, c.a};
}

// The whole picture's facets in units of the square; a tile takes a quarter of them.
std::vector<UiFacet> EnvironmentFacets(const EnvironmentInfo& info) {
    const Color skyTop = info.customSkybox ? info.skybox.top : Color::FromRgb(0x8fd3ff);
    const Color skyLow = info.customSkybox ? info.skybox.bottom : Color::FromRgb(0xd8f1ff);
    const Color floor = info.customFloor ? info.floorColor : Color::FromRgb(0xcdb79e);
    const Color decor = info.customFog ? info.fogParameters.color : Darker(floor, 0.7f);
    std::vector<UiFacet> facets;
    // The track runs to a point on the horizon between two banks of decor.
    const Vec2 horizonL{0.40f, 0.56f}, horizonR{0.60f, 0.56f};
    facets.push_back({{horizonL, horizonR, Vec2{0.92f, 1.01f}}, floor});
    facets.push_back({{horizonL, Vec2{0.92f, 1.01f}, Vec2{0.08f, 1.01f}}, floor});
    facets.push_back(
        {{Vec2{0.47f, 0.56f}, Vec2{0.53f, 0.56f}, Vec2{0.56f, 1.01f}}, Darker(floor, 1.12f)});
    AddFacetRect(facets, {-0.01f, 0.56f}, {1.01f, 1.01f}, Darker(decor, 0.85f));
    // Decor shapes against the sky: blocks of the environment's own colour.
    AddFacetRect(facets, {0.04f, 0.30f}, {0.22f, 0.57f}, decor);
    AddFacetRect(facets, {0.24f, 0.40f}, {0.36f, 0.57f}, Darker(decor, 0.9f));
    AddFacetRect(facets, {0.66f, 0.36f}, {0.80f, 0.57f}, Darker(decor, 0.9f));
    AddFacetRect(facets, {0.82f, 0.24f}, {0.97f, 0.57f}, decor);
    AddFacetRect(facets, {-0.01f, 0.30f}, {1.01f, 0.57f}, skyLow);
    AddFacetRect(facets, {-0.01f, -0.01f}, {1.01f, 0.31f}, skyTop);
    return facets;
}

}  // namespace

UiImageRef ChestPicture(int size) {
    const Color wood = Color::FromRgb(0xa0602a), dark = Color::FromRgb(0x6b3a17),
                gold = Color::FromRgb(0xffc531), shine = Color::FromRgb(0xfff0a8);
    std::vector<UiFacet> f;
    AddFacetRect(f, {0.44f, 0.42f}, {0.56f, 0.60f}, shine);  // the lock
    AddFacetRect(f, {0.14f, 0.40f}, {0.86f, 0.46f}, gold);   // the band between lid and box
    AddFacetRect(f, {0.20f, 0.46f}, {0.26f, 0.86f}, gold);   // the box's straps
    AddFacetRect(f, {0.74f, 0.46f}, {0.80f, 0.86f}, gold);
    AddFacetRect(f, {0.14f, 0.46f}, {0.86f, 0.86f}, wood);  // the box
    AddFacetRect(f, {0.14f, 0.86f}, {0.86f, 0.90f}, dark);
    // The rounded lid: a flat top between two slopes.
    AddFacetRect(f, {0.20f, 0.16f}, {0.80f, 0.40f}, Darker(wood, 1.1f));
    f.push_back({{Vec2{0.20f, 0.16f}, Vec2{0.14f, 0.26f}, Vec2{0.14f, 0.40f}}, wood});
    f.push_back({{Vec2{0.20f, 0.16f}, Vec2{0.14f, 0.40f}, Vec2{0.20f, 0.40f}}, wood});
    f.push_back({{Vec2{0.80f, 0.16f}, Vec2{0.86f, 0.26f}, Vec2{0.86f, 0.40f}}, wood});
    f.push_back({{Vec2{0.80f, 0.16f}, Vec2{0.86f, 0.40f}, Vec2{0.80f, 0.40f}}, wood});
    return MakeFacetPicture(size, size, std::move(f));
}

UiImageRef SkinPicture(int size) {
    const Color shirt = Color::FromRgb(0xff5fa2), shade = Color::FromRgb(0xd63f83),
                collar = Color::FromRgb(0xffe1ef);
    std::vector<UiFacet> f;
    f.push_back({{Vec2{0.40f, 0.16f}, Vec2{0.60f, 0.16f}, Vec2{0.50f, 0.28f}}, collar});
    AddFacetRect(f, {0.30f, 0.16f}, {0.70f, 0.88f}, shirt);  // the body
    AddFacetRect(f, {0.30f, 0.80f}, {0.70f, 0.88f}, shade);
    // The sleeves, down and out from the shoulders.
    f.push_back({{Vec2{0.30f, 0.16f}, Vec2{0.08f, 0.34f}, Vec2{0.18f, 0.48f}}, shade});
    f.push_back({{Vec2{0.30f, 0.16f}, Vec2{0.18f, 0.48f}, Vec2{0.30f, 0.40f}}, shade});
    f.push_back({{Vec2{0.70f, 0.16f}, Vec2{0.92f, 0.34f}, Vec2{0.82f, 0.48f}}, shade});
    f.push_back({{Vec2{0.70f, 0.16f}, Vec2{0.82f, 0.48f}, Vec2{0.70f, 0.40f}}, shade});
    return MakeFacetPicture(size, size, std::move(f));
}

UiImageRef EnvironmentPicture(const EnvironmentInfo& info, int size) {
    // The picture made of the place itself, where the table has one.
    if (info.environmentFullImage) return info.environmentFullImage;
    return MakeFacetPicture(size, size, EnvironmentFacets(info));
}

UiImageRef EnvironmentTilePicture(const EnvironmentInfo& info, int index, int size) {
    if (index >= 0 && index < kEnvironmentTileSlots && info.environmentTiles[index])
        return info.environmentTiles[index];
    const Vec2 corner{(index % 2) * 0.5f, (index / 2 % 2) * 0.5f};
    std::vector<UiFacet> facets = EnvironmentFacets(info);
    for (UiFacet& facet : facets)
        for (Vec2& p : facet.corners)
            p = Vec2{(p.x - corner.x) * 2, (p.y - corner.y) * 2};
    return MakeFacetPicture(size, size, std::move(facets));
}

}  // namespace pp
