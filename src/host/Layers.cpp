/*
 * Writes one layer over a whole subtree by recursion; a null node is ignored.
 */
#include "host/Layers.h"

#include "host/Node.h"

namespace host {

void SetLayerRecursively(Node* node, int layer) {
    if (!node) return;
    node->layer = layer;
    for (size_t i = 0; i < node->ChildCount(); ++i) SetLayerRecursively(node->ChildAt(i), layer);
}

}  // namespace host
