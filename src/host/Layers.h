#pragma once

namespace host {

class Node;

// Tap layers: 0 and 8 are hit by taps, 2 is not.
constexpr int kDefaultLayer = 0;
constexpr int kNoTapLayer = 2;
constexpr int kTapLayer = 8;
constexpr int kTapMask = (1 << kDefaultLayer) | (1 << kTapLayer);  // 257

// Sets the node's own layer, then each child's in child order (depth first, parent first).
void SetLayerRecursively(Node* node, int layer);

}  // namespace host
