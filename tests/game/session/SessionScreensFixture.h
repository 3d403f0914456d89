#pragma once
// The service fakes, a fresh profile, and the two game scenes registered as empty scenes so
// that screens can load them; `Loaded()` tells which scene a load request went to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/services/ServicesFixture.h"

namespace game::testing {

class SessionScreensTest : public ServicesTest {
  protected:
    SessionScreensTest() {
        UserData::current = std::make_unique<UserData>();
        UserData::isLoaded = true;
        auto& scenes = h.engine().scenes();
        scenes.Register(0, "menu", [this] { ++menuLoads; });
        scenes.Register(1, "play", [this] { ++playLoads; });
        h.engine().System<engine::UiSystem>().screenSizeOverride = {1280, 720};
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }

    UserData& profile() { return *UserData::current; }

    engine::RectTransform* Element(const std::string& name, engine::GameObject* parent = nullptr,
                                   engine::Vec2 at = {0, 0}) {
        auto* o = engine::GameObject::Create(name, &(parent ? parent : canvas)->transform());
        auto* r = o->AddComponent<engine::RectTransform>();
        r->anchoredPosition = at;
        return r;
    }
    engine::CanvasGroup* Group(engine::RectTransform* r) {
        return r->gameObject().AddComponent<engine::CanvasGroup>();
    }
    engine::Text* Label(const std::string& name, engine::GameObject* parent = nullptr) {
        return Element(name, parent)->gameObject().AddComponent<engine::Text>();
    }

    // Runs frames until the pending scene load (if any) has happened.
    void Settle() { h.Frames(3); }

    // Any analytics event carrying `text` as a parameter value.
    bool Reported(const std::string& text) const {
        for (const auto& e : fakes.analytics->events)
            for (const auto& p : e.parameters)
                if (auto* s = std::get_if<std::string>(&p.value); s && *s == text) return true;
        return false;
    }

    engine::GameObject* canvas = nullptr;
    int menuLoads = 0;
    int playLoads = 0;
};

}  // namespace game::testing
