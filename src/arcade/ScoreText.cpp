#include "arcade/ScoreText.h"

#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "platform/Prefs.h"

#include <string>

namespace gild {

int ScoreText::ScoreUpdate = 0;
int ScoreText::l = 0;

namespace {

constexpr int kLevelScores[10] = {120, 240, 360, 480, 600, 720, 840, 1000, 1150, 1300};

} // namespace

int ScoreText::LevelScore(int level) {
    return level >= 1 && level <= 10 ? kLevelScores[level - 1] : 0;
}

void ScoreText::OnWake() {
    // A game left by Escape, a quit or any other way than the result panel would
    // otherwise hand its score and its level lock to the next one.
    ScoreUpdate = 0;
    l = 0;
}

void ScoreText::OnStart() {
    Application::SetTargetFrameRate(60);
    highscore = saved::Get(highScoreKey, 0);
    Prefs::Save();
    highlevel = saved::Get(highLevelKey, 0);
    Prefs::Save();
    score = saved::Get(saved::Score, 0);
}

void ScoreText::KeepBest() {
    if (ScoreUpdate > highscore) {
        saved::Set(highScoreKey, ScoreUpdate);
        highscore = saved::Get(highScoreKey, 0);
        Prefs::Save();
    }
}

void ScoreText::OnFrame() {
    for (int n = 1; n <= 10; ++n) {
        if (ScoreUpdate == LevelScore(n) && l == 0) {
            if (levelanim != nullptr) {
                levelanim->SetTrigger("level");
            }
            level = n;
            l = 1;
        }
    }
    KeepBest();
    if (level > highlevel) {
        saved::Set(highLevelKey, level);
        highlevel = saved::Get(highLevelKey, 0);
        Prefs::Save();
    }
    ScoreUpdate += saved::Get(saved::Score, 0);
    if (scoretext != nullptr) {
        scoretext->SetText(std::to_string(ScoreUpdate));
    }
    saved::Set(saved::Score, 0);
    // Once more with the new points: a balloon on the spikes in the next physics step
    // clears the running score before this display would see it again.
    KeepBest();
    if (levelcleared != nullptr) {
        levelcleared->SetText("Level " + std::to_string(level) + " cleared");
    }
}

} // namespace gild
