#pragma once
// ScoreText: balloon pop's score display. It owns the running score, announces the levels
// and keeps the best score and level in the saved state.
//
// Every frame, in this order:
//   1. at a running score of the level table (120, 240, 360, 480, 600, 720, 840, 1000,
//      1150, 1300 for levels 1 to 10) while the lock `l` is 0: the trigger "level" on
//      `levelanim`, `level` = that level, `l` = 1 (Spawn re-arms the lock at the next
//      multiple of 4, so each threshold is announced once);
//   2. a running score above `highscore` is stored under `highScoreKey` at once (and again
//      after step 4, so a best is in the store the frame its point arrives, even when a
//      balloon ends the game in the very next physics step);
//   3. a level above `highlevel` is stored under `highLevelKey`;
//   4. the points waiting under "Score" are added to the running score and "Score" goes
//      back to 0; `scoretext` shows the running score;
//   5. `levelcleared` reads "Level N cleared".
//
// ScoreUpdate and l are class-wide and outlive a scene; the display sets both to 0 when its
// scene starts, however the last game was left.

#include "engine/Behaviour.h"
#include "shell/SavedKeys.h"

namespace gild {

class Animator;
class Text;

class ScoreText : public Behaviour {
public:
    /// The running score of the game in progress.
    static int ScoreUpdate;
    /// 1 while the level-up is locked (announced, not yet re-armed), else 0.
    static int l;

    /// The running score a level is reached at, for levels 1 to 10; 0 for other levels.
    static int LevelScore(int level);

    Text* scoretext = nullptr;
    Text* levelcleared = nullptr;
    Animator* levelanim = nullptr; ///< with the trigger "level"
    int score = 0;                 ///< the "Score" points waiting when the display started
    int highscore = 0;
    int highlevel = 0;
    int level = 0;
    saved::Key<int32_t> highScoreKey = saved::HighScore;
    saved::Key<int32_t> highLevelKey = saved::HighLevel;

    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void KeepBest();
};

} // namespace gild
