/*
 * Cuts a polygon into triangles by clipping one ear at a time. Triangulate keeps the remaining
 * corners as indices in V, ordered by the sign of Area, and asks Snip whether three neighbours
 * form an ear. Snip uses InsideTriangle to see that no other remaining corner lies in it.
 */
#include "gameplay/Triangulator.h"

#include <algorithm>
#include <limits>

namespace pp {

float Triangulator::Area() const {
    const int n = static_cast<int>(m_points.size());
    float a = 0;
    for (int p = n - 1, q = 0; q < n; p = q++)
        a += m_points[p].x * m_points[q].y - m_points[q].x * m_points[p].y;
    return a * 0.5f;
}

// Needs A, B, C counter-clockwise with y up. A point on an edge counts as inside, so a corner
// touching the candidate ear blocks it.
bool Triangulator::InsideTriangle(Vec2 A, Vec2 B, Vec2 C, Vec2 P) {
    const float aCROSSbp = (C.x - B.x) * (P.y - B.y) - (C.y - B.y) * (P.x - B.x);
    const float cCROSSap = (A.x - C.x) * (P.y - C.y) - (A.y - C.y) * (P.x - C.x);
    const float bCROSScp = (B.x - A.x) * (P.y - A.y) - (B.y - A.y) * (P.x - A.x);
    return aCROSSbp >= 0 && bCROSScp >= 0 && cCROSSap >= 0;
}

bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    const Vec2 A = m_points[V[u]];
    const Vec2 B = m_points[V[v]];
    const Vec2 C = m_points[V[w]];
    // Reflex or flat corners are no ears (area below the smallest positive float).
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) <
        std::numeric_limits<float>::denorm_min())
        return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(A, B, C, m_points[V[p]])) return false;
    }
    return true;
}

std::vector<int> Triangulator::Triangulate() const {
    std::vector<int> indices;
    const int n = static_cast<int>(m_points.size());
    if (n < 3) return indices;

    std::vector<int> V(static_cast<size_t>(n));
    // Snip accepts only counter-clockwise corners, so a clockwise polygon is walked backwards.
    if (Area() > 0)
        for (int v = 0; v < n; ++v)
            V[v] = v;
    else
        for (int v = 0; v < n; ++v)
            V[v] = (n - 1) - v;

    int nv = n;
    int count = 2 * nv;
    // For the square (0,0), (1,0), (1,1), (0,1) the first ear is 3, 0, 1 and the second 1, 2, 3;
    // the reversal then gives 3, 2, 1, 1, 0, 3.
    for (int v = nv - 1; nv > 2;) {
        if (count-- <= 0) return indices;  // not a simple polygon: what was found so far

        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;

        if (Snip(u, v, w, nv, V)) {
            indices.push_back(V[u]);
            indices.push_back(V[v]);
            indices.push_back(V[w]);
            for (int s = v, t = v + 1; t < nv; ++s, ++t)
                V[s] = V[t];
            --nv;
            // Each clipped ear allows two fresh rounds over the corners that are left.
            count = 2 * nv;
        }
    }
    std::reverse(indices.begin(), indices.end());
    return indices;
}

}  // namespace pp
