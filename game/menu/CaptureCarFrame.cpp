/*
 * Takes pictures in two stages: the camera renders into one texture, which is then drawn through a
 * material into a second one, and that second one is read back and written as a PNG. Awake sets up
 * the textures and switches the camera's object off, so Capture has to ask for each render itself.
 * Key presses in Update lead to Capture either directly or through a coroutine that steps through
 * the garage's cars.
 */
#include "game/menu/CaptureCarFrame.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "game/menu/CarUIFrame.h"
#include "game/menu/GarageController.h"
#include "game/menu/ThumbnailCache.h"

namespace game {

using engine::KeyCode;
using engine::RenderTexture;

void CaptureCarFrame::Awake() {
    if (camera) {
        // Textures assigned beforehand are kept; width and height apply just to those made here.
        if (!renderTexture) renderTexture = std::make_shared<RenderTexture>(width, height);
        if (!finalTexture) finalTexture = std::make_shared<RenderTexture>(width, height, false);
        camera->targetTexture = renderTexture.get();
        camera->gameObject().SetActive(false);  // renders on request only
    }
}

void CaptureCarFrame::OnDestroy() {
    // The camera holds a plain pointer to the texture, so it has to let go before the texture is
    // released.
    if (camera) camera->targetTexture = nullptr;
    if (renderTexture) renderTexture->Release();
    if (finalTexture) finalTexture->Release();
}

void CaptureCarFrame::Update() {
    if (engine::Input::GetKeyDown(KeyCode::Space)) StartCoroutine(CarSweep());
    if (engine::Input::GetKeyDown(KeyCode::A)) {
        Capture("Track_" + std::to_string(trackID));
        trackID += 1;
    }
}

engine::Routine CaptureCarFrame::CarSweep() {
    for (int id = 0; garageController && id < int(garageController->arPrefabCar.size()); ++id) {
        garageController->ShowSelectedCar(id);
        // Gives the newly shown car 0.2 s before its picture is taken. The controller may be gone
        // after the wait, hence the second check.
        co_await engine::WaitForSeconds(0.2f);
        if (!garageController) co_return;
        std::string tileName = garageController->currentCarSelected
                                   ? garageController->currentCarSelected->gameObject().name
                                   : "";
        // The index in front keeps the files apart when two cars share a name, or when no car is
        // selected and the name is empty.
        Capture(std::to_string(id) + "_" + tileName);
    }
}

void CaptureCarFrame::Capture(const std::string& fileName) {
    if (!camera || !renderTexture || !finalTexture) return;
    camera->Render();
    RenderTexture* previous = RenderTexture::active;
    RenderTexture::active = finalTexture.get();
    // Clears the target to transparent first, so that nothing of the previous picture is left
    // where the material blends or skips pixels. The active texture is put back straight after.
    engine::Graphics::Clear(true, true, engine::Color::Clear());
    RenderTexture::active = previous;
    engine::Graphics::Blit(*renderTexture, finalTexture.get(), blitMaterial.get());
    SaveTexture(*finalTexture, fileName);
}

std::string CaptureCarFrame::PathFor(const std::string& fileName) {
    return ThumbnailCache::Folder("capture") + "/" + ThumbnailCache::SanitiseId(fileName) + ".png";
}

void CaptureCarFrame::SaveTexture(RenderTexture& rt, const std::string& fileName) {
    engine::Texture picture(rt.width(), rt.height());
    picture.mipmaps = false;
    // ReadPixels reads from the active render texture, so `rt` has to be made active before the
    // call.
    RenderTexture::active = &rt;
    engine::Graphics::ReadPixels(picture, engine::Rect(0, 0, float(rt.width()), float(rt.height())),
                                 0, 0);
    picture.Apply();
    std::string path = PathFor(fileName);
    if (picture.SavePng(path)) engine::Log::Info("Captured " + path);
}

}  // namespace game
