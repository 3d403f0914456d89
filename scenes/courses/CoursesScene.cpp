// The course gallery: one of each course piece along a curved spline, from the start platform
// to the target platform, lit and seen from above.
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "game/course/MPCAnimateColor.h"
#include "game/course/MaterialColorControl.h"
#include "scenes/Scenes.h"
#include "scenes/courses/CourseLook.h"
#include "scenes/courses/CoursePieces.h"

namespace scenes {
namespace {

using namespace engine;
using namespace scenes::courses;

Spline* BuildCurve() {
    auto* spline = GameObject::Create("Course")->AddComponent<Spline>();
    // An S across the view, rising and falling a little.
    std::vector<SplinePoint> points;
    const Vec3 path[] = {{-150, 12, -40}, {-105, 16, 10}, {-55, 12, 45}, {0, 8, 30},
                         {45, 12, -15},   {95, 16, -40},  {140, 14, -5}, {165, 12, 45}};
    for (const Vec3& p : path) points.push_back({p, math::Up, 1, Color::White()});
    spline->SetPoints(std::move(points));
    return spline;
}

void BuildPlatforms(const Spline& curve) {
    Transform& course = curve.transform();
    // The start platform just before the road, its arrows pointing along it.
    SplineSample start = curve.Evaluate(0);
    GameObject* platform = MetalPlatform(&course);
    // Shown twice their size so they read from the gallery's distance.
    platform->transform().SetLocalScale(Vec3(2));
    platform->transform().SetLocalPosition(start.position - start.forward * 12.0f);
    platform->transform().SetLocalRotation(math::LookRotation(start.forward));
    const Color arrowB[] = {Color(1, 0.3f, 0.2f), Color(1, 0.85f, 0.2f)};
    for (int i = 0; i < 2; ++i) {
        GameObject* arrow = Arrow(&platform->transform(), Color(0.1f, 0.1f, 0.1f), arrowB[i]);
        arrow->transform().SetLocalPosition(Vec3(i == 0 ? -2.5f : 2.5f, 0.01f, 0));
    }
    // The first arrow's colour B cycles through a palette.
    auto* animated =
        platform->transform().GetChild(0)->gameObject().AddComponent<game::MPCAnimateColor>();
    animated->property = "_ColorB";
    animated->duration = 0.6f;
    animated->meshRenderer = animated->GetComponent<MeshRenderer>();
    animated->colors = {Color(1, 0.3f, 0.2f), Color(1, 0.85f, 0.2f), Color(0.3f, 0.8f, 1)};

    SplineSample end = curve.Evaluate(1);
    GameObject* target = TargetPlatform(&course);
    target->transform().SetLocalScale(Vec3(2));
    target->transform().SetLocalPosition(end.position + end.forward * 17.0f);

    // Corner posts of the start platform share one colour.
    auto* posts = GameObject::Create("Posts", &platform->transform())
                      ->AddComponent<game::MaterialColorControl>();
    for (float x : {-5.5f, 5.5f})
        for (float z : {-5.5f, 5.5f}) {
            GameObject* post =
                CreatePrimitive(PrimitiveType::Cube, &posts->transform(), Look().marker);
            post->transform().SetLocalPosition(Vec3(x, 0.75f, z));
            post->transform().SetLocalScale(Vec3(0.6f, 1.5f, 0.6f));
            posts->renderers.push_back(post->GetComponent<MeshRenderer>());
        }
    posts->color = Color(0.2f, 0.9f, 0.4f);
    posts->OnValidate();
}

void BuildCoursesScene() {
    RenderSettings::Reset();
    RenderSettings::skybox = CreateSkyMaterial(0);

    Spline* curve = BuildCurve();
    Transform& course = curve->transform();
    AsphaltWallRoad(course, {0.0, 0.2}, 14, 0);
    AsphaltSurfaceRoad(course, {0.21, 0.34}, 12);
    DotRoad(course, {0.35, 0.48}, 12);
    GutterRoad(course, {0.49, 0.62}, 10);
    MetalRainbowRoad(course, {0.63, 0.8}, 12);
    TubeWithRings(course, {0.81, 1.0}, 9, 6);
    BuildPlatforms(*curve);

    // The ground the walls stand on.
    GameObject* ground = CreatePrimitive(PrimitiveType::Plane);
    ground->transform().SetPosition(Vec3(0, 0, 0));
    ground->transform().SetLocalScale(Vec3(200, 1, 200));
    auto groundLook = std::make_shared<Material>("Standard");
    groundLook->SetColor("_Color", Color(0.35f, 0.5f, 0.3f));
    ground->GetComponent<MeshRenderer>()->SetSharedMaterial(groundLook);

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 1.1f;
    sun->transform().SetRotation(math::Euler(55, 25, 0));

    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<Camera>();
    camera->farClipPlane = 2000;
    // Low enough to see the pieces from the side, with the sky above the course.
    eye->transform().SetPosition(Vec3(-4, 105, -200));
    eye->transform().LookAt(Vec3(-4, 0, 40));
}

}  // namespace

void RegisterCoursesScene(SceneManager& scenes) {
    scenes.Register(kCoursesScene, "courses", BuildCoursesScene);
}

}  // namespace scenes
