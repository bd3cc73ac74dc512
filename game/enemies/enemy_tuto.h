#pragma once
// EnemyTuto: watches the enemy on its object and fires a designer-bound event once, at the first
// frame its life is at or below zero (also when status damage took it there without a kill).

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <functional>

namespace rezo {

class Enemy;

class EnemyTuto : public Behaviour {
public:
    std::function<void()> deathEvent;  // designer-bound

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Enemy> enemy;
    bool isActive = true;
};

}  // namespace rezo
