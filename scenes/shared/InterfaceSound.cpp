/*
 * Creates an object with the one-shot interface player and an AudioSource, links the two and gives
 * the player its clips; every call makes another object, while the clips come from static locals.
 */
#include "scenes/shared/InterfaceSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/ui/OneShotUIAudioHandler.h"

namespace scenes::shared {

void BuildInterfaceSound() {
    engine::GameObject* o = engine::GameObject::Create("OneShotUIAudioHandler");
    auto* player = o->AddComponent<game::OneShotUIAudioHandler>();
    auto* source = o->AddComponent<engine::AudioSource>();
    source->group = engine::AudioGroup::Interface;
    player->audioSource = source;
    // Made once and shared: every scene load asks for them.
    static const engine::AudioClipPtr click = engine::AudioClip::Click();
    static const engine::AudioClipPtr chime = engine::AudioClip::Chime();
    player->audioClipButtonClick = click;
    player->audioClipPopupShop = chime;
}

}  // namespace scenes::shared
