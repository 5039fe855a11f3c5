/*
 * Lists the player record's fields for dumps, each under the name of its member. The list is
 * written by hand, so a field added to the class stays out of the dumps until it gets a line here.
 */
#include "game/core/ZamPlayer.h"

namespace game {

void ZamPlayer::describe(engine::Fields<ZamPlayer>& f) {
    // There are twenty briefing flags, as many as EnumZamScene has maps and in the same order.
    // Their names differ from the map names (Bonus1 goes with BonusScene1InfoDialogShown), so a
    // flag cannot be looked up by its map's name.
    f("TrainingCampInfoDialogShown", &ZamPlayer::TrainingCampInfoDialogShown);
    f("Scene1InfoDialogShown", &ZamPlayer::Scene1InfoDialogShown);
    f("Scene2InfoDialogShown", &ZamPlayer::Scene2InfoDialogShown);
    f("Scene3InfoDialogShown", &ZamPlayer::Scene3InfoDialogShown);
    f("BonusScene1InfoDialogShown", &ZamPlayer::BonusScene1InfoDialogShown);
    f("BonusScene2InfoDialogShown", &ZamPlayer::BonusScene2InfoDialogShown);
    f("BonusScene3InfoDialogShown", &ZamPlayer::BonusScene3InfoDialogShown);
    f("BonusScene4InfoDialogShown", &ZamPlayer::BonusScene4InfoDialogShown);
    f("BonusScene5InfoDialogShown", &ZamPlayer::BonusScene5InfoDialogShown);
    f("BonusScene6InfoDialogShown", &ZamPlayer::BonusScene6InfoDialogShown);
    f("BonusScene7InfoDialogShown", &ZamPlayer::BonusScene7InfoDialogShown);
    f("BonusScene8InfoDialogShown", &ZamPlayer::BonusScene8InfoDialogShown);
    f("JuntusrantaScene1InfoDialogShown", &ZamPlayer::JuntusrantaScene1InfoDialogShown);
    f("JuntusrantaScene2InfoDialogShown", &ZamPlayer::JuntusrantaScene2InfoDialogShown);
    f("JuntusrantaScene3InfoDialogShown", &ZamPlayer::JuntusrantaScene3InfoDialogShown);
    f("JuntusrantaScene4InfoDialogShown", &ZamPlayer::JuntusrantaScene4InfoDialogShown);
    f("JuntusrantaScene5InfoDialogShown", &ZamPlayer::JuntusrantaScene5InfoDialogShown);
    f("JuntusrantaScene6InfoDialogShown", &ZamPlayer::JuntusrantaScene6InfoDialogShown);
    f("JuntusrantaScene7InfoDialogShown", &ZamPlayer::JuntusrantaScene7InfoDialogShown);
    f("JuntusrantaScene8InfoDialogShown", &ZamPlayer::JuntusrantaScene8InfoDialogShown);
    f("CurrentWeapon", &ZamPlayer::CurrentWeapon);
    f("WeaponTemperature", &ZamPlayer::WeaponTemperature);
    f("GrenadeCount", &ZamPlayer::GrenadeCount);
    f("MagazineCount", &ZamPlayer::MagazineCount);
    // Starts at 5, a full Rifle magazine; MySingleton::StartUp() sets it again from CurrentWeapon,
    // so the two fields must be kept in step when the weapon changes.
    f("BulletCount", &ZamPlayer::BulletCount);
    f("Health", &ZamPlayer::Health);
    f("CurrentScore", &ZamPlayer::CurrentScore);
    f("CurrentScene", &ZamPlayer::CurrentScene);
    f("DeathReason", &ZamPlayer::DeathReason);
    f("SceneDayMode", &ZamPlayer::SceneDayMode);
    f("SceneWeather", &ZamPlayer::SceneWeather);
}

}  // namespace game
