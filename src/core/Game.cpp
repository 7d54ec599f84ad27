/*
 * Thin forwarding functions: each passes its arguments on to the shared save record, the current
 * engine's sound manager or the layer helper, and keeps no state of its own.
 */
#include "core/Game.h"

#include "core/SaveData.h"
#include "host/Engine.h"
#include "host/Layers.h"
#include "host/SoundManager.h"

SaveData& S() {
    return SaveData::Instance();
}
void Save() {
    S().Save();
}

void Sound(std::string_view path, float v, float p) {
    host::Engine::Current().Sound().PlaySE(std::string(path), v, 0, p, false, false);
}
void Sound(const SoundEffect& effect) {
    Sound(effect.path, effect.volume, effect.pitch);
}

void ToLayer(host::Node* node, int layer) {
    host::SetLayerRecursively(node, layer);
}
void PutOutOfPlay(host::Node* node) {
    ToLayer(node, host::kNoTapLayer);
}
