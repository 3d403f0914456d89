/*
 * Decides where a course needs pillars and builds them as one mesh. PlanSupports walks the road
 * pieces, the landing and the platforms, proposes a site for each stretch, and keeps those that
 * Clear finds free of the obstacle points sampled from the whole course. BuildSupports then turns
 * the kept sites into columns, footings, cross-heads and ties. The course's splines must already
 * exist under the course transform, since both the sites and the obstacles are measured on them. A
 * blocked site is dropped, not moved, so some stretches may go without a support.
 */
#include "scenes/level/CourseSupports.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"
#include "scenes/level/LowPolyMesh.h"

namespace scenes::level {
namespace {

using namespace engine;
using game::LevelPieceKind;

constexpr float kSpacing = 36;      // metres between supports along a road
constexpr float kHeadDepth = 1.6f;  // the cross-head's height
constexpr float kMinHeight = 5;     // a road this close to the sea stands on nothing

struct PieceShape {
    float width;      // across
    float thickness;  // from the spline down to the underside
};

PieceShape ShapeOf(LevelPieceKind kind) {
    switch (kind) {
        case LevelPieceKind::AsphaltWall:
            return {16, 1};
        case LevelPieceKind::AsphaltSurface:
            return {16, 1.5f};
        case LevelPieceKind::Dot:
            return {13, 0.4f};
        case LevelPieceKind::Gutter:
            return {8, 0.6f};
        case LevelPieceKind::MetalRainbow:
            return {8, 0.6f};
        case LevelPieceKind::Tube:
            return {10, 0.3f};
    }
    // A kind without a case above gets these middling measures.
    return {10, 1};
}

// A point of the course that a column must not pass through.
struct Obstacle {
    // For a road this is a point on its underside, not on the spline.
    Vec3 at;
    float radius;
    // The landing and the props keep -1, so a site on a road piece, whose indices start at 0, does
    // not take them for its own road.
    int spline = -1, piece = -1;
    float along = 0;  // metres along its spline
};

// The horizontal direction of v at unit length. A vector that is nearly vertical has none, so it
// falls back to the x axis instead of dividing by almost zero.
Vec3 Flat(Vec3 v) {
    v.y = 0;
    float len = glm::length(v);
    return len > 1e-4f ? v / len : Vec3(1, 0, 0);
}

// Null when the course has no such child or the child has no Spline; callers skip that spline.
const Spline* SplineNamed(Transform& course, const std::string& name) {
    Transform* t = course.Find(name);
    return t ? t->gameObject().GetComponent<Spline>() : nullptr;
}

std::vector<Obstacle> Obstacles(Transform& course, const game::LevelDefinition& level) {
    std::vector<Obstacle> out;
    for (size_t si = 0; si < level.splines.size(); ++si) {
        const game::LevelSpline& def = level.splines[si];
        const Spline* spline = SplineNamed(course, def.name);
        if (!spline) continue;
        float length = spline->length();
        for (size_t pi = 0; pi < def.pieces.size(); ++pi) {
            const game::LevelPiece& p = def.pieces[pi];
            PieceShape shape = ShapeOf(p.kind);
            // Samples about every 4 metres, with at least two intervals and both ends included. A
            // 30 metre piece gives 30 / 4 = 7 intervals, so 8 points about 4.3 metres apart.
            int n = std::max(2, int(length * float(p.to - p.from) / 4));
            for (int i = 0; i <= n; ++i) {
                double t = p.from + (p.to - p.from) * i / n;
                SplineSample s = spline->Evaluate(t);
                out.push_back({s.position - s.up * shape.thickness, shape.width * 0.5f * s.size,
                               int(si), int(pi), float(t) * length});
            }
        }
    }
    // The 1.5 drop matches the underside given to the landing's pedestal in PlanSupports; keep the
    // two equal.
    if (level.landing)
        out.push_back(
            {level.landing->pose.position - Vec3(0, 1.5f, 0), 8 * level.landing->scale + 1});
    for (const game::LevelProp& p : level.props) {
        // Half the larger horizontal side, with platforms and turbines using their own measures,
        // plus 1 metre of margin at the end. A 4 by 6 prop gets 3 + 1 = 4.
        float r = 0.5f * std::max(p.size.x, p.size.z);
        if (p.kind == game::LevelPropKind::Platform) r = 8.5f * std::max(p.size.x, p.size.z);
        if (p.kind == game::LevelPropKind::Turbine) r = p.size.x;
        out.push_back({p.pose.position, r + 1});
    }
    return out;
}

// True when no column of the site runs through anything below its top.
bool Clear(const SupportSite& site, const std::vector<Obstacle>& obstacles, float along) {
    for (const Obstacle& o : obstacles) {
        // Only points between the foot and 1.5 metres below the top can be in a column's way. With
        // the top at 30 and the bottom at -3, that means heights from -3 up to just under 28.5.
        if (o.at.y >= site.top.y - 1.5f || o.at.y < site.bottom) continue;
        // The exemption ends 25 metres along, so a piece that winds back beneath itself still
        // counts as an obstacle.
        if (o.spline == site.spline && o.piece == site.piece && std::abs(o.along - along) < 25)
            continue;  // the road it holds up
        // Measured in plan, with the column's Vec2 holding x and z. A 16 metre road at size 1 and
        // a column of radius 1.1 need 8 + 1.1 + 1.5 = 10.6 metres between centres.
        for (const SupportColumn& c : site.columns)
            if (glm::distance(c.at, Vec2(o.at.x, o.at.z)) < o.radius + site.columnRadius + 1.5f)
                return false;
    }
    return true;
}

}  // namespace

std::vector<SupportSite> PlanSupports(Transform& course, const game::LevelDefinition& level) {
    std::vector<SupportSite> sites;
    std::vector<Obstacle> obstacles = Obstacles(course, level);
    const float bottom = level.oceanHeight - 3;
    for (size_t si = 0; si < level.splines.size(); ++si) {
        const game::LevelSpline& def = level.splines[si];
        const Spline* spline = SplineNamed(course, def.name);
        // The empty check also protects the front() call below.
        if (!spline || def.points.empty()) continue;
        float lowest = def.points.front().position.y;
        for (const auto& pt : def.points) lowest = std::min(lowest, pt.position.y);
        float length = spline->length();
        for (size_t pi = 0; pi < def.pieces.size(); ++pi) {
            const game::LevelPiece& p = def.pieces[pi];
            PieceShape shape = ShapeOf(p.kind);
            float stretch = length * float(p.to - p.from);
            // Rounds to the nearest count, but gives even a short piece one support. For 100
            // metres, 100 / 36 = 2.78 gives 3, placed at 1/6, 1/2 and 5/6 of the piece: the half
            // step below centres them and keeps them off the joints.
            int n = std::max(1, int(std::round(stretch / kSpacing)));
            for (int i = 0; i < n; ++i) {
                double t = p.from + (p.to - p.from) * (i + 0.5) / n;
                SplineSample s = spline->Evaluate(t);
                // An up.y of 0.6 is a lean of about 53 degrees.
                if (s.up.y < 0.6f) continue;  // banked hard, a loop: nothing stands under it
                SupportSite site;
                site.spline = int(si);
                site.piece = int(pi);
                site.top = s.position - s.up * shape.thickness;
                site.across = glm::normalize(s.right);
                site.up = glm::normalize(s.up);
                // The walled road's walls hang down to its level base: the support meets them
                // there.
                if (p.kind == LevelPieceKind::AsphaltWall) {
                    // Without a base height of its own, the wall is taken to end 3 metres below
                    // the spline's lowest point; min keeps the support from rising above the
                    // road's underside. That base is level, so the head is levelled too.
                    site.top.y = std::min(site.top.y, p.baseHeight.value_or(lowest - 3));
                    site.across = Flat(s.right);
                    site.up = Vec3(0, 1, 0);
                }
                site.bottom = bottom;
                // Tested after the wall adjustment, which may have lowered the top.
                if (site.top.y - level.oceanHeight < kMinHeight) continue;
                site.width = shape.width * s.size * 0.9f;
                // Columns meet the underside of the head, which leans with the road.
                auto column = [&](float offset) {
                    Vec3 under = site.top + site.across * offset - site.up * kHeadDepth;
                    return SupportColumn{Vec2(under.x, under.z), under.y + 0.1f};
                };
                // At size 1, a 16 metre road gives a 14.4 metre head on two columns 4.32 metres
                // either side of the middle; a 13 metre one gives 11.7 and stands on a single
                // column of the default radius.
                if (site.width >= 12) {
                    site.columnRadius = 1.1f;
                    site.columns = {column(-site.width * 0.3f), column(site.width * 0.3f)};
                } else {
                    site.columns = {column(0)};
                }
                if (Clear(site, obstacles, float(t) * length)) sites.push_back(site);
            }
        }
    }
    // The target and the platforms stand on one thick column each.
    auto pedestal = [&](const Vec3& underside, float radius) {
        SupportSite site;
        site.top = underside;
        site.bottom = bottom;
        site.columnRadius = radius;
        site.columns = {{Vec2(underside.x, underside.z), underside.y + 0.1f}};
        // The landing or platform does not block its own pedestal: its obstacle point lies no
        // lower than the underside, and Clear passes over points that high.
        if (site.top.y - level.oceanHeight >= kMinHeight && Clear(site, obstacles, 0))
            sites.push_back(site);
    };
    if (level.landing)
        pedestal(level.landing->pose.position - Vec3(0, 1.5f, 0), 2.2f * level.landing->scale);
    for (const game::LevelProp& p : level.props)
        if (p.kind == game::LevelPropKind::Platform)
            pedestal(p.pose.position - Vec3(0, 1.0f * p.size.y, 0), 1.8f);
    return sites;
}

GameObject* BuildSupports(Transform& course, const game::LevelDefinition& level) {
    const Color concrete(0.80f, 0.78f, 0.74f), head(0.68f, 0.66f, 0.63f);
    const Color wet(0.30f, 0.36f, 0.33f), footing(0.56f, 0.54f, 0.50f);
    LowPolyMesh mesh;
    const float sea = level.oceanHeight;
    for (const SupportSite& site : PlanSupports(course, level)) {
        for (const SupportColumn& c : site.columns) {
            // The column's Vec2 y is world z. The base height stays 0 because the prisms get their
            // bottom and top as absolute heights.
            Vec3 base(c.at.x, 0, c.at.y);
            float colTop = c.top;
            float r = site.columnRadius;
            // Three parts overlap or meet going down: dry concrete, a wet band from 2.5 above the
            // sea to 1 below it, and a wide footing from 1 above the sea to the site's bottom. Dry
            // and wet share the radius r * 1.25 where they meet, so the column shows no step.
            mesh.Prism(base, sea + 2.5f, colTop, r * 1.25f, r, 8, concrete, false, 0.39f);
            mesh.Prism(base, sea - 1, sea + 2.5f, r * 1.3f, r * 1.25f, 8, wet, false, 0.39f);
            mesh.Prism(base, site.bottom, sea + 1.0f, r * 2.3f, r * 2.1f, 6, footing, true);
        }
        // PlanSupports sets a width on road sites only. Pedestals leave it at its default and
        // carry their load without a head.
        if (site.width > 0) {
            Vec3 along = glm::normalize(glm::cross(site.up, site.across));
            // Half a head's depth below the top, so the upper face meets the road's underside and
            // the lower face meets the columns.
            Vec3 centre = site.top - site.up * (kHeadDepth * 0.5f);
            mesh.Box(centre, site.across * (site.width * 0.5f), site.up * (kHeadDepth * 0.5f),
                     along * 1.3f, head);
            // A tie between twin columns halfway down a tall support.
            float height = site.top.y - sea;
            // The tie reaches 0.3 of the width to each side, the same offset as the columns, so it
            // ends on their axes. At a height of 40 it sits 20 above the sea.
            if (site.columns.size() == 2 && height > 25)
                mesh.Box(Vec3(site.top.x, sea + height * 0.5f, site.top.z),
                         site.across * (site.width * 0.3f), Vec3(0, 0.7f, 0), along * 0.7f, head);
        }
    }
    // No site survived, so no object is created and the caller gets null.
    if (mesh.empty()) return nullptr;
    GameObject* o = GameObject::Create("Supports", &course);
    o->AddComponent<MeshFilter>()->mesh = mesh.Finish("Supports");
    auto material = std::make_shared<Material>("Standard");
    material->name = "Supports";
    // The colours were given part by part to the mesh; white leaves them untinted.
    material->SetColor("_Color", Color::White());
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return o;
}

}  // namespace scenes::level
