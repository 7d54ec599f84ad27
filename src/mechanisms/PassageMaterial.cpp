/*
 * Swaps whole material lists by passing the one for the new state from the enable and disable
 * callbacks to a shared Apply.
 */
#include "mechanisms/PassageMaterial.h"

#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Renderables.h"

HOST_REGISTER_COMPONENT(PassageMaterial);

void PassageMaterial::Describe(host::Fields& f) {
    f("meshRenderer", meshRenderer);
    f("normal", normal);
    f("otp", otp);
}

void PassageMaterial::OnEnable() {
    Apply(otp);
}
void PassageMaterial::OnDisable() {
    Apply(normal);
}

void PassageMaterial::Apply(const std::vector<host::Material*>& materials) {
    // Entries from index 2 on keep their materials; shorter lists and null entries are accepted.
    for (size_t i = 0; i < meshRenderer.size() && i < 2; ++i)
        if (meshRenderer[i]) meshRenderer[i]->materials = materials;
}
