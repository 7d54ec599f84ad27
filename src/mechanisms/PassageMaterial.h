#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Renderables.h"

// Gives two renderers the materials `otp` while its node is active and `normal` while it is not.
class PassageMaterial : public host::Component {
    HOST_COMPONENT(PassageMaterial)
  public:
    std::vector<host::MeshRenderer*> meshRenderer;
    std::vector<host::Material*> normal;
    std::vector<host::Material*> otp;

    void Describe(host::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Apply(const std::vector<host::Material*>& materials);
};
