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

void Sound(const char* path, float v, float p) {
    host::Engine::Current().Sound().PlaySE(path, v, 0, p, false, false);
}

void ToLayer(host::Node* node, int layer) {
    host::SetLayerRecursively(node, layer);
}
void NoTap(host::Node* node) {
    ToLayer(node, host::kNoTapLayer);
}
