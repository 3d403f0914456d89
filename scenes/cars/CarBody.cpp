/*
 * Builds a car's body and its cabin or open top by adding sweeps, polygons and boxes to mesh
 * assemblers. AddBody draws the side view as a closed outline, Stations slices it along z with the
 * wheel wells cut out, and the slices are swept across the width. AddCabin either sweeps a closed
 * cabin and lays glass just off its faces, or builds a windscreen, seats and perhaps a cage. The
 * two do not call each other; the Layout's belt line and widths are what make them meet, so both
 * need the same one.
 */
#include "scenes/cars/CarBody.h"

#include <algorithm>
#include <cmath>

#include "scenes/cars/CarMeshes.h"

namespace scenes::cars {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using Station = MeshAssembler::Station;
namespace math = engine::math;

namespace {

// The bottom and top of a convex (z, y) outline where it is cut at `z`.
Vec2 CutAt(const std::vector<Vec2>& zy, float z) {
    // In these outlines a point's x is z along the car and its y is height. lo and hi start
    // crossed and stay so if no edge reaches z, which gives the zero result at the end.
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = 0; i < zy.size(); ++i) {
        Vec2 a = zy[i], b = zy[(i + 1) % zy.size()];
        if (z < std::min(a.x, b.x) - 1e-5f || z > std::max(a.x, b.x) + 1e-5f) continue;
        // An upright edge, such as the tail, has no single height at z and would divide by zero
        // below, so both its ends count.
        if (std::abs(b.x - a.x) < 1e-5f) {
            lo = std::min({lo, a.y, b.y});
            hi = std::max({hi, a.y, b.y});
            continue;
        }
        float y = a.y + (b.y - a.y) * (z - a.x) / (b.x - a.x);
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    return lo > hi ? Vec2(0) : Vec2(lo, hi);
}

// Stations along an outline, with the wells over the wheels at `axles` cut out of the
// underside: a half circle of `radius` about `centre` height, never closer than `keep` to
// the top.
std::vector<Station> Stations(const std::vector<Vec2>& zy, const std::vector<float>& axles,
                              float centre, float radius, float keep) {
    float zMin = 1e9f, zMax = -1e9f;
    for (const Vec2& p : zy) zMin = std::min(zMin, p.x), zMax = std::max(zMax, p.x);
    std::vector<float> zs;
    for (const Vec2& p : zy) zs.push_back(p.x);
    const int steps = 12;
    // Equal angles round the half circle, so the samples crowd toward its ends, where the arc is
    // steepest. With a radius of 0.4 the offsets run from 0.4 through 0 at k = 6 to -0.4.
    for (float zc : axles)
        for (int k = 0; k <= steps; ++k)
            zs.push_back(zc + radius * std::cos(float(M_PI) * float(k) / float(steps)));
    std::sort(zs.begin(), zs.end());
    // Nearly equal positions are merged, as an outline corner can fall on a sample; the deliberate
    // pairs at the well edges are added after this.
    zs.erase(std::unique(zs.begin(), zs.end(), [](float a, float b) { return b - a < 1e-4f; }),
             zs.end());
    std::vector<Station> out;
    for (float z : zs) {
        if (z < zMin - 1e-4f || z > zMax + 1e-4f) continue;
        z = std::clamp(z, zMin, zMax);
        Vec2 cut = CutAt(zy, z);
        float bottom = cut.x;
        bool edgeRear = false, edgeFront = false;
        for (float zc : axles) {
            float d = z - zc;
            // An edge is only marked here, because it needs two stations at one z, one for each
            // side of the step.
            if (std::abs(std::abs(d) - radius) < 1e-3f) {
                (d < 0 ? edgeRear : edgeFront) = true;
                continue;
            }
            if (std::abs(d) < radius)
                bottom = std::max(bottom, centre + std::sqrt(radius * radius - d * d));
        }
        // Keeps the arch from breaking through the body: with the top at 0.7 and keep at 0.1, an
        // arc reaching 0.75 is held at 0.6.
        bottom = std::min(bottom, cut.y - keep);
        // At its edge the arc is at centre height, so the step goes that high. An underside at 0.2
        // with centre at 0.35 gives a rear pair of 0.2 then 0.35, and a front pair in the reverse
        // order.
        float step = std::min(std::max(cut.x, centre), cut.y - keep);
        // The edges of a well: the underside steps up into it, or down out of it.
        if (edgeRear) out.push_back({z, cut.x, cut.y});
        if (edgeRear || edgeFront) bottom = std::max(bottom, step);
        out.push_back({z, bottom, cut.y});
        if (edgeFront) out.push_back({z, cut.x, cut.y});
    }
    return out;
}

}  // namespace

void AddBody(ModelParts& parts, const game::CarEntry& car, const Layout& o) {
    const game::CarLook& l = car.look;
    Shape s = ShapeOf(car);
    float L = o.halfLength;
    // Runs along the underside from tail to nose and back over the top; CutAt joins the last point
    // to the first. The hood and deck lengths are shares of the car's length.
    std::vector<Vec2> profile = {{-L, o.clearance + 0.08f},
                                 {-L + 0.12f, o.clearance},
                                 {L - 0.15f, o.clearance},
                                 {L, o.clearance + 0.1f},
                                 {L, o.noseTop},
                                 {L - s.hood * l.length, o.belt},
                                 {-L + s.deck * l.length, o.belt},
                                 {-L, o.tailTop}};
    auto stations = Stations(profile, {-o.axle, o.axle}, ArchCentre(car), ArchRadius(car, o), 0.1f);
    float bevel = std::clamp(0.06f * (o.belt - o.clearance) / 0.5f, 0.03f, 0.07f);
    parts.paint.Sweep(stations, o.halfWidth, o.halfWidth * 0.96f, o.clearance, o.belt, bevel);

    if (s.bed) {
        // The load bed's side walls and tailgate in paint.
        float zb = -L + 0.02f, zf = o.cabinRear - 0.02f, W = o.halfWidth;
        for (int sgn = -1; sgn <= 1; sgn += 2)
            parts.paint.Box(Vec3(float(sgn) * W * 0.93f, o.belt + 0.12f, (zb + zf) / 2),
                            Vec3(0.08f, 0.24f, zf - zb), 0);
        parts.paint.Box(Vec3(0, o.belt + 0.12f, zb + 0.04f), Vec3(l.width * 0.86f, 0.24f, 0.08f),
                        0);
    }
}

void AddCabin(ModelParts& parts, MeshAssembler& cabin, const game::CarEntry& car, const Layout& o) {
    Shape s = ShapeOf(car);
    float halfBelt = o.halfWidth * 0.94f, halfRoof = o.halfWidth * s.tumble;
    MeshAssembler& windows = parts.glass;
    MeshAssembler& bars = parts.trim;
    if (!s.open) {
        float h = o.roof - o.belt;
        float bevel = std::clamp(h * 0.14f, 0.04f, 0.09f);
        // The first and last stations have no height, so the cabin rises from the belt to the roof
        // and falls back to it, which makes the slopes that carry the rear window and the
        // windscreen.
        std::vector<Station> st = {{o.cabinRear, o.belt, o.belt},
                                   {o.roofRear, o.belt, o.roof},
                                   {o.roofFront, o.belt, o.roof},
                                   {o.cabinFront, o.belt, o.belt}};
        cabin.Sweep(st, halfBelt, halfRoof, o.belt, o.roof, bevel);
        // The side's half width at a height, in a straight line from belt to roof: 0.8 at the belt
        // and 0.6 at the roof give 0.7 halfway. The side windows sit correctly only while this
        // matches the swept side.
        auto half = [&](float y) { return halfBelt + (halfRoof - halfBelt) * (y - o.belt) / h; };
        auto rearAt = [&](float y) {
            return o.cabinRear + (o.roofRear - o.cabinRear) * (y - o.belt) / h;
        };
        auto frontAt = [&](float y) {
            return o.cabinFront + (o.roofFront - o.cabinFront) * (y - o.belt) / h;
        };
        // Side windows on the flat of the cabin's sides, below the chamfer; a pillar splits a
        // long cabin's into two.
        float y0 = o.belt + 0.1f * h, y1 = o.roof - std::min(bevel, h * 0.4f) - 0.03f;
        float z0r = rearAt(y0) + 0.08f, z1r = rearAt(y1) + 0.06f;
        float z0f = frontAt(y0) - 0.08f, z1f = frontAt(y1) - 0.06f;
        bool pillar = z0f - z0r > 1.3f;
        // The middle of the stretch that both the upper and lower edges cover, so the pillar
        // stands upright although the window's ends slope.
        float zm = (std::max(z0r, z1r) + std::min(z0f, z1f)) * 0.5f;
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            float f = float(sgn);
            // At right angles to the leaning side and pointing outward; the small lift along it
            // keeps the glass from coinciding with the cabin's surface.
            Vec3 n = glm::normalize(Vec3(f * h, halfBelt - halfRoof, 0));
            auto at = [&](float y, float z) { return Vec3(f * half(y), y, z) + n * 0.012f; };
            if (pillar) {
                windows.Polygon({at(y0, z0r), at(y0, zm - 0.06f), at(y1, zm - 0.06f), at(y1, z1r)},
                                n, 0);
                windows.Polygon({at(y0, zm + 0.06f), at(y0, z0f), at(y1, z1f), at(y1, zm + 0.06f)},
                                n, 0);
            } else {
                windows.Polygon({at(y0, z0r), at(y0, z0f), at(y1, z1f), at(y1, z1r)}, n, 0);
            }
        }
        float in = std::min(bevel, halfRoof * 0.3f);
        auto face = [&](float zb, float zt, float dir) {
            std::vector<Vec3> pts = {{-(halfBelt - in), o.belt, zb},
                                     {halfBelt - in, o.belt, zb},
                                     {halfRoof - in, o.roof, zt},
                                     {-(halfRoof - in), o.roof, zt}};
            // Square to the slope only while the roof's end lies inboard of the cabin's end, since
            // the y part is taken as upward whichever way the face leans.
            Vec3 n = glm::normalize(Vec3(0, std::abs(zb - zt), dir * h));
            windows.Polygon(Inset(pts, 0.86f, n, 0.012f), n, 0);
        };
        face(o.cabinFront, o.roofFront, 1);
        face(o.cabinRear, o.roofRear, -1);
        // Door mirrors at the foot of the windscreen.
        if (KitOf(car).mirrors)
            for (int sgn = -1; sgn <= 1; sgn += 2)
                bars.Box(
                    Vec3(float(sgn) * (halfBelt + 0.09f), o.belt + 0.12f, o.cabinFront - 0.15f),
                    Vec3(0.14f, 0.1f, 0.06f), 0, math::Euler(0, float(sgn) * 12, 0));
        return;
    }
    // An open car: a raked windscreen in a frame, two seats, and on a buggy a roll cage.
    float zf = o.cabinFront, hs = std::min(0.42f, o.roof - o.belt + 0.1f);
    // The rake is 0.7 of the height: a screen 0.42 high has its top edge 0.294 behind its foot.
    float zt = zf - hs * 0.7f;
    std::vector<Vec3> screen = {{-halfBelt * 0.9f, o.belt, zf},
                                {halfBelt * 0.9f, o.belt, zf},
                                {halfBelt * 0.85f, o.belt + hs, zt},
                                {-halfBelt * 0.85f, o.belt + hs, zt}};
    Vec3 n = glm::normalize(Vec3(0, zf - zt, hs));
    windows.Polygon(screen, n, 0);
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        float f = float(sgn);
        float x = f * o.halfWidth * 0.42f;
        bars.Box(Vec3(x, o.belt + 0.05f, o.cabinRear + 0.45f), Vec3(0.5f, 0.16f, 0.55f), 0);
        bars.Box(Vec3(x, o.belt + 0.32f, o.cabinRear + 0.2f), Vec3(0.5f, 0.55f, 0.14f), 0,
                 math::Euler(-12, 0, 0));
        // The screen's frame.
        Vec3 foot(f * halfBelt * 0.92f, o.belt, zf), top(f * halfBelt * 0.87f, o.belt + hs, zt);
        Vec3 d = top - foot;
        bars.Box((foot + top) * 0.5f, Vec3(0.05f, 0.05f, glm::length(d)), 0,
                 math::LookRotation(glm::normalize(d), Vec3(0, 1, 0)));
    }
    bars.Box(Vec3(0, o.belt + hs, zt), Vec3(halfBelt * 1.76f, 0.05f, 0.05f), 0);
    if (s.cage) {
        float top = o.roof, xr = halfRoof * 0.95f, xb = halfBelt * 0.95f;
        auto bar = [&](const Vec3& a, const Vec3& b) {
            Vec3 d = b - a;
            float len = glm::length(d);
            if (len < 1e-4f) return;
            // Nearly upright bars take z as the up hint, because a direction parallel to the hint
            // would leave the turn undefined.
            Quat rot = math::LookRotation(
                d / len, std::abs(d.y) > 0.9f * len ? Vec3(0, 0, 1) : Vec3(0, 1, 0));
            bars.Box((a + b) * 0.5f, Vec3(0.07f, 0.07f, len), 0, rot);
        };
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            float f = float(sgn);
            bar({xb * f, o.belt, o.cabinFront}, {xr * f, top, o.roofFront});
            bar({xb * f, o.belt, o.cabinRear}, {xr * f, top, o.roofRear});
            bar({xr * f, top, o.roofRear}, {xr * f, top, o.roofFront});
            // A diagonal brace across each side.
            bar({xb * f, o.belt, o.cabinRear}, {xr * f, top, o.roofFront});
        }
        // With four bars on each side, these two cross bars join the sides and bring the cage to
        // ten.
        bar({-xr, top, o.roofFront}, {xr, top, o.roofFront});
        bar({-xr, top, o.roofRear}, {xr, top, o.roofRear});
    }
}

}  // namespace scenes::cars
