// Convex decomposition by ear clipping followed by greedy merging of neighbouring pieces
// across their shared diagonals (Hertel-Mehlhorn), as long as the union stays convex and
// within Box2D's 8 corners. Convex outlines skip the triangulation and are cut into fans.
// Computations run in double so that thin but valid outlines survive the tests.
#include "physics/Geometry2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

namespace engine::geometry2d {

namespace {
struct P {
    double x, y;
};
// Twice the signed area of triangle o, a, b: positive for a left turn, as in (0,0), (1,0), (1,1),
// which gives 1.
double Cross(P o, P a, P b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// Compares the step o to a with the step a to b, unlike Cross, which measures both from o. A
// negative result means the path turns back at a.
double Dot(P o, P a, P b) {
    return (a.x - o.x) * (b.x - a.x) + (a.y - o.y) * (b.y - a.y);
}
double Dist(P a, P b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
// Shoelace sum, positive for counterclockwise corners.
double Area(const std::vector<P>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const P& u = p[i];
        const P& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}
// Only a bounding box test, so p must already be known to lie on the line through a and b.
bool OnSegment(P a, P b, P p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}
int Sign(double v) {
    return (v > 0) - (v < 0);
}
// Touching counts as crossing: an outline may not meet itself anywhere.
bool SegmentsMeet(P a, P b, P c, P d) {
    const int o1 = Sign(Cross(a, b, c)), o2 = Sign(Cross(a, b, d));
    const int o3 = Sign(Cross(c, d, a)), o4 = Sign(Cross(c, d, b));
    if (o1 != o2 && o3 != o4) return true;
    // Covers collinear segments, where all four signs are zero and the test above finds no
    // difference.
    return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) ||
           (o3 == 0 && OnSegment(c, d, a)) || (o4 == 0 && OnSegment(c, d, b));
}
[[noreturn]] void Fail(const std::string& why) {
    throw std::invalid_argument("points: " + why);
}

// Expects counterclockwise corners. The slack of flat lets straight corners pass despite rounding.
bool IsConvex(const std::vector<int>& poly, const std::vector<P>& p, double flat) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(p[poly[i]], p[poly[(i + 1) % n]], p[poly[(i + 2) % n]]) < -flat) return false;
    return true;
}

// Needs a counterclockwise outline that does not cross itself. Triangles hold indices into p,
// which lets Join recognise shared edges by number. Without flat corners, n points give n - 2
// triangles.
std::vector<std::array<int, 3>> Triangulate(const std::vector<P>& p, double flat) {
    std::vector<int> v(p.size());
    std::iota(v.begin(), v.end(), 0);
    std::vector<std::array<int, 3>> tris;
    auto inside = [&](int q, int a, int b, int c) {
        // The border counts as inside, so a corner lying on the candidate's edge also blocks the
        // ear.
        return Cross(p[a], p[b], p[q]) >= 0 && Cross(p[b], p[c], p[q]) >= 0 && Cross(p[c], p[a], p[q]) >= 0;
    };
    while (v.size() > 3) {
        const size_t m = v.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            const int a = v[(k + m - 1) % m], b = v[k], c = v[(k + 1) % m];
            // A reflex or flat corner cannot be an ear.
            if (Cross(p[a], p[b], p[c]) <= flat) continue;
            bool blocked = false;
            for (int q : v)
                if (q != a && q != b && q != c && inside(q, a, b, c)) {
                    blocked = true;
                    break;
                }
            if (blocked) continue;
            tris.push_back({a, b, c});
            // The erase shifts the later positions, so the scan ends here and starts afresh on the
            // smaller outline.
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (clipped) continue;
        // Rounding can leave a flat corner that is no ear; it adds no area.
        for (size_t k = 0; k < m && !clipped; ++k)
            if (std::fabs(Cross(p[v[(k + m - 1) % m]], p[v[k]], p[v[(k + 1) % m]])) <= flat) {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(k));
                clipped = true;
            }
        if (!clipped) Fail("the outline could not be split into convex pieces");
    }
    if (Cross(p[v[0]], p[v[1]], p[v[2]]) > flat) tris.push_back({v[0], v[1], v[2]});
    return tris;
}

// Joins q into poly across the edge poly has as (u, v) and q as (v, u); empty if none.
std::vector<int> Join(const std::vector<int>& poly, const std::vector<int>& q) {
    const size_t n = poly.size(), m = q.size();
    for (size_t i = 0; i < n; ++i) {
        const int u = poly[i], v = poly[(i + 1) % n];
        for (size_t j = 0; j < m; ++j) {
            if (q[j] != v || q[(j + 1) % m] != u) continue;
            // Both pieces run counterclockwise, so a shared edge appears in opposite directions.
            // Joining {0, 1, 2} and {0, 2, 3} across the edge 2 to 0 gives {0, 1, 2, 3}; the size
            // is n + m - 2 because u and v are taken once.
            std::vector<int> out;
            for (size_t k = 0; k < n; ++k) out.push_back(poly[(i + 1 + k) % n]);  // v ... u
            for (size_t k = 2; k < m; ++k) out.push_back(q[(j + k) % m]);         // after u, before v
            return out;
        }
    }
    return {};
}
}  // namespace

// Checks nothing; outlines with fewer than three points give zero.
double SignedArea(const std::vector<Vector2>& outline) {
    std::vector<P> p;
    p.reserve(outline.size());
    for (Vector2 v : outline) p.push_back({v.x, v.y});
    return Area(p);
}

// Returns counterclockwise convex pieces or throws with a reason. The order matters: points are
// cleaned first, area and crossings are tested next, and only then is the outline oriented,
// simplified and split.
std::vector<std::vector<Vector2>> Decompose(const std::vector<Vector2>& outline) {
    std::vector<P> p;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 v = outline[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y))
            Fail("point " + std::to_string(i) + " is not a finite number");
        const P q{v.x, v.y};
        // Points closer than the tolerance to the last kept one are dropped, and the loop below
        // does the same for a closing point that repeats the first.
        if (p.empty() || Dist(p.back(), q) > 1e-6) p.push_back(q);
    }
    while (p.size() > 1 && Dist(p.front(), p.back()) <= 1e-6) p.pop_back();
    if (p.size() < 3) Fail("a polygon needs at least 3 distinct points, got " + std::to_string(p.size()));

    double extent = 0;
    for (const P& a : p) extent = std::max({extent, std::fabs(a.x - p[0].x), std::fabs(a.y - p[0].y)});
    // Cross products grow with the square of the size, so the tolerance does too: an extent of 10
    // gives 1e-10.
    const double flat = 1e-12 * extent * extent;
    // Runs before orientation, since the sign of a near-zero area means nothing. A figure eight
    // with equal lobes already fails here, before the crossing test.
    if (std::fabs(Area(p)) <= 1e-9 * extent * extent) Fail("the outline has no area");

    const size_t n = p.size();
    // Compares each pair of edges once. Starting at i + 2 skips the next edge, which shares a
    // corner and would count as meeting.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsMeet(p[i], p[i + 1], p[j], p[(j + 1) % n]))
                Fail("the outline crosses itself (edges " + std::to_string(i) + " and " + std::to_string(j) +
                     ")");
        }
    // Waits until after the crossing test so that its edge numbers follow the caller's direction.
    // The steps below rely on counterclockwise order.
    if (Area(p) < 0) std::reverse(p.begin(), p.end());

    // Straight corners add nothing; a corner that turns back is a zero-width spike.
    for (bool removed = true; removed && p.size() >= 3;) {
        removed = false;
        for (size_t i = 0; i < p.size(); ++i) {
            const P& a = p[(i + p.size() - 1) % p.size()];
            const P& b = p[i];
            const P& c = p[(i + 1) % p.size()];
            if (std::fabs(Cross(a, b, c)) > flat) continue;
            // From (0,0) through (1,0) to (2,0) the dot product is 1 and the corner is dropped;
            // from (0,0) through (2,0) to (1,0) it is -2 and the outline is rejected.
            if (Dot(a, b, c) < 0) Fail("the outline doubles back on itself");
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
            // Removing a corner gives its neighbours new angles, so the scan restarts until a full
            // pass removes nothing.
            break;
        }
    }
    if (p.size() < 3) Fail("the outline has no area");

    std::vector<std::vector<int>> pieces;
    std::vector<int> all(p.size());
    std::iota(all.begin(), all.end(), 0);
    if (IsConvex(all, p, flat)) {
        if (all.size() <= static_cast<size_t>(kMaxPieceCorners)) {
            pieces.push_back(all);
        } else {
            // Fans from corner 0, each sharing its last diagonal with the next.
            for (size_t i = 1; i + 1 < all.size(); i += kMaxPieceCorners - 2) {
                // With a limit of 8, ten corners give the fans 0 to 7 and then 0, 7, 8, 9.
                std::vector<int> fan{0};
                for (size_t k = i; k < all.size() && k <= i + kMaxPieceCorners - 2; ++k)
                    fan.push_back(static_cast<int>(k));
                pieces.push_back(fan);
            }
        }
    } else {
        for (const auto& t : Triangulate(p, flat)) pieces.push_back({t[0], t[1], t[2]});
        for (bool merged = true; merged;) {
            // Each merge shifts the list and may open new ones, so the search restarts. It ends
            // because every merge leaves one piece fewer.
            merged = false;
            for (size_t i = 0; i < pieces.size() && !merged; ++i)
                for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                    std::vector<int> joined = Join(pieces[i], pieces[j]);
                    if (joined.empty() || joined.size() > static_cast<size_t>(kMaxPieceCorners) ||
                        !IsConvex(joined, p, flat))
                        continue;
                    pieces[i] = std::move(joined);
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
        }
    }

    std::vector<std::vector<Vector2>> out;
    for (const auto& piece : pieces) {
        std::vector<Vector2> corners;
        corners.reserve(piece.size());
        for (int k : piece) corners.emplace_back(static_cast<float>(p[k].x), static_cast<float>(p[k].y));
        out.push_back(std::move(corners));
    }
    return out;
}

// Monotone chain hull in counterclockwise order. Unlike Decompose it does not throw: non-finite
// input, or too few distinct or only collinear points, gives an empty result.
std::vector<Vector2> ConvexHull(const std::vector<Vector2>& points, float weld) {
    std::vector<P> kept;
    for (Vector2 v : points) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
        const P q{v.x, v.y};
        // The first point of a close group stays, so the input order decides which one survives.
        if (std::none_of(kept.begin(), kept.end(), [&](const P& k) { return Dist(k, q) < weld; }))
            kept.push_back(q);
    }
    if (kept.size() < 3) return {};
    // Both passes below need the points ordered by x, then y.
    std::sort(kept.begin(), kept.end(),
              [](const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<P> hull(2 * kept.size());
    size_t k = 0;
    // Builds the lower chain from left to right; right turns and straight points are popped.
    for (size_t i = 0; i < kept.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], kept[i]) <= 0) --k;
        hull[k++] = kept[i];
    }
    // Walks back for the upper chain, starting at the second-to-last point. The bound t protects
    // the finished lower chain from being popped.
    for (size_t i = kept.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], kept[i]) <= 0) --k;
        hull[k++] = kept[i];
    }
    // The walk ends on the starting point again, so the last entry is dropped: a square leaves
    // five entries and returns four.
    hull.resize(k - 1);
    if (hull.size() < 3) return {};
    std::vector<Vector2> out;
    out.reserve(hull.size());
    for (const P& h : hull) out.emplace_back(static_cast<float>(h.x), static_cast<float>(h.y));
    return out;
}

}  // namespace engine::geometry2d
