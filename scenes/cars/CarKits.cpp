/*
 * Decides which extras a car carries and builds them, with its wheel arches and lamps, out of
 * boxes, bars, discs and quads. KitOf picks the Kit, and the caller hands that same Kit to
 * AddArches, AddLamps and AddKit, so flares, lamps and accessories match. Those three append to
 * the assemblers in ModelParts, and the assembler chosen decides the material. Coordinates have
 * the ground at y = 0, the nose at +L and the tail at -L along z, and the left side at negative x.
 * Positions are taken from the Layout, so parts follow the proportions of each car.
 */
#include "scenes/cars/CarKits.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "scenes/cars/CarMeshes.h"

namespace scenes::cars {

using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

namespace {

// The list holds pointers to members, so a table row names just the flags it switches on; flags
// left out keep the defaults of Kit.
Kit Make(std::initializer_list<bool Kit::*> on, const char* wing = "", float flare = 0.03f,
         bool black = false) {
    Kit k;
    for (bool Kit::*f : on) k.*f = true;
    k.wing = wing;
    k.flare = flare;
    k.blackFlares = black;
    return k;
}

// A bar from a to b (posts, frames, pipes).
void Bar(MeshAssembler& m, const Vec3& a, const Vec3& b, float thick) {
    Vec3 d = b - a;
    float len = glm::length(d);
    // Points that coincide give no direction, and the division by len below would fail, so no bar
    // is drawn.
    if (len < 1e-4f) return;
    // The box is modelled along z and turned toward b. The up hint must not be parallel to the
    // bar, so a steep one such as an upright post uses z as up instead of y.
    Quat rot =
        math::LookRotation(d / len, std::abs(d.y) > 0.9f * len ? Vec3(0, 0, 1) : Vec3(0, 1, 0));
    m.Box((a + b) * 0.5f, Vec3(thick, thick, len), 0, rot);
}

// A tyre seen end on: a ring of tread blocks about `axis` with a hub disc facing `face`.
void Spare(ModelParts& p, const Vec3& c, const Vec3& axis, float r, float w) {
    // Builds two directions at right angles to the axle to place the blocks around it. The helper
    // vector switches to x when the axle is nearly vertical, as for a spare lying flat, because
    // the cross product with y would then vanish.
    Vec3 n = glm::normalize(axis);
    Vec3 u = glm::normalize(glm::cross(std::abs(n.y) > 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0), n));
    Vec3 v = glm::cross(n, u);
    // Blocks sit 0.37 r apart along their circle and are 0.42 r long, so neighbours overlap and
    // the ring looks closed. In the radial direction they fill 0.64 r to r.
    const int k = 14;
    for (int i = 0; i < k; ++i) {
        float a = 2 * float(M_PI) * float(i) / float(k);
        Vec3 radial = u * std::cos(a) + v * std::sin(a);
        // Blocks lie along the axle, their thickness along the radius.
        p.trim.Box(c + radial * (r * 0.82f), Vec3(r * 0.42f, r * 0.36f, w), 0,
                   math::LookRotation(n, radial));
    }
    p.chrome.Disc(c + n * (w * 0.5f + 0.005f), n, r * 0.55f, 10);
}

}  // namespace

Kit KitOf(const game::CarEntry& car) {
    using K = Kit;
    // Keyed by the exact catalogue id and built once, on the first call. The row is copied before
    // the adjustments below, so they do not alter the table.
    static const std::map<std::string, Kit> kits = {
        {"Sedan", Make({})},
        {"car_1", Make({&K::roundLights}, "", 0.02f)},
        {"car_2",
         Make({&K::bullBar, &K::snorkel, &K::spareWheel, &K::roundLights}, "", 0.06f, true)},
        {"car_3", Make({&K::roofRack}, "", 0.02f)},
        {"car_4", Make({&K::roofRails})},
        {"car_5", Make({&K::lightBar, &K::engine, &K::roundLights}, "", 0.07f, true)},
        {"car_6", Make({&K::spareWheel, &K::roofRails}, "", 0.05f, true)},
        {"car_7", Make({&K::lightStrip}, "lip")},
        {"car_8", Make({&K::humps, &K::roundLights})},
        {"Camacho", Make({&K::hoodScoop, &K::sidePipes}, "wing", 0.04f)},
        {"car_9", Make({&K::splitter}, "tall")},
        {"car_10", Make({&K::roofScoop, &K::sidePods}, "wing")},
        {"Assyri", Make({&K::louvres, &K::slimLights, &K::lightStrip}, "wing")},
        {"car_11", Make({&K::lightBar, &K::bullBar, &K::stacks}, "", 0.09f, true)},
        {"car_12", Make({&K::fins, &K::sidePods, &K::slimLights}, "wing")},
        {"car_13", Make({&K::blower}, "tall", 0.07f)},
        {"car_14",
         Make({&K::splitter, &K::diffuser, &K::roofScoop, &K::slimLights, &K::lightStrip}, "swan")},
    };
    Kit k;
    if (auto it = kits.find(car.id); it != kits.end()) {
        k = it->second;
    } else {
        // A car of its own: what its body style usually carries.
        const std::string& b = car.look.body;
        // The comma keeps both assignments under the one condition.
        if (b == "pickup" || b == "buggy" || b == "suv") k.blackFlares = true, k.flare = 0.06f;
        if (b == "wedge") k.slimLights = true;
        if (b == "roadster" || b == "hatch") k.roundLights = true;
    }
    // The look entry has the last word on wings. With spoiler set, a kit without a wing gets the
    // plain one and a named wing stays; without it the wing is removed, so a "tall" row ends up
    // bare. A "lip" survives either way.
    if (car.look.spoiler && k.wing.empty()) k.wing = "wing";
    if (!car.look.spoiler && k.wing != "lip") k.wing.clear();
    if (ShapeOf(car.look.body).open) k.mirrors = false;
    return k;
}

// Wheels rest on y = 0, so their centres, and those of the arches, are one radius up.
float ArchCentre(const game::CarEntry& car) {
    return car.look.wheelRadius;
}

// Leaves 0.04 of air around the tyre plus 15 percent of the suspension travel: radius 0.34 and
// travel 0.2 give 0.34 + 0.04 + 0.03 = 0.41.
float ArchRadius(const game::CarEntry& car, const Layout& o) {
    return car.look.wheelRadius + 0.04f + 0.15f * o.travel;
}

void AddArches(ModelParts& p, const game::CarEntry& car, const Layout& o, const Kit& kit) {
    const float cy = ArchCentre(car), R = ArchRadius(car, o), W = o.halfWidth;
    const float t = kit.blackFlares ? 0.1f : 0.06f;
    const int steps = 9;
    MeshAssembler& flare = kit.blackFlares ? p.trim : p.paint;
    // Wheels go front left, front right, rear left, rear right. Each arch is a half circle in nine
    // steps of 20 degrees, from the front of the wheel over the top to its rear.
    for (int wheel = 0; wheel < 4; ++wheel) {
        float f = wheel % 2 == 0 ? -1.0f : 1.0f, zc = wheel < 2 ? o.axle : -o.axle;
        for (int i = 0; i < steps; ++i) {
            float a0 = float(M_PI) * float(i) / float(steps);
            float a1 = float(M_PI) * float(i + 1) / float(steps);
            float am = (a0 + a1) * 0.5f;
            // The arch over the wheel: a lip standing out of the side.
            Vec3 radial(0, std::sin(am), std::cos(am)), tangent(0, std::cos(am), -std::sin(am));
            // The chord is measured at the outer edge of the lip, where the gap between straight
            // pieces would be widest, and 0.01 is added so that they overlap. With R = 0.4 and t =
            // 0.06 a piece is about 0.17 long.
            float chord = 2 * (R + t) * std::sin((a1 - a0) * 0.5f) + 0.01f;
            // With the box width used below, the lip starts 0.02 inside the body side and stands
            // out by exactly kit.flare.
            Vec3 c(f * (W + kit.flare * 0.5f - 0.01f), cy, zc);
            c += radial * (R + t * 0.5f);
            // This drops the well segment of the step as well as the lip. With cy = 0.34, R =
            // 0.41, t = 0.06 and a belt of 0.75, the three steps nearest the top have centres at
            // about 0.75 to 0.78, above the limit of 0.73, and are left out.
            if (c.y > o.belt - 0.02f) continue;  // a low body has no room for it at the top
            flare.Box(c, Vec3(kit.flare + 0.02f, t, chord), 0, math::LookRotation(tangent, radial));
            // The dark well inside it.
            Vec3 p0(0, cy + std::sin(a0) * (R - 0.005f), zc + std::cos(a0) * (R - 0.005f));
            Vec3 p1(0, cy + std::sin(a1) * (R - 0.005f), zc + std::cos(a1) * (R - 0.005f));
            // The well runs from just outside the body side to 0.4 inward, and its normal points
            // back at the wheel, the side it is seen from.
            float xo = f * (W + 0.002f), xi = f * (W - 0.4f);
            p.trim.Quad(Vec3(xi, p0.y, p0.z), Vec3(xo, p0.y, p0.z), Vec3(xo, p1.y, p1.z),
                        Vec3(xi, p1.y, p1.z), -radial);
        }
    }
}

void AddLamps(ModelParts& p, const game::CarEntry& car, const Layout& o, const Kit& kit) {
    const game::CarLook& l = car.look;
    float L = o.halfLength, W = o.halfWidth;
    float headY = o.noseTop - 0.08f, tailY = o.tailTop - 0.09f;
    // Lamps are 17 percent of the car's width up to a cap: 1.8 gives 0.306, while 2.2 would give
    // 0.374 and is held at 0.36.
    float lw = std::min(0.36f, l.width * 0.17f);
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        float f = float(sgn);
        float x = f * (W - lw * 0.5f - 0.07f);
        // Round lamps win if a kit has both round and slim set. The last argument of the lights
        // calls is the material slot, 0 for head and 1 for tail, and must match the order in
        // BuildCarModel.
        if (kit.roundLights) {
            // The radius is limited to 30 percent of the nose height so that the lamp fits a low
            // front; the chrome disc behind is 0.025 larger and shows as a ring.
            float r = std::min(0.1f, (o.noseTop - o.clearance) * 0.3f);
            p.chrome.Disc(Vec3(x, headY - 0.01f, L + 0.012f), Vec3(0, 0, 1), r + 0.025f, 12);
            p.lights.Disc(Vec3(x, headY - 0.01f, L + 0.02f), Vec3(0, 0, 1), r, 12, 0);
        } else if (kit.slimLights) {
            p.lights.Box(Vec3(x, headY + 0.01f, L + 0.005f), Vec3(lw * 1.25f, 0.045f, 0.04f), 0);
        } else {
            p.trim.Box(Vec3(x, headY, L + 0.004f), Vec3(lw + 0.04f, 0.12f, 0.03f), 0);
            p.lights.Box(Vec3(x, headY, L + 0.012f), Vec3(lw, 0.085f, 0.03f), 0);
        }
        if (!kit.lightStrip) {
            p.lights.Box(Vec3(x, tailY, -L - 0.01f), Vec3(lw, 0.08f, 0.04f), 1);
            // The amber corner of the tail lamp.
            p.chrome.Box(Vec3(f * (W - 0.05f), tailY, -L - 0.005f), Vec3(0.06f, 0.08f, 0.03f), 0);
        }
    }
    // One strip replaces the pair of tail lamps and ends 0.08 short of each side.
    if (kit.lightStrip)
        p.lights.Box(Vec3(0, tailY + 0.02f, -L - 0.01f), Vec3(2 * W - 0.16f, 0.06f, 0.04f), 1);
}

void AddKit(ModelParts& p, const game::CarEntry& car, const Layout& o, const Kit& kit) {
    const game::CarLook& l = car.look;
    Shape s = ShapeOf(car);
    const float L = o.halfLength, W = o.halfWidth, belt = o.belt, roof = o.roof;
    const float hoodZ = (o.cabinFront + L - s.hood * l.length) * 0.5f;
    // Half the roof's width, narrower than the body by the tumble factor; roof fittings are placed
    // from it so that they stay over the roof.
    const float halfRoof = W * s.tumble;
    if (kit.bullBar) {
        float z = L + 0.2f, top = o.noseTop + 0.14f, low = o.clearance + 0.05f;
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            float x = float(sgn) * W * 0.42f;
            Bar(p.chrome, Vec3(x, low, z), Vec3(x, top, z), 0.07f);
            // A strut runs back to the nose so that the upright, standing 0.2 ahead of it, does
            // not float.
            Bar(p.chrome, Vec3(x, low + 0.08f, z), Vec3(x, low + 0.08f, L), 0.06f);
        }
        Bar(p.chrome, Vec3(-W * 0.46f, top, z), Vec3(W * 0.46f, top, z), 0.07f);
        Bar(p.chrome, Vec3(-W * 0.42f, (top + low) * 0.5f, z),
            Vec3(W * 0.42f, (top + low) * 0.5f, z), 0.05f);
    }
    if (kit.lightBar) {
        // On a closed car the bar is raised another 0.06 and gets the two short posts below; on an
        // open one it sits directly at roof height without them.
        float y = (s.open ? roof : roof + 0.06f) + 0.05f,
              z = s.open ? o.roofFront : o.roofFront - 0.1f;
        float half = halfRoof * 0.9f;
        p.trim.Box(Vec3(0, y, z), Vec3(2 * half, 0.09f, 0.1f), 0);
        for (int i = 0; i < 4; ++i) {
            // Centres each lamp in its quarter of the bar: with half = 0.6 they are at -0.45,
            // -0.15, 0.15 and 0.45.
            float x = -half + (float(i) + 0.5f) * half * 0.5f;
            p.lights.Disc(Vec3(x, y, z + 0.055f), Vec3(0, 0, 1), 0.045f, 8, 0);
        }
        if (!s.open)
            for (int sgn = -1; sgn <= 1; sgn += 2)
                Bar(p.trim, Vec3(float(sgn) * half * 0.8f, roof, z),
                    Vec3(float(sgn) * half * 0.8f, y, z), 0.04f);
    }
    if (kit.roofRack || kit.roofRails) {
        float y = roof + 0.07f, z0 = o.roofRear + 0.05f, z1 = o.roofFront - 0.05f;
        float x = halfRoof * 0.85f;
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            float f = float(sgn);
            Bar(p.trim, Vec3(f * x, y, z0), Vec3(f * x, y, z1), 0.045f);
            Bar(p.trim, Vec3(f * x, roof, z0 + 0.05f), Vec3(f * x, y, z0 + 0.05f), 0.04f);
            Bar(p.trim, Vec3(f * x, roof, z1 - 0.05f), Vec3(f * x, y, z1 - 0.05f), 0.04f);
        }
        if (kit.roofRack)
            for (int i = 0; i < 4; ++i) {
                // Dividing by 3 puts the first and last of the four cross bars right at the ends
                // of the rails.
                float z = z0 + (z1 - z0) * float(i) / 3.0f;
                Bar(p.trim, Vec3(-x, y + 0.03f, z), Vec3(x, y + 0.03f, z), 0.04f);
            }
    }
    if (kit.spareWheel) {
        float r = l.wheelRadius * 0.9f;
        // With a load bed the spare lies flat, midway between tail and cabin. Otherwise it stands
        // upright behind the tail with its hub facing back and a gap of 0.02.
        if (s.bed)
            Spare(p, Vec3(0, belt + 0.05f, (-L + o.cabinRear) * 0.5f), Vec3(0, 1, 0), r,
                  l.wheelWidth);
        else
            Spare(
                p,
                Vec3(0, (o.clearance + o.tailTop) * 0.5f + 0.1f, -L - l.wheelWidth * 0.5f - 0.02f),
                Vec3(0, 0, -1), r, l.wheelWidth);
    }
    if (kit.hoodScoop) {
        p.paint.Box(Vec3(0, belt + 0.05f, hoodZ), Vec3(W * 0.6f, 0.12f, l.length * 0.16f), 0);
        // The dark opening sits on the front face of the scoop: 0.08 of the length is half of the
        // scoop's 0.16.
        p.trim.Box(Vec3(0, belt + 0.06f, hoodZ + l.length * 0.08f + 0.005f),
                   Vec3(W * 0.5f, 0.07f, 0.02f), 0);
    }
    if (kit.blower) {
        float z = hoodZ + 0.1f;
        p.chrome.Box(Vec3(0, belt + 0.12f, z), Vec3(0.46f, 0.26f, 0.55f), 0);
        // The two blocks meet exactly at belt + 0.25, so a change to the height of one has to be
        // followed by the other.
        p.trim.Box(Vec3(0, belt + 0.33f, z + 0.05f), Vec3(0.5f, 0.16f, 0.38f), 0);
        p.trim.Box(Vec3(0, belt + 0.33f, z + 0.25f), Vec3(0.42f, 0.1f, 0.02f), 0);
        for (int sgn = -1; sgn <= 1; sgn += 2)
            p.chrome.Disc(Vec3(float(sgn) * 0.12f, belt + 0.12f, z + 0.28f), Vec3(0, 0, 1), 0.08f,
                          10);
    }
    // The 45 degree turn sets the square section on its edge. Half its diagonal is about 0.07, the
    // same as the offset from the side, so the pipe just touches the body.
    if (kit.sidePipes)
        for (int sgn = -1; sgn <= 1; sgn += 2)
            p.chrome.Box(Vec3(float(sgn) * (W + 0.07f), o.clearance + 0.09f, -0.1f),
                         Vec3(0.1f, 0.1f, l.length * 0.42f), 0, math::Euler(0, 0, 45));
    if (kit.stacks)
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            float x = float(sgn) * W * 0.72f, z = o.cabinRear - 0.1f;
            Bar(p.chrome, Vec3(x, belt - 0.1f, z), Vec3(x, roof + 0.35f, z), 0.1f);
        }
    if (kit.splitter)
        p.trim.Box(Vec3(0, o.clearance + 0.015f, L + 0.06f), Vec3(2 * W * 1.01f, 0.03f, 0.28f), 0);
    if (kit.diffuser)
        for (int i = -2; i <= 2; ++i)
            p.trim.Box(Vec3(float(i) * W * 0.3f, o.clearance + 0.07f, -L + 0.12f),
                       Vec3(0.03f, 0.14f, 0.38f), 0);
    if (kit.louvres) {
        Vec3 a(0, belt, o.cabinRear), b(0, roof, o.roofRear);
        Vec3 d = glm::normalize(b - a);
        // Slats sit at one sixth to five sixths of the slope between belt and roof, leaving both
        // ends free.
        for (int i = 1; i <= 5; ++i) {
            Vec3 c = a + (b - a) * (float(i) / 6.0f) + Vec3(0, 0.03f, -0.03f);
            p.trim.Box(c, Vec3(2 * halfRoof * 0.95f, 0.025f, 0.08f), 0,
                       math::LookRotation(d, Vec3(0, 1, 0)));
        }
    }
    if (kit.fins)
        for (int sgn = -1; sgn <= 1; sgn += 2)
            p.paint.Box(Vec3(float(sgn) * W * 0.72f, o.tailTop + 0.13f, -L + 0.5f),
                        Vec3(0.05f, 0.28f, 0.8f), 0, math::Euler(-8, 0, 0));
    if (kit.sidePods)
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            float f = float(sgn), z = o.cabinRear + 0.15f;
            p.paint.Box(Vec3(f * (W + 0.02f), belt - 0.16f, z), Vec3(0.12f, 0.24f, 0.7f), 0);
            p.trim.Box(Vec3(f * (W + 0.03f), belt - 0.16f, z + 0.36f), Vec3(0.1f, 0.18f, 0.02f), 0);
        }
    if (kit.roofScoop) {
        float z = o.roofFront - 0.3f;
        p.paint.Box(Vec3(0, roof + 0.06f, z), Vec3(0.34f, 0.12f, 0.5f), 0);
        p.trim.Box(Vec3(0, roof + 0.07f, z + 0.255f), Vec3(0.28f, 0.08f, 0.02f), 0);
    }
    if (kit.humps)
        for (int sgn = -1; sgn <= 1; sgn += 2)
            p.paint.Box(Vec3(float(sgn) * W * 0.42f, belt + 0.1f, o.cabinRear - 0.25f),
                        Vec3(0.44f, 0.18f, 0.6f), 0, math::Euler(-10, 0, 0));
    if (kit.engine) {
        float z = -L + 0.55f;
        p.trim.Box(Vec3(0, belt + 0.12f, z), Vec3(0.7f, 0.34f, 0.55f), 0);
        // The pipes start inside the engine block, so no gap shows, and rise to a point just
        // behind the tail.
        for (int sgn = -1; sgn <= 1; sgn += 2)
            Bar(p.chrome, Vec3(float(sgn) * 0.2f, belt + 0.2f, z - 0.2f),
                Vec3(float(sgn) * 0.25f, belt + 0.45f, -L - 0.05f), 0.07f);
    }
    // Fitted on the right side alone, unlike the mirrored parts above.
    if (kit.snorkel) {
        float x = W + 0.06f, z = o.cabinFront - 0.06f;
        Bar(p.trim, Vec3(x, belt - 0.2f, z), Vec3(x, roof + 0.05f, z - 0.1f), 0.1f);
        p.trim.Box(Vec3(x - 0.04f, roof + 0.08f, z - 0.06f), Vec3(0.12f, 0.12f, 0.18f), 0);
    }
    if (!kit.wing.empty()) {
        float z = -L + 0.2f, y = o.tailTop + 0.3f, span = l.width * 0.94f;
        if (kit.wing == "lip") {
            p.paint.Box(Vec3(0, o.tailTop + 0.03f, -L + 0.1f), Vec3(2 * W * 0.9f, 0.05f, 0.18f), 0,
                        math::Euler(-18, 0, 0));
        } else if (kit.wing == "swan") {
            y = o.tailTop + 0.42f;
            p.trim.Box(Vec3(0, y, z - 0.05f), Vec3(span, 0.05f, 0.4f), 0, math::Euler(-10, 0, 0));
            for (int sgn = -1; sgn <= 1; sgn += 2) {
                float x = float(sgn) * W * 0.4f;
                // The posts rise past the wing and hook over to hold it from above.
                Bar(p.trim, Vec3(x, o.tailTop - 0.02f, z + 0.35f), Vec3(x, y + 0.12f, z + 0.05f),
                    0.05f);
                // The hook comes down from 0.12 above the wing and ends within its upper half, so
                // post and wing join.
                Bar(p.trim, Vec3(x, y + 0.12f, z + 0.05f), Vec3(x, y + 0.02f, z - 0.05f), 0.05f);
                p.trim.Box(Vec3(float(sgn) * span * 0.5f, y, z - 0.05f), Vec3(0.03f, 0.2f, 0.46f),
                           0);
            }
        } else {
            // Any wing name other than "lip" and "swan" lands here and is drawn as the plain wing
            // unless it is "tall", which is higher and deeper and has larger, painted end plates.
            bool tall = kit.wing == "tall";
            if (tall) y = o.tailTop + 0.46f;
            p.trim.Box(Vec3(0, y, z), Vec3(span, 0.045f, tall ? 0.38f : 0.32f), 0,
                       math::Euler(-8, 0, 0));
            for (int sgn = -1; sgn <= 1; sgn += 2) {
                float x = float(sgn) * W * 0.6f;
                // Posts start 0.02 below the tail surface so that their feet are buried in it.
                Bar(p.trim, Vec3(x, o.tailTop - 0.02f, z + 0.05f), Vec3(x, y, z), 0.05f);
                MeshAssembler& plate = tall ? p.paint : p.trim;
                plate.Box(Vec3(float(sgn) * span * 0.5f, y + 0.04f, z),
                          Vec3(0.03f, tall ? 0.26f : 0.16f, 0.4f), 0);
            }
        }
    }
}

}  // namespace scenes::cars
