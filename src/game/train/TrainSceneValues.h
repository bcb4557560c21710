// The train's values as the level scene sets them (data/scene.json, "train"):
// where it drives, where enemies aim, where its bar, crew stand points,
// ladder and gun sit, its animation names and its hit reactions. The
// defaults are the shipped scene's, so a test scene without data looks the
// same as the game.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct TrainSceneValues {
  // The driving place: the train slides to this x when it sets off.
  float targetX = 1.0f;
  // Relative to the train.
  engine::Vector3 attackPoint{0.0f, 0.6f, 0.0f};
  engine::Vector3 healTopPos{0.0f, 2.6f, 0.0f};
  engine::Vector3 healBotPos{0.0f, -1.6f, 0.0f};
  engine::Vector3 gunPos{0.3f, 1.4f, 0.0f};
  engine::Vector3 ladderPos{-2.2f, -0.4f, 0.0f};
  std::vector<engine::Vector3> aiPoses{
      {-0.9f, 1.6f, 0.0f}, {1.5f, 1.6f, 0.0f}, {0.8f, 2.0f, 0.0f}, {-1.7f, 1.6f, 0.0f}, {-0.3f, 2.0f, 0.0f}};
  std::string dieAnim = "Die";
  std::string hitNormalAnim = "Hit_TrangThai1";
  std::string hitHalfAnim = "Hit_TrangThai2";
  std::string idle1Anim = "Idle_TrangThai1";
  std::string idle2Anim = "Idle_TrangThai2";
  std::string moveState1Anim = "Move_TrangThai1";
  std::string moveState2Anim = "Move_TrangThai2";
  // The exhaust's drift while driving (force-over-lifetime x, y).
  engine::Vector3 forceSmokeFx{-3.0f, 0.5f, 0.0f};
  float damageTextOffsetY = 3.7f;
  float levelUpTextOffsetY = 3.0f;
  float shakeDuration = 0.3f;
  float shakeStrength = 0.3f;
  // The body enemies and their projectiles touch (a trigger box tagged
  // "Train"), relative to the train.
  engine::Vector3 colliderSize{4.6f, 2.2f, 0.0f};
  engine::Vector3 colliderOffset{-0.2f, 0.4f, 0.0f};
  // Seconds the hit-point bar's smooth fill takes.
  float healBarFillTime = 0.25f;
};

}  // namespace game
