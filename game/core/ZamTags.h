/*
 * Spells the scene tags in one place, so that a mistyped name fails to compile instead of matching
 * no object. The constants are plain C strings: compare their text, not their pointers.
 */
#pragma once

namespace game {

// The tags that scene objects carry and contact handlers dispatch on. Each
// constant's name is its text; tags compare exactly, letter case included.
class ZamTags {
public:
    // Player and Friend are spelled like the layers in ZamLayers, but the enemy soldiers' tag is
    // EnemySoldier while their layer is Enemy.
    static constexpr const char* Player = "Player";
    static constexpr const char* Friend = "Friend";
    static constexpr const char* EnemySoldier = "EnemySoldier";
    static constexpr const char* General = "General";
    static constexpr const char* EnemySpy = "EnemySpy";
    static constexpr const char* CannonShooter = "CannonShooter";
    static constexpr const char* NearNPACollider = "NearNPACollider";
    static constexpr const char* Bullet = "Bullet";
    // The spelling has to match the tag in the scenes, so it cannot be corrected here alone.
    static constexpr const char* MolotowCocktail = "MolotowCocktail";
    static constexpr const char* Magazine = "Magazine";
    static constexpr const char* RedCrossParcel = "RedCrossParcel";
    static constexpr const char* GrenadeBox = "GrenadeBox";
    static constexpr const char* Tank = "Tank";
    static constexpr const char* TankAmmoExplosion = "TankAmmoExplosion";
    static constexpr const char* Cannon = "Cannon";
    static constexpr const char* CannonAmmoExplosion = "CannonAmmoExplosion";
    static constexpr const char* MachineGun = "MachineGun";
    static constexpr const char* House = "House";
    static constexpr const char* Plane = "Plane";
    // NightManager searches for Tree and Stone to tint them, and turns the stones at random.
    static constexpr const char* Tree = "Tree";
    static constexpr const char* Stone = "Stone";
};

}  // namespace game
