// The geometry of outlines: the triangulation of regions and polygons, the hull, and whether a
// point lies inside a loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/geometry/PlaneMath.h"
#include "platform/geometry/Polygons.h"
#include "platform/geometry/Triangulate.h"

namespace pp {
namespace {

Outline Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

float TriangleArea(const std::vector<Vec2>& p, const std::vector<uint32_t>& t) {
    float area = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec2 a = p[t[i]], b = p[t[i + 1]], c = p[t[i + 2]];
        const float twice = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        EXPECT_GT(twice, 0) << "triangle " << i / 3 << " is not counter-clockwise";
        area += 0.5f * twice;
    }
    return area;
}

TEST(TriangulateRegionTest, CoversTheRegionWithCounterClockwiseTriangles) {
    struct Case {
        const char* name;
        Region region;
        float area;
    };
    const Outline ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    Outline clockwise = Rect(0, 0, 3, 1);
    std::reverse(clockwise.begin(), clockwise.end());
    const Case cases[] = {
        {"square", {Rect(0, 0, 1, 1), {}}, 1},
        {"L shape", {ell, {}}, 3},
        {"outer given clockwise", {clockwise, {}}, 3},
        {"panel with a hole", {Rect(0, 0, 4, 3), {Rect(1, 1, 2, 2)}}, 11},
        {"panel with two holes side by side",
         {Rect(0, 0, 4, 3), {Rect(0.5f, 1, 1.5f, 2), Rect(2.5f, 0.5f, 3.5f, 2.5f)}},
         9},
        {"holes one above the other",
         {Rect(0, 0, 2, 4), {Rect(0.5f, 0.5f, 1.5f, 1.5f), Rect(0.5f, 2.5f, 1.5f, 3.5f)}},
         6},
    };
    for (const Case& c : cases) {
        std::vector<Vec2> points;
        const std::vector<uint32_t> tris = TriangulateRegion(c.region, points);
        EXPECT_NEAR(TriangleArea(points, tris), c.area, 1e-4f) << c.name;
        // The trapezoids cover the same, counter-clockwise too.
        points = TriangulateInTrapezoids(c.region);
        std::vector<uint32_t> inOrder(points.size());
        for (uint32_t i = 0; i < inOrder.size(); ++i)
            inOrder[i] = i;
        EXPECT_NEAR(TriangleArea(points, inOrder), c.area, 1e-4f) << c.name << " in trapezoids";
    }
    // A trapezoid goes on across the corners of others as long as its two edges do: beside the
    // taller hole on the right, one trapezoid from 0.5 to 2.5, so seven in all, not nine.
    const Region twoHoles{Rect(0, 0, 4, 3), {Rect(0.5f, 1, 1.5f, 2), Rect(2.5f, 0.5f, 3.5f, 2.5f)}};
    EXPECT_EQ(TriangulateInTrapezoids(twoHoles).size(), 7u * 2 * 3);
}

TEST(TriangulatePolygon, PolygonsOfEitherWindingAndBadOnes) {
    const std::vector<Vec2> ccw = {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};  // concave
    std::vector<Vec2> cw(ccw.rbegin(), ccw.rend());
    for (const auto& poly : {ccw, cw}) {
        const std::vector<uint32_t> tris = TriangulatePolygon(poly);
        ASSERT_EQ(tris.size(), 9u);
        float area = 0;
        for (size_t t = 0; t < tris.size(); t += 3) {
            Vec2 a = poly[tris[t]], b = poly[tris[t + 1]], c = poly[tris[t + 2]];
            area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        }
        EXPECT_FLOAT_EQ(area, 3.0f);  // the notch is left out
    }
    EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 0}}).empty());
    // A bow tie is not simple: the clipping stops and returns what it found.
    const std::vector<uint32_t> bowTie = TriangulatePolygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    EXPECT_LE(bowTie.size(), 6u);
    EXPECT_EQ(bowTie.size() % 3, 0u);
}

TEST(ConvexHullTest, DropsInnerAndCollinearPoints) {
    const std::vector<Vec2> hull =
        ConvexHull({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}, {0, 0}});
    ASSERT_EQ(hull.size(), 4u);
    float twiceArea = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    EXPECT_FLOAT_EQ(twiceArea, 8.0f);  // counter-clockwise
}

TEST(PointInPolygonTest, EitherWindingAndTheNotchOfAConcaveLoop) {
    const Outline ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const Outline reversed(ell.rbegin(), ell.rend());
    struct Case {
        Vec2 p;
        bool inside;
    };
    for (const Case c :
         {Case{{0.5f, 0.5f}, true}, Case{{1.5f, 0.5f}, true}, Case{{0.5f, 1.5f}, true},
          Case{{1.5f, 1.5f}, false}, Case{{3, 0.5f}, false}, Case{{-0.5f, 1}, false}}) {
        EXPECT_EQ(PointInPolygon(ell, c.p), c.inside) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(PointInPolygon(reversed, c.p), c.inside) << c.p.x << ", " << c.p.y;
    }
    EXPECT_FALSE(PointInPolygon({}, {0, 0}));
}

// The index answers as PointInPolygon does for every point, those on the loop's own corners,
// edges and heights included.
TEST(LoopIndexTest, AnswersAsPointInPolygonEverywhere) {
    Outline wavy;  // many corners, a flat top and bottom, a notch
    for (int i = 0; i <= 40; ++i)
        wavy.push_back({i * 0.05f, 0.3f * std::sin(i * 0.7f)});
    wavy.push_back({2, 1.5f});
    wavy.push_back({1.2f, 1.5f});
    wavy.push_back({1, 0.8f});
    wavy.push_back({0.8f, 1.5f});
    wavy.push_back({0, 1.5f});
    const Outline reversed(wavy.rbegin(), wavy.rend());
    const Outline flat = {{0, 1}, {1, 1}, {2, 1}};
    for (const Outline* loop : std::vector<const Outline*>{&wavy, &reversed, &flat}) {
        const LoopIndex index(*loop);
        std::vector<Vec2> probes;
        for (Vec2 corner : *loop)
            for (float dx : {-0.01f, 0.0f, 0.01f})
                probes.push_back({corner.x + dx, corner.y});
        for (int i = -5; i <= 45; ++i)
            for (int j = -25; j <= 35; ++j)
                probes.push_back({i * 0.05f + 0.013f, j * 0.05f});
        int differ = 0;
        for (Vec2 p : probes)
            differ += index.Contains(p) != PointInPolygon(*loop, p) ? 1 : 0;
        EXPECT_EQ(differ, 0);
    }
    EXPECT_FALSE(LoopIndex().Contains({0, 0}));
    EXPECT_FALSE(LoopIndex(Outline{}).Contains({0, 0}));
}

}  // namespace
}  // namespace pp
